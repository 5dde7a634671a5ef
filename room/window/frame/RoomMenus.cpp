/*
 * Builds the window's popup menus once, in the constructor, and files every named item under its
 * object name, so that other code can find it by that name and connect to it. Items are created
 * with empty text, and none is set here. A click handled here either changes a setting in Constant
 * and emits a signal, or only forwards a signal. The menus are children of the window, as this
 * object is, so Qt deletes them together with it.
 */
#include "room/window/frame/RoomMenus.h"

#include "room/core/Constant.h"

#include <QActionGroup>
#include <QCursor>
#include <QMenu>
#include <QWidget>

namespace {

// The status items and their digits (two menus carry the same six choices).
const struct {
    const char *item;
    // Kept as text because it goes unchanged into both the status line and Constant::MyStatus.
    const char *digit;
} kStatusItems[] = {{"A2", "0"}, {"online1", "0"}, {"A5", "1"}, {"away1", "1"},   {"B1", "2"}, {"busy1", "2"},
                    {"P2", "3"}, {"phone1", "3"},  {"E1", "4"}, {"eating1", "4"}, {"S5", "5"}, {"sleeping1", "5"}};

} // namespace

TRoomMenus::TRoomMenus(QWidget *form) : QObject(form), m_form(form)
{
    auto menu = [form](const char *name) {
        auto *m = new QMenu(form);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };

    FileMenu = menu("FileMenu");
    QMenu *language = AddSubmenu(FileMenu, "L2");
    connect(AddItem(language, "E3"), &QAction::triggered, this, &TRoomMenus::E3Click);
    connect(AddItem(language, "A4"), &QAction::triggered, this, &TRoomMenus::A4Click);
    AddItem(FileMenu, "C3");
    AddItem(FileMenu, "S4");
    FileMenu->addSeparator();
    connect(AddItem(FileMenu, "E4"), &QAction::triggered, this, &TRoomMenus::E4Click);

    optionsPopup = menu("optionsPopup");
    QMenu *status = AddSubmenu(optionsPopup, "S1");
    // These items get no connection here; the loop over kStatusItems further down connects them
    // together with their twins in StatusPop.
    for (const char *item : {"A2", "A5", "B1", "P2", "E1", "S5"})
        AddItem(status, item);
    AddItem(optionsPopup, "R6", true);
    optionsPopup->addSeparator();
    // Qt flips the check mark of a checkable item before it emits triggered, so mark and switch
    // stay in step after a click only if they agreed before it.
    connect(AddItem(optionsPopup, "D1", true), &QAction::triggered, this, &TRoomMenus::D1Click);
    connect(AddItem(optionsPopup, "D2", true), &QAction::triggered, this, &TRoomMenus::D2Click);
    connect(AddItem(optionsPopup, "D3", true), &QAction::triggered, this, &TRoomMenus::D3Click);
    optionsPopup->addSeparator();
    connect(AddItem(optionsPopup, "C4"), &QAction::triggered, this, &TRoomMenus::changePasswordChosen);
    connect(AddItem(optionsPopup, "C6"), &QAction::triggered, this, &TRoomMenus::controlPanelChosen);

    HelpPopup = menu("HelpPopup");
    connect(AddItem(HelpPopup, "R5"), &QAction::triggered, this, &TRoomMenus::reportChosen);

    StatusPop = menu("StatusPop");
    QMenu *ownStatus = AddSubmenu(StatusPop, "S3");
    for (const char *item : {"online1", "away1", "busy1", "phone1", "eating1", "sleeping1"})
        AddItem(ownStatus, item);
    QMenu *ownAdmin = AddSubmenu(StatusPop, "A1");
    AddItem(ownAdmin, "t1");
    AddItem(ownAdmin, "J2");

    // Runs only after optionsPopup and StatusPop are filled: a name not yet in m_items would give
    // a null sender, and that item would stay unconnected.
    for (const auto &status : kStatusItems) {
        // The lambda copies digit, since this local is gone long before a click arrives.
        const QString digit = QString::fromLatin1(status.digit);
        connect(m_items.value(QString::fromLatin1(status.item)), &QAction::triggered, this,
                [this, digit] { StatusItemClick(digit); });
    }

    UserpopUp = menu("UserpopUp");
    BuildUserMenu();

    poptxt = menu("poptxt");
    AddItem(poptxt, "Copy2");
    AddItem(poptxt, "ClearText1");

    Qualitypop = menu("Qualitypop");
    // An action group is exclusive by default, so choosing one quality unchecks the other two.
    // None is checked at the start.
    auto *qualities = new QActionGroup(Qualitypop);
    for (const char *item : {"H1", "M1", "L1"})
        qualities->addAction(AddItem(Qualitypop, item, true));

    popQuote = menu("popQuote");
    AddItem(popQuote, "Edit1");
    popQuote->addSeparator();

    ChatTabsMenu = menu("ChatTabsMenu");
    AddItem(ChatTabsMenu, "C5");
}

