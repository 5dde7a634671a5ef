#pragma once
// The room window's menus with every item of its layout, named as in the
// layout: the toolbar menus FileMenu, optionsPopup and HelpPopup, the own-name
// menu StatusPop, the users list's UserpopUp, the name-link menu poptxt, the
// quality drop-down Qualitypop, the quote menu popQuote and the tab bar's
// menu. The parts of the window connect to the items they handle
// (Item("K1") and so on); this piece handles the items of the frame:
//
// Handlers: filebtnClick, optbtnClick, helpbtnClick (menus at the cursor);
// E3Click, A4Click (language), E4Click (exit), D1Click, D2Click, D3Click
// (alert switches), the twelve status items online1Click/A2Click ("0"),
// away1Click/A5Click ("1"), busy1Click/B1Click ("2"), phone1Click/P2Click
// ("3"), eating1Click/E1Click ("4"), sleeping1Click/S5Click ("5"), C4Click,
// C6Click, R5Click; RefreshAlertMenuChecks.
// Reads and writes Constant: UiLanguage, MyStatus, DisableSoundAlerts,
// DisableAlertsWhileTalking, DisableRoomNotice.
#include <QHash>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;

class TRoomMenus : public QObject
{
    Q_OBJECT
public:
    // The menus belong to form (the room window).
    explicit TRoomMenus(QWidget *form);

    // An item (or the item of a submenu) by its name; null when there is none.
    QAction *Item(const QString &name) const;
    // A submenu by its name (L2, S1, S3, A1, A3, M9, M3, B2, R1, M8).
    QMenu *Submenu(const QString &name) const;
    QStringList ItemNames() const { return m_items.keys(); }

    // The status digit of a status item ("0".."5"); empty for other items.
    static QString StatusDigit(const QString &itemName);
    // "1STATUS|" + digit + "|".
    static QString StatusLine(const QString &digit);
    // An alert switch's next value: "YES" becomes "NO", anything else "YES".
    static QString ToggledSwitch(const QString &value);

    void filebtnClick();
    void optbtnClick();
    void helpbtnClick();
    void E3Click();
    void A4Click();
    void E4Click();
    void D1Click();
    void D2Click();
    void D3Click();
    void StatusItemClick(const QString &digit);
    // D1, D2 and D3 are checked exactly when their switch is "YES".
    void RefreshAlertMenuChecks();

    QMenu *FileMenu = nullptr;
    QMenu *optionsPopup = nullptr;
    QMenu *HelpPopup = nullptr;
    QMenu *StatusPop = nullptr;
    QMenu *UserpopUp = nullptr;
    QMenu *poptxt = nullptr;
    QMenu *Qualitypop = nullptr;
    QMenu *popQuote = nullptr;
    QMenu *ChatTabsMenu = nullptr;

signals:
    // A client line to send (the status items).
    void sendLine(const QString &line);
    // The language or an alert switch changed: st.dat is written again.
    void languageChanged();
    void alertSwitchesChanged();
    // Items whose windows belong to other parts of the room window.
    void changePasswordChosen(); // C4
    void controlPanelChosen();   // C6
    void reportChosen();         // R5

private:
    QAction *AddItem(QMenu *menu, const char *name, bool checkable = false);
    QMenu *AddSubmenu(QMenu *menu, const char *name);
    void BuildUserMenu();

    QWidget *m_form = nullptr;
    QHash<QString, QAction *> m_items;
    QHash<QString, QMenu *> m_submenus;
};
