// Private chats as tabs of the room window: opening a conversation from the
// users list, the tabs of ChatTabs, the private lines of the server, the
// locks, and the own refusal of private messages.
#include "room/window/Tchatu.h"

#include "room/core/Constant.h"
#include "room/core/TextRoutines.h"
#include "room/session/RoomSession.h"
#include "room/session/ServerLine.h"
#include "room/session/ServerWords.h"
#include "room/ui/IconSets.h"
#include "room/window/chatview/ChatDocument.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/privates/TPrivateWindows.h"
#include "room/window/privates/core/PrivateFragments.h"
#include "room/window/privates/core/PrivateRules.h"
#include "room/window/quickmsgs/QuickMessages.h"
#include "room/window/smileys/RoomSmileys.h"
#include "room/window/textchat/RoomTextChat.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomTabBar.h"
#include "room/window/theme/VistaPanel.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"
#include "room/window/users/UsersModel.h"
#include "shared/Base64.h"

#include <QAction>
#include <QBoxLayout>
#include <QLineEdit>
#include <QMenu>

namespace {

// "msgpr" and "Upmsgprv" carry seven fields; shorter lines are dropped.
constexpr int PrivateLineFields = 7;

// The comparison is exact: "yes", "1" or an empty field all count as no.
bool Yes(const QString &flag) { return flag == QLatin1String("YES"); }

// Fields 4 and 7 are left out on purpose: 4 holds the message or the encoded picture address and 7
// the partner's id, and both callers read them directly.
TChatSender SenderOf(const TServerLine &line)
{
    return {line.Field(1), line.Field(2), line.Field(3), line.Field(5), line.Field(6)};
}

// The picture of a tab for an icon field: the icon set's picture for a
// number 0..44, none otherwise.
QIcon TabIcon(bool newIconSet, const QString &icon)
{
    // For example "12" gives picture 12, while "45", "-1" and an empty field give a null icon,
    // which leaves the tab with its text alone.
    int number = 0;
    if (!ParseDecimal(icon, &number) || number < 0 || number >= UserIconCount)
        return {};
    return QIcon(UserIcon(newIconSet, number));
}

} // namespace

void Tchatu::CreatePrivateChats()
{
    // Both message methods take their time from this function, so it has to be set before the
    // first private line arrives.
    m_privateClock = [] { return QTime::currentTime(); };
    TRoomFrame &frame = *m_frame;
    TRoomTabBar *tabs = frame.ChatTabs;
    // Gives every tab a close button, including the room's, which is why the removal follows it.
    tabs->setTabsClosable(true);
    // The room's tab has no close button.
    tabs->setTabButton(0, QTabBar::RightSide, nullptr);
    // The style decides on which side the close button sits, so both sides are cleared.
    tabs->setTabButton(0, QTabBar::LeftSide, nullptr);
    tabs->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tabs, &QTabBar::currentChanged, this, &Tchatu::ChatTabsTabSelected);
    connect(tabs, &QTabBar::tabCloseRequested, this, &Tchatu::ChatTabsTabClose);
    // Emitted only under the custom policy set above. The point is relative to the tab bar, while
    // popup expects screen coordinates.
    connect(tabs, &QWidget::customContextMenuRequested, this,
            [this, tabs](const QPoint &at) { m_menus->ChatTabsMenu->popup(tabs->mapToGlobal(at)); });
    connect(m_menus->Item(QStringLiteral("C5")), &QAction::triggered, this, &Tchatu::C5Click);
    connect(m_menus->Item(QStringLiteral("P1")), &QAction::triggered, this, &Tchatu::P1Click);
    connect(m_menus->Item(QStringLiteral("R6")), &QAction::triggered, this, &Tchatu::R6Click);
    connect(frame.lockbtn, &QAbstractButton::clicked, this, &Tchatu::lockbtnClick);
    // A chosen smiley and a picked saved message go to the private window
    // in front.
    m_smileys->setPrivateWindowFinder([this](const QString &userId) -> QWidget * { return PrivateWindowOf(userId); });
    m_quick->setTargetBoxFinder([this]() -> QWidget * {
        // The room's box is the target unless a private tab is in front. If its window can't be
        // found, the result is null and not the room's box, so private text does not end up in the
        // room.
        if (Constant::PrivateTabActive != 1)
            return m_frame->EdMessage;
        TPmwindow *window = PrivateWindowOf(Constant::ActivePrivateUserId);
        return window ? window->EdMessage : nullptr;
    });
}