// Needs UserpopUp to exist already. Items appear in the order they are added, so moving a line
// here moves the item on screen.
void TRoomMenus::BuildUserMenu()
{
    for (const char *item : {"P1", "ViewCam1", "V1", "Q1", "i1"})
        AddItem(UserpopUp, item);
    QMenu *admin = AddSubmenu(UserpopUp, "A3");
    QMenu *mic = AddSubmenu(admin, "M9");
    for (const char *item : {"N6", "u1", "F1"})
        AddItem(mic, item);
    QMenu *mute = AddSubmenu(admin, "M3");
    for (const char *item : {"M6", "M11", "M5", "M7", "M10", "UnMuteALL1"})
        AddItem(mute, item);
    QMenu *ban = AddSubmenu(admin, "B2");
    for (const char *item : {"E2", "B4", "C2", "B5"})
        AddItem(ban, item);
    AddItem(admin, "K1");
    QMenu *turn = AddSubmenu(admin, "R1");
    for (const char *item : {"R2", "R3", "R4", "L3", "M2"})
        AddItem(turn, item);
    for (const char *item : {"S2", "C1", "G1", "B3"})
        AddItem(admin, item);
    QMenu *meeting = AddSubmenu(admin, "M8");
    AddItem(meeting, "I2");
    AddItem(meeting, "J1");
    AddItem(admin, "P3");
    AddItem(admin, "M4");
}

// The name is the key in m_items and insert replaces an earlier entry, so a name must be unique
// across all menus, not just within its own. Case counts: "M1" and "m1" would be two items.
QAction *TRoomMenus::AddItem(QMenu *menu, const char *name, bool checkable)
{
    QAction *action = menu->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(checkable);
    m_items.insert(action->objectName(), action);
    return action;
}

QMenu *TRoomMenus::AddSubmenu(QMenu *menu, const char *name)
{
    QMenu *submenu = menu->addMenu(QString());
    submenu->setObjectName(QString::fromLatin1(name));
    // The submenu's entry in its parent carries the same name, so Item("A3") gives the action to
    // show, hide or disable, while Submenu("A3") gives the menu that holds the entries.
    submenu->menuAction()->setObjectName(submenu->objectName());
    m_items.insert(submenu->objectName(), submenu->menuAction());
    m_submenus.insert(submenu->objectName(), submenu);
    return submenu;
}

QAction *TRoomMenus::Item(const QString &name) const { return m_items.value(name); }

QMenu *TRoomMenus::Submenu(const QString &name) const { return m_submenus.value(name); }

// Compares the exact name: "busy1" and "B1" both give "2", while "K1" matches nothing and gives an
// empty string.
QString TRoomMenus::StatusDigit(const QString &itemName)
{
    for (const auto &status : kStatusItems) {
        if (itemName == QLatin1String(status.item))
            return QString::fromLatin1(status.digit);
    }
    return {};
}

// The digit is not checked here; "2" gives "1STATUS|2|".
QString TRoomMenus::StatusLine(const QString &digit) { return QStringLiteral("1STATUS|") + digit + u'|'; }

// Only the exact text "YES" counts as on, so an unset switch or "yes" becomes "YES" at the next
// click.
QString TRoomMenus::ToggledSwitch(const QString &value)
{
    return value == u"YES" ? QStringLiteral("NO") : QStringLiteral("YES");
}

// popup returns at once, so the choice arrives later through the item's triggered signal.
void TRoomMenus::filebtnClick() { FileMenu->popup(QCursor::pos()); }

void TRoomMenus::optbtnClick() { optionsPopup->popup(QCursor::pos()); }

void TRoomMenus::helpbtnClick() { HelpPopup->popup(QCursor::pos()); }

// The language is stored before the signal, so directly connected slots already read the new
// value. The signal is also sent when "0" was set before.
void TRoomMenus::E3Click()
{
    Constant::UiLanguage = QStringLiteral("0");
    emit languageChanged();
}

void TRoomMenus::A4Click()
{
    Constant::UiLanguage = QStringLiteral("1");
    emit languageChanged();
}

// Asks the window to close through its normal close event, which the window may still refuse.
void TRoomMenus::E4Click() { m_form->close(); }

// The new value comes from the stored string, not from the item's check mark. Code that changes a
// switch elsewhere has to call RefreshAlertMenuChecks to bring the marks along.
void TRoomMenus::D1Click()
{
    Constant::DisableSoundAlerts = ToggledSwitch(Constant::DisableSoundAlerts);
    emit alertSwitchesChanged();
}

void TRoomMenus::D2Click()
{
    Constant::DisableAlertsWhileTalking = ToggledSwitch(Constant::DisableAlertsWhileTalking);
    emit alertSwitchesChanged();
}

void TRoomMenus::D3Click()
{
    Constant::DisableRoomNotice = ToggledSwitch(Constant::DisableRoomNotice);
    emit alertSwitchesChanged();
}

void TRoomMenus::StatusItemClick(const QString &digit)
{
    // Sent only while connected; the own status changes either way.
    emit sendLine(StatusLine(digit));
    // Set after the emit, so a slot connected directly to sendLine still sees the previous status.
    Constant::MyStatus = digit;
}

// setChecked does not emit triggered, so refreshing the marks cannot run D1Click to D3Click and
// flip the switches back. The lookups are used without a null check and rely on the constructor
// having added all three items.
void TRoomMenus::RefreshAlertMenuChecks()
{
    m_items.value(QStringLiteral("D1"))->setChecked(Constant::DisableSoundAlerts == u"YES");
    m_items.value(QStringLiteral("D2"))->setChecked(Constant::DisableAlertsWhileTalking == u"YES");
    m_items.value(QStringLiteral("D3"))->setChecked(Constant::DisableRoomNotice == u"YES");
}
