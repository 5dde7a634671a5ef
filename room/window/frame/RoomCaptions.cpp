/*
 * Puts the English or Arabic captions on the room window's menus and widgets from a single table.
 * ApplyRoomCaptions walks the table in order and looks up the target of a row by name, first among
 * the menu items, then among three special widgets, then among seven glass buttons. Names that
 * match nothing are handed back to the caller, so a renamed object shows up in the result instead
 * of silently keeping its old text.
 */
#include "room/window/frame/RoomCaptions.h"

#include "room/core/UiText.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomTabBar.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

namespace {

// A row holds the object name, the English text and the Arabic text. The name is a lookup key and
// must match the object's name exactly, including case; changing it detaches the caption. Names
// are unique here, but texts are not: "A2" and "online1" are separate objects that both read
// "Available", so a change of wording has to be made in both rows. "E3" reads "English" in both
// languages.
const TRoomCaption kCaptions[] = {
    {"EdMessage", u"Write A Message", u"أكتب رسالة"},
    {"C3", u"Clear Text Chat", u"مسح الكتابة"},
    {"S4", u"Save Text Chat", u"حفظ الدردشة"},
    {"L2", u"Language", u"اللغة"},
    {"E3", u"English", u"English"},
    {"A4", u"Arabic", u"عربي"},
    {"E4", u"Exit", u"خروج"},
    {"Copy2", u"Copy", u"نسخ"},
    {"ClearText1", u"Clear Text", u"مسح الكتابة"},
    {"lblTextPause", u"Text Paused", u"تم ايقاف النص"},
    {"Edit1", u"Edit", u"تعديل"},
    {"filebtn", u"File", u"ملف"},
    {"optbtn", u"Options", u"خيارات"},
    {"helpbtn", u"Help", u"مساعدة"},
    {"mebtnmain", u"Me.", u"أنا."},
    {"ChatTabs", u"All", u"الجميع"},
    {"micbutton", u"Talk", u"تحدث"},
    {"mutbtn", u"Mute", u"كتم"},
    {"Sendbtn", u"Send", u"أرسال"},
    {"H1", u"High", u"عالي"},
    {"M1", u"Medium", u"متوسط"},
    {"L1", u"Low", u"منخفض"},
    {"S3", u"Status", u"الحالة"},
    {"S1", u"Status", u"الحالة"},
    {"R6", u"Reject Private Message", u"رفض الرسائل الخاصة"},
    {"D1", u"Disable Sound Alerts", u"الغاء التنبيهات الصوتية"},
    {"D2", u"Disable Sound Alert While Talking", u"الغاء التنبيهات الصوتية عند التحدث"},
    {"D3", u"Disable Room Notice", u"الغاء التنبيهات النصية"},
    {"C4", u"Change My Password", u"تغير كلمة المرور"},
    {"C6", u"Control Panel", u"لوحة التحكم"},
    {"A2", u"Available", u"متاح"},
    {"online1", u"Available", u"متاح"},
    {"A5", u"Away", u"بالخارج"},
    {"away1", u"Away", u"بالخارج"},
    {"B1", u"Busy", u"مشغول"},
    {"busy1", u"Busy", u"مشغول"},
    {"P2", u"Phone", u"هاتف"},
    {"phone1", u"Phone", u"هاتف"},
    {"E1", u"Eating", u"طعام"},
    {"eating1", u"Eating", u"طعام"},
    {"S5", u"Sleeping", u"نائم"},
    {"sleeping1", u"Sleeping", u"نائم"},
    {"C5", u"Close All Privates", u"أغلاق كل المحاداثات"},
    {"P1", u"Private Chat", u"محادثة خاصة"},
    {"ViewCam1", u"View Cam", u"عرض الكاميرا"},
    {"V1", u"View Profile", u"عرض الملف الشخصي"},
    {"Q1", u"Quote", u"أقتباس الأسم"},
    {"i1", u"ignore", u"تجاهل"},
    {"A3", u"Admin", u"الأشراف"},
    {"A1", u"Admin", u"الأشراف"},
    {"t1", u"Take Mic", u"أخذ المايك"},
    {"M9", u"Mic Options", u"خيارات التحدث"},
    {"N6", u"Renew MicTime", u"تجديد وقت التكلم"},
    {"u1", u"Unlimited MicTime", u"وقت مفتوح للتكلم"},
    {"F1", u"Free Mic", u"سحب المايك"},
    {"M3", u"Mute Options", u"خيارات الكتم"},
    {"M6", u"Mute Text", u"كتم الكتابة"},
    {"M11", u"Mute PM", u"كتم الخاص"},
    {"M5", u"Mute Voice", u"كتم الصوت"},
    {"M7", u"Mute Cam", u"كتم الكاميرا"},
    {"M10", u"Mute All", u"كتم الكل"},
    {"UnMuteALL1", u"Un-Mute", u"ألغاء الكتم"},
    {"B2", u"Ban Options", u"خيارات الحظر"},
    {"E2", u"Ban HD", u"حظر جهاز"},
    {"B4", u"Ban IP", u"حظر أيبي"},
    {"B5", u"Ban Server", u"حظر سيرفر"},
    {"C2", u"Ban Country", u"حظر دولة"},
    {"K1", u"KickOut", u"طرد"},
    {"R1", u"Turn Control", u"خيارات المايك"},
    {"R2", u"Lower Hand", u"سحب المايك"},
    {"R3", u"Lower All Hand But Me", u"سحب المايك من الكل الا انا"},
    {"R4", u"Lower All Hands But Seleceted", u"سحب المايك من الكل الا هذا الأسم"},
    {"L3", u"Give Mic To Selected Name", u"أعطي المايك للاسم المختار"},
    {"M2", u"Duplex Mic", u"تحدث مشترك"},
    {"S2", u"Send Warning", u"رسالة تحذير"},
    {"C1", u"Clear Text Chat", u"مسح الكتابة"},
    {"R5", u"Report a Problem", u"أبلاغ عن مشكلة"},
    {"G1", u"Get User info", u"معلومات المستخدم"},
    {"B3", u"BroadCast Message", u"رسالة عامة"},
    {"M8", u"Meeting Room", u"غرفة الأجتماعات"},
    {"I2", u"Invite To Meeting", u"أرسال دعوة للأجتماعات"},
    {"J1", u"Join Meeting", u"أنضمام لغرفة الأجتماعات"},
    {"J2", u"Join Meeting", u"أنضمام لغرفة الأجتماعات"},
    {"P3", u"Private Call", u"مكالمة خاصة"},
    {"M4", u"Manage", u"الأدارة"},
};

} // namespace