TPmwindowHost Tchatu::PrivateWindowHost()
{
    // Through the window's own routines, so tests of the window see them.
    // The windows live no longer than this window (FormDestroy frees them).
    TPmwindowHost host;
    host.SendDataLine = [this](const QString &line) { SendDataLine(line); };
    host.savelangeset = [this] { savelangeset(); };
    host.HideForms = [this] { HideForms(); };
    host.showsmileysfrm = [this](QWidget *button) { showsmileysfrm(button); };
    host.ShowSavedMessages = [this](QWidget *button) {
        // The button's height as y puts the menu directly below it: for a button 24 pixels high,
        // the point (0, 24) is mapped to the screen.
        m_menus->popQuote->popup(button->mapToGlobal(QPoint(0, button->height())));
    };
    host.SetRoomLockbtn = [this](bool down) { m_frame->lockbtn->setChecked(down); };
    host.AppendChatHtml = [this](TPmwindow *window, const QString &html) { AppendPrivateChatHtml(window, html); };
    return host;
}

TPmwindow *Tchatu::PrivateWindowOf(const QString &userId) const
{
    // Returns null both for an unknown id and while PrivateWindows does not exist, so callers need
    // a single check.
    return Constant::PrivateWindows ? Constant::PrivateWindows->findWindow(userId) : nullptr;
}

int Tchatu::PrivateTabOf(const QString &userId) const
{
    const TRoomTabBar *tabs = m_frame->ChatTabs;
    // Starts at 1 because tab 0 is the room. The search goes by the stored id, since indexes shift
    // when a tab closes: with tabs 1, 2 and 3, closing 2 turns 3 into 2.
    for (int i = 1; i < tabs->count(); ++i)
        if (tabs->tabData(i).toString() == userId)
            return i;
    return -1;
}

void Tchatu::AppendPrivateChatHtml(TPmwindow *window, const QString &html)
{
    if (window)
        ::AppendChatHtml(window->ChatWBPrivate, html);
}

void Tchatu::ShowPrivateContainer(bool show)
{
    // A private window takes the place of the room's chat and message bar.
    TRoomFrame &frame = *m_frame;
    frame.MainPrivateContain->setVisible(show);
    frame.ChatCore->setVisible(!show);
    frame.ChatBOXMENU->setVisible(!show);
    if (!show)
        frame.ArrangeFloatingPanels();
}

// ---- Opening -----------------------------------------------------------------

void Tchatu::P1Click()
{
    using namespace Constant;
    if (!PrivatePartners)
        return;
    const TUSERDATACLASS *user = m_users->FocusedUser();
    // Goes on without a focused user only if the own private messages are muted; the plan is then
    // made with an empty target.
    if (Yes(PrivateMuted) || user) {
        const TPrivateTarget target =
            user ? TPrivateTarget{user->Fuserid, user->Fmutepm, user->FBlockMyPrivate} : TPrivateTarget{};
        // The plan's three results are handled one by one: a refusal shows an alert, a line goes
        // to the server, and Open creates the window. One does not rule out another here.
        const TPrivateOpenPlan plan =
            PlanPrivateOpening(PrivateMuted, target, RoomPrivatePolicy, MyLevel, PrivatePartners.get());
        if (plan.Refusal != TPrivateRefusal::None) {
            const TPrivateAlert alert = PrivateRefusalAlert(plan.Refusal);
            ShowWarnBox(false, alert.Message, alert.Detail, QString(), 4);
        }
        if (!plan.Line.isEmpty())
            SendDataLine(plan.Line);
        // The user is checked again because the plan may have been made without one. A partner who
        // already has a window does not get a second.
        if (plan.Open && user && !PrivateWindowOf(user->Fuserid))
            OpenPrivateWindow(user->Fusername, user->Fusericon, user->Fuserid, false, true, QString());
    }
}

