#include "room/window/profile/core/PasswordChange.h"

#include "room/core/Constant.h"
#include "room/core/UiText.h"
#include "room/identity/SecureString.h"
#include "room/session/LineSink.h"

namespace {

// The password the server holds while a change waits for its answer.
struct TPendingChange {
    bool Pending = false;
    QString OldPassword;
};
TPendingChange &Pending()
{
    static TPendingChange pending;
    return pending;
}

bool BreaksLine(const QString &text) { return text.contains(u'|') || text.contains(u'\r') || text.contains(u'\n'); }

void Wipe(QString &text)
{
    text.detach();
    WipeText(text);
    text.clear();
}

} // namespace

TPassCheck CheckRegPasswordChange(const QString &current, const QString &newPassword, const QString &passCode,
                                  const QString &regPassword)
{
    if (current.isEmpty())
        return TPassCheck::MissingCurrent;
    if (newPassword.isEmpty())
        return TPassCheck::MissingNew;
    if (passCode.isEmpty())
        return TPassCheck::MissingCode;
    if (current != regPassword)
        return TPassCheck::WrongCurrent;
    // A bar or line break would shift the line's fields.
    if (BreaksLine(newPassword) || BreaksLine(passCode))
        return TPassCheck::BadCharacter;
    return TPassCheck::Ok;
}

QString PassCheckMessage(TPassCheck check)
{
    switch (check) {
    case TPassCheck::MissingCurrent: return Tr(u"Please Write the Current Pass", u"أكتب كلمة المرور الحالية");
    case TPassCheck::MissingNew: return Tr(u"Please Write the New Pass", u"أكتب كلمة المرور الجديدة");
    case TPassCheck::MissingCode: return Tr(u"Please Write the Pass Code", u"أكتب كود الأسم");
    case TPassCheck::WrongCurrent: return Tr(u"Current Password is Wrong", u"كلمة المرور الحالية خطأ");
    case TPassCheck::BadCharacter:
        return Tr(u"A password cannot contain \"|\" or a line break!",
                  u"كلمة المرور لا يمكن أن تحتوي على \"|\" أو سطر جديد!");
    case TPassCheck::Ok: break;
    }
    return {};
}

QString PasswordChangeLine(const QString &current, const QString &newPassword, const QString &passCode)
{
    return BuildClientLine(u"ChangeRegpass", {current, newPassword, passCode});
}

void PasswordChangeSent(const QString &newPassword)
{
    // The server answers only a refusal; a refusal answers the last change.
    TPendingChange &pending = Pending();
    Wipe(pending.OldPassword);
    pending.OldPassword = Constant::RegPassword;
    pending.Pending = true;
    Constant::RegPassword = newPassword;
}

void PasswordChangeRefused()
{
    TPendingChange &pending = Pending();
    if (!pending.Pending)
        return;
    Constant::RegPassword = pending.OldPassword;
    Wipe(pending.OldPassword);
    pending.Pending = false;
}

bool PasswordChangePending() { return Pending().Pending; }

void WipeChangeRegTexts()
{
    Wipe(Constant::ChangeRegCurrentPass);
    Wipe(Constant::ChangeRegNewPass);
    Wipe(Constant::ChangeRegPassCode);
}
