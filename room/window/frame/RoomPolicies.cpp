/*
 * Turns the room's setting strings into the state of the frame's buttons and message box. The
 * mapping functions return an empty optional for a word they don't know, and the two Apply
 * functions then leave the widgets concerned as they are. Results are pushed once and not tracked,
 * so the Apply functions have to run again after a setting or the own level changes.
 */
#include "room/window/frame/RoomPolicies.h"

#include "room/core/Constant.h"
#include "room/core/UiText.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/theme/GlassButton.h"

#include <QLineEdit>
#include <QMenu>

// An empty result means an unknown word and is not the same as false. Level 1 passes "Member" but
// not "Admins"; "Disable" refuses every level.
std::optional<bool> PolicyAllows(const QString &policy, int level)
{
    if (policy == u"All")
        return true;
    if (policy == u"Member")
        return level >= 1;
    if (policy == u"Admins")
        return level >= 2;
    if (policy == u"Disable")
        return false;
    return std::nullopt;
}

// Uses the same level limits as PolicyAllows, so a change to one has to be made in the other.
// Level 0 under "Member" gets the refusal text and false.
std::optional<TTextPolicyView> TextPolicyView(const QString &policy, int level)
{
    const QString open = Tr(u"Write A Message", u"أكتب رسالة");
    if (policy == u"All")
        return TTextPolicyView{open, true};
    if (policy == u"Member") {
        if (level >= 1)
            return TTextPolicyView{open, true};
        return TTextPolicyView{
            Tr(u"Text Chat is Available Only For Admin And Members!", u"الرسائل متاحه للأعضاء و المشرفين فقط"), false};
    }
    if (policy == u"Admins") {
        if (level >= 2)
            return TTextPolicyView{Tr(u"write a Message", u"أكتب رسالة"), true};
        return TTextPolicyView{Tr(u"Text Chat is Available Only For Admins!", u"الرسائل متاحة فقط للمشرفين"), false};
    }
    if (policy == u"Disable")
        return TTextPolicyView{Tr(u"Text Chat is Disabled!", u"الرسائل ممنوعة!"), false};
    return std::nullopt;
}

std::optional<TSmileyButtonView> SmileyButtonView(const QString &smileySet)
{
    if (smileySet == u"S1")
        return TSmileyButtonView{20, true};
    if (smileySet == u"S2")
        return TSmileyButtonView{21, true};
    if (smileySet == u"S3")
        return TSmileyButtonView{22, true};
    // The disabled button still needs a picture and takes the one of "S1".
    if (smileySet == u"Disable")
        return TSmileyButtonView{20, false};
    return std::nullopt;
}

void TakeTalkTimes()
{
    // The order matches the positions in RoomTalkTimes. "30, 60,x" gives guests "30", members "60"
    // and the other three "0"; values after the fifth are ignored.
    QString *const limits[] = {&Constant::GuestTalkTime, &Constant::MemberTalkTime, &Constant::AdminTalkTime,
                               &Constant::SuperAdminTalkTime, &Constant::MasterTalkTime};
    const QStringList values = Constant::RoomTalkTimes.split(u',');
    for (int i = 0; i < 5; ++i) {
        const QString value = i < values.size() ? values[i].trimmed() : QString();
        bool ok = false;
        // The conversion only tests the text, which is then stored as written; a number too large
        // for int fails and becomes "0".
        value.toInt(&ok);
        *limits[i] = ok ? value : QStringLiteral("0");
    }
}

void ApplySettingsToFrame(TRoomFrame &frame, QMenu *qualityMenu)
{
    TGlassButton *mic = frame.micbutton;
    if (Constant::RoomAllowQualityChange == u"YES") {
        // The button does not take ownership of the menu, so the menu can be detached below and
        // attached again later.
        mic->setMenu(qualityMenu);
        mic->setPopupMode(QToolButton::MenuButtonPopup);
        // 11 pixels wider than without the menu, as this popup mode adds an arrow section.
        mic->setFixedWidth(89);
    } else {
        mic->setMenu(nullptr);
        mic->setPopupMode(QToolButton::DelayedPopup);
        mic->setFixedWidth(78);
    }
    // The condition tests whether there is an answer, not whether it is yes; a refusal also enters
    // and disables the button.
    if (const auto allowed = PolicyAllows(Constant::RoomTalkPolicy, Constant::MyLevel))
        mic->setEnabled(*allowed);
}

// The three settings are applied independently, so an unknown word in one doesn't hold up the
// others.
void ApplyMsgSettingsToFrame(TRoomFrame &frame)
{
    if (const auto smiley = SmileyButtonView(Constant::RoomSmileySet)) {
        frame.SetSmileyPicture(smiley->Picture);
        frame.Smilebtn->setEnabled(smiley->Enabled);
    }
    if (const auto allowed = PolicyAllows(Constant::RoomCamPolicy, Constant::MyLevel))
        frame.camerabtn->setEnabled(*allowed);
    if (const auto text = TextPolicyView(Constant::RoomTextPolicy, Constant::MyLevel)) {
        frame.EdMessage->setPlaceholderText(text->Hint);
        frame.Sendbtn->setEnabled(text->Enabled);
        frame.uploadImgBtn->setEnabled(text->Enabled);
    }
}