void Tchatu::OpenPrivateWindow(const QString &name, const QString &icon, const QString &id, bool addMessage,
                               bool selectTab, const QString &html)
{
    using namespace Constant;
    // An empty icon stops the opening just as an empty id does. An icon outside the set does not:
    // its tab merely has no picture.
    if (icon.isEmpty() || id.isEmpty() || !PrivateWindows)
        return;
    // Records the partner only where the policy and level call for it, and the contains check
    // keeps the id from being listed twice.
    if (PartnerRecordedOnOpen(RoomPrivatePolicy, MyLevel) && PrivatePartners && !PrivatePartners->contains(id))
        PrivatePartners->append(id);
    TPmwindow *window = PrivateWindows->addWindow(id, name);
    if (!window)
        return;
    TRoomFrame &frame = *m_frame;
    // Hidden before it joins the container, where another conversation may be showing.
    // ChatTabsTabSelected shows it when its tab is chosen.
    window->hide();
    window->setParent(frame.MainPrivateContain);
    frame.PrivateContainLayout()->addWidget(window);

    TRoomTabBar *tabs = frame.ChatTabs;
    const int index = tabs->addTab(TabIcon(frame.NewIconSet(), icon), name);
    // Must be stored before the tab is selected below: selecting it runs ChatTabsTabSelected at
    // once, which finds the window by this id.
    tabs->setTabData(index, id);
    // Marked from the start; if the tab is selected right away, ChatTabsTabSelected takes the mark
    // off again.
    tabs->SetTabModified(index, true);
    window->apmindex = index;
    if (selectTab)
        tabs->setCurrentIndex(index);
    if (addMessage) {
        // The sound is for a tab that opens behind the current one, as when ShowPrivateMessage
        // passes selectTab as false. P1Click selects the tab and adds no message, so it does not
        // get here.
        if (tabs->currentIndex() != index) {
            PlayAlertSound(QStringLiteral("IM"));
            tabs->SetTabModified(index, true);
        }
        AppendPrivateChatHtml(window, html);
    }
}

// ---- Tabs ----------------------------------------------------------------------

void Tchatu::ChatTabsTabSelected(int index)
{
    using namespace Constant;
    TRoomFrame &frame = *m_frame;
    // Each selection starts from the room's state. The early returns below, for the room's tab,
    // for -1 when no tab is current and for a tab without a window, therefore leave the room chat
    // visible and no private user active.
    ShowPrivateContainer(false);
    PrivateTabActive = 0;
    ActivePrivateUserId = QStringLiteral("0");
    HideForms();
    if (index <= 0)
        return;
    TPmwindow *window = PrivateWindowOf(frame.ChatTabs->tabData(index).toString());
    if (!window)
        return;
    // A window that has another parent is brought back first, because the loop below and the
    // container's layout deal only with direct children.
    if (window->parentWidget() != frame.MainPrivateContain) {
        window->setParent(frame.MainPrivateContain);
        frame.PrivateContainLayout()->addWidget(window);
    }
    // Only the window of the selected tab shows in the container.
    for (TPmwindow *other : frame.MainPrivateContain->findChildren<TPmwindow *>(Qt::FindDirectChildrenOnly))
        if (other != window)
            other->hide();
    // Copied at each selection, so a change to the room's bars made while this window was hidden
    // reaches it now.
    window->ChatBarMenu->CopyLook(*frame.ChatBarMenu);
    window->FontPnl->CopyLook(*frame.FontPnl);
    ActivePrivateUserId = window->userid;
    PrivateTabActive = 1;
    window->FormShow();
    window->show();
    frame.ChatTabs->SetTabModified(index, false);
    // The container appears last, when the right window is shown and the others are hidden.
    ShowPrivateContainer(true);
}