// The span points into the constant table, which lives as long as the program, so callers may keep
// it but cannot change a row through it.
std::span<const TRoomCaption> RoomCaptions() { return kCaptions; }

// Frame and menus must be fully built before this runs, because the widget pointers are used
// without a null check. Texts are replaced, not added to, so it can be called again, for example
// after a change of language.
QStringList ApplyRoomCaptions(TRoomFrame &frame, TRoomMenus &menus)
{
    // Only buttons listed here can be found by name. A new button with a caption needs a table row
    // and an entry in this array, or its name ends up in the returned list.
    TGlassButton *const buttons[] = {frame.filebtn,   frame.optbtn, frame.helpbtn, frame.mebtnmain,
                                     frame.micbutton, frame.mutbtn, frame.Sendbtn};
    QStringList missing;
    for (const TRoomCaption &caption : kCaptions) {
        // The names are read as Latin-1, so they have to stay plain ASCII to match.
        const QString name = QString::fromLatin1(caption.Name);
        const QString text = Tr(caption.English, caption.Arabic);
        // The choice of language is made at this moment; a caption already set keeps its text
        // until the next call.
        if (QAction *item = menus.Item(name)) {
            item->setText(text);
            continue;
        }
        if (name == u"EdMessage") {
            // Only the placeholder changes, so a message the user is typing is kept.
            frame.EdMessage->setPlaceholderText(text);
            continue;
        }
        if (name == u"lblTextPause") {
            frame.lblTextPause->setText(text);
            continue;
        }
        if (name == u"ChatTabs") {
            // Just the first tab has a caption in the table; the titles of other tabs are left
            // alone.
            frame.ChatTabs->setTabText(0, text);
            continue;
        }
        bool found = false;
        for (TGlassButton *button : buttons) {
            // Compares the object name, not the member's name, so a button must have been given
            // the same name with setObjectName. The loop does not stop at a match: two buttons
            // sharing a name would both get the text.
            if (button->objectName() == name) {
                button->setText(text);
                found = true;
            }
        }
        if (!found)
            missing << name;
    }
    // Names come back in table order; an empty list means that a target was found for every row.
    return missing;
}
