/*
 * Supplies the wording of the small dialogs, choosing the language anew on each call, so a caller
 * that asks again after a change of language gets the other text. Short texts go through Tr, while
 * the report terms are two separate lists joined by Lines and chosen by ReportTerms.
 */
#include "room/window/dialogs/lines/DialogTexts.h"

#include "room/core/UiText.h"

#include <QStringList>

namespace {

// The separator stands only between entries, so the result has no break at its end, and an empty
// entry becomes a blank line. Each pointer must be a zero-terminated literal, as fromUtf16 gets no
// length.
QString Lines(std::initializer_list<const char16_t *> lines)
{
    QStringList list;
    for (const char16_t *line : lines)
        list << QString::fromUtf16(line);
    return list.join(QStringLiteral("\r\n"));
}

} // namespace

// The number is written into both texts and must change together with MaxDialogTextLength.
QString TooLongMessage() { return Tr(u"Maximum Message Length is 250", u"الحد الاقصى للرسالة هو 250 حرف"); }

QString PasswordRefusalMessage(TPasswordRefusal refusal)
{
    switch (refusal) {
    // None leaves the switch and reaches the empty string at the end. There is no default case, so
    // a compiler can warn when a new refusal has no text.
    case TPasswordRefusal::None: break;
    case TPasswordRefusal::Wrong: return Tr(u"Wrong Password", u"كلمة المرور خطأ");
    case TPasswordRefusal::NotMatched:
        return Tr(u"New Password is not Matched", u"كلمة المرور الجديدة غير متطابقة أعد المحاولة");
    case TPasswordRefusal::Empty: return Tr(u"New Password is Empty", u"قم بأدخال كلمة المرور الجديدة");
    case TPasswordRefusal::LineBreak:
        return Tr(u"A password cannot contain \"|\" or a line break!",
                  u"كلمة المرور لا يمكن أن تحتوي على \"|\" أو سطر جديد!");
    }
    return {};
}

QString ReportTermsEnglish()
{
    return Lines({u"Report Terms : ", u"The Support Doesnt invloved in the Owner decisions",
                  u"Room Rules is Up to Room Admins Only.", u"Your report should be certain to a global issue ",
                  u"that violates the program policies", u"", u"Example :",
                  u"Using bad language in a room that is not intended for adults",
                  u"Posting pornographic pictures in a non-adult room.", u"Posting pictures or videos of yourself or ",
                  u"another user without your consent.", u"These are the matters that",
                  u"will be taken appropriate action in the fastest time.", u"Greetings From Varnesk Team."});
}

// Follows the English list entry by entry, with the blank line in the same place.
QString ReportTermsArabic()
{
    return Lines({u"شروط الأبلاغ :", u"الدعم الفني لا يتدخل في قرارات مالك الغرفة",
                  u"قوانين الغرفة من شأن مشرفي الغرفة فقط.", u"يجب أن يتعلق بلاغك بمشكلة عامة",
                  u"تخالف سياسات البرنامج", u"", u"مثال :", u"استخدام ألفاظ بذيئة في غرفة غير مخصصة للبالغين",
                  u"نشر صور إباحية في غرفة غير مخصصة للبالغين.", u"نشر صور أو مقاطع فيديو لك أو",
                  u"لمستخدم آخر دون موافقتك.", u"هذه هي الأمور التي", u"سيتخذ بشأنها الإجراء المناسب في أسرع وقت.",
                  u"مع تحيات فريق Varnesk."});
}

QString ReportTerms() { return English() ? ReportTermsEnglish() : ReportTermsArabic(); }

// The blank before the words belongs to the translated part, so "Sam" gives "Sam Invited You To
// Join Meeting ".
QString MeetingInvitationText(const QString &inviter)
{
    return inviter + Tr(u" Invited You To Join Meeting ", u" يدعوك للانضمام لغرفة الأجتماعات ");
}

QString AcceptCaption() { return Tr(u" Accept ", u" قبول "); }

QString RejectCaption() { return Tr(u" Reject ", u" رفض "); }