void Tchatu::ChatTabsTabClose(int index)
{
    using namespace Constant;
    TRoomTabBar *tabs = m_frame->ChatTabs;
    if (index < 0 || index >= tabs->count())
        return;
    const QString id = tabs->tabData(index).toString();
    if (!PrivateTabClosable(index, id))
        return;
    if (TPmwindow *window = PrivateWindowOf(id)) {
        // The closing line is sent only while the own refusal of private messages is on. It takes
        // the id from the window, so it has to be built before removeWindow.
        if (Yes(BlockPrivate))
            SendDataLine(PrivateCloseLine(window->userid));
        PrivateWindows->removeWindow(window);
        ShowPrivateContainer(false);
        // Reset by hand because setCurrentIndex below emits no signal when the room's tab is
        // already current, and ChatTabsTabSelected would then not run.
        PrivateTabActive = 0;
        ActivePrivateUserId = QStringLiteral("0");
        HideForms();
    }
    // The room's tab first, so no other private tab shows on the way.
    tabs->setCurrentIndex(0);
    // The index is still right here, as selecting another tab does not move any.
    tabs->removeTab(index);
}

void Tchatu::C5Click() { CloseAllPrivateTabs(); }

void Tchatu::CloseAllPrivateTabs()
{
    TRoomTabBar *tabs = m_frame->ChatTabs;
    // Selecting the room's tab first hides the private window in front.
    tabs->setCurrentIndex(0);
    // Runs from the end so that a removal does not shift the tabs still to come: with four tabs it
    // removes 3, 2 and 1 and keeps 0.
    for (int i = tabs->count() - 1; i >= 1; --i)
        tabs->removeTab(i);
    // Done after the tabs are gone, so that no tab is left with the id of a window already
    // cleared.
    if (Constant::PrivateWindows)
        Constant::PrivateWindows->clearWindow();
}

// ---- Refusing private messages ---------------------------------------------------

void Tchatu::lockbtnClick()
{
    using namespace Constant;
    // Anything but "YES" counts as off, so a value not yet set becomes "YES" at the first click.
    BlockPrivate = Yes(BlockPrivate) ? QStringLiteral("NO") : QStringLiteral("YES");
    // The button and the menu entry are both set from the flag, which keeps them alike whichever
    // was clicked. Setting the check state emits neither clicked nor triggered, so this method is
    // not entered again.
    m_frame->lockbtn->setChecked(Yes(BlockPrivate));
    m_menus->Item(QStringLiteral("R6"))->setChecked(Yes(BlockPrivate));
    savelangeset();
    // The line carries the icon and status along with the flag, so the current values of both are
    // sent unchanged.
    SendDataLine(PrivateFlagsLine(MyIcon, MyStatus, BlockPrivate));
}

void Tchatu::R6Click() { lockbtnClick(); }

// ---- The server's private lines ------------------------------------------------

void Tchatu::PrivateChatLine(ServerWord word, const TServerLine &line)
{
    switch (word) {
    case ServerWord::msgpr: ShowPrivateMessage(line); break;
    case ServerWord::Upmsgprv: ShowPrivatePicture(line); break;
    case ServerWord::prvnotify: PrivateAttemptNotice(line.Field(1)); break;
    case ServerWord::CLSPRV: PrivateClosedByPartner(line.Field(1)); break;
    case ServerWord::ChngPrf: UserProfileFlagsChanged(line); break;
    default: break;
    }
}

void Tchatu::ShowPrivateMessage(const TServerLine &line)
{
    // Field 7 is the last one needed and the numbering starts at 0, so a full line counts at least
    // 8. A count of 7 would lack the partner's id.
    if (line.FieldCount() <= PrivateLineFields)
        return;
    const TChatSender sender = SenderOf(line);
    if (IsIgnored(sender.Name))
        return;
    const QString html = PrivateMessageFragment(sender, line.Field(4), TChatLineLook::FromSession(), m_privateClock());
    // The conversation is found by this id and not by the sender's, so the two may differ. The
    // sender still gives the name and icon if a tab has to be opened.
    const QString partner = line.Field(7);
    if (TPmwindow *window = PrivateWindowOf(partner)) {
        TRoomTabBar *tabs = m_frame->ChatTabs;
        const int index = PrivateTabOf(partner);
        // Only a tab in the background gets the sound and the mark; in the front tab the message
        // is already visible.
        if (index != tabs->currentIndex()) {
            PlayAlertSound(QStringLiteral("IM"));
            tabs->SetTabModified(index, true);
        }
        // A new message lifts a lock set earlier, for example after the partner closed the chat or
        // left.
        window->UnlockWriting();
        window->AppendChatHtml(html);
    } else {
        // The flags make the html the first message of the new tab and leave the current tab
        // selected, so an incoming message does not pull the user away.
        OpenPrivateWindow(sender.Name, sender.Icon, partner, true, false, html);
    }
    m_textChat->FlashIfMinimized();
}

void Tchatu::ShowPrivatePicture(const TServerLine &line)
{
    if (line.FieldCount() <= PrivateLineFields)
        return;
    const TChatSender sender = SenderOf(line);
    if (IsIgnored(sender.Name))
        return;
    // Only an http(s) address shows; anything else drops the line.
    const QString html =
        PrivatePictureFragment(sender, DecodeBase64(line.Field(4)), TChatLineLook::FromSession(), m_privateClock());
    if (html.isEmpty())
        return;
    const QString partner = line.Field(7);
    if (TPmwindow *window = PrivateWindowOf(partner)) {
        TRoomTabBar *tabs = m_frame->ChatTabs;
        const int index = PrivateTabOf(partner);
        // Marks the tab as a message does, but without the sound; a picture is heard only when
        // OpenPrivateWindow has to create its tab in the background.
        if (index != tabs->currentIndex())
            tabs->SetTabModified(index, true);
        window->UnlockWriting();
        AppendPrivateChatHtml(window, html);
    } else {
        OpenPrivateWindow(sender.Name, sender.Icon, partner, true, false, html);
    }
    m_textChat->FlashIfMinimized();
}

void Tchatu::PrivateAttemptNotice(const QString &name) { AddSystemLine(name, PrivateAttemptText(), QString()); }

void Tchatu::PrivateClosedByPartner(const QString &userId)
{
    // Locks the writing but keeps the tab and its text for reading. The next message or picture
    // from the partner unlocks it.
    if (TPmwindow *window = PrivateWindowOf(userId))
        window->LockWriting(PrivateLockText(TPrivateLock::PartnerClosed));
}

void Tchatu::UserProfileFlagsChanged(const TServerLine &line)
{
    const QString userId = line.Field(1);
    const QString icon = line.Field(3);
    const QString refuses = line.Field(4);
    // The record and the private window are looked up separately, so an open conversation follows
    // the change even if the partner is not in the users list.
    if (TUSERDATACLASS *user = FindUserNode(userId)) {
        user->Fuserstatus = SharedWord(line.Field(2));
        // The picture follows only an icon the set has.
        if (IconNumber(icon) >= 0)
            user->SetIcon(icon, m_frame->NewIconSet());
        else
            user->Fusericon = SharedWord(icon);
        user->FBlockMyPrivate = SharedWord(refuses);
        // Reported once, after the status, icon and refusal are all stored, so the list does not
        // show a half-changed record.
        m_users->Model().Changed(user);
    }
    if (TPmwindow *window = PrivateWindowOf(userId)) {
        const int index = PrivateTabOf(userId);
        // The test leaves out both -1 for no tab and 0 for the room. An icon outside the set
        // removes the tab's picture, since TabIcon then returns an empty one.
        if (index > 0)
            m_frame->ChatTabs->setTabIcon(index, TabIcon(m_frame->NewIconSet(), icon));
        // Any value other than "YES" unlocks the window, whatever reason it was locked for.
        if (Yes(refuses))
            window->LockWriting(PrivateLockText(TPrivateLock::PartnerRefuses));
        else
            window->UnlockWriting();
    }
}

void Tchatu::LockPrivateWindow(const QString &userId, const QString &leaveHtml)
{
    TPmwindow *window = PrivateWindowOf(userId);
    if (!window)
        return;
    window->LockWriting(PrivateLockText(TPrivateLock::PartnerLeft));
    // The lock does not hold back this text: it is appended straight to the chat view and does not
    // pass through the message box.
    AppendPrivateChatHtml(window, leaveHtml);
}
