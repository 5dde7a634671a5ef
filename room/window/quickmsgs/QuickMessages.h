#pragma once
#include <QObject>
#include <QPointer>

#include <functional>

#include "room/window/quickmsgs/TQfrm.h"
#include "room/window/theme/VistaPanel.h"

class QAction;
class QMenu;
class QToolButton;

// The room window's saved quick messages: the quote button qoutbtn with its
// menu popQuote ("Edit", a separator, one item per saved message), the
// editor Qfrm, and Msgs.dat. The room window forwards loadSavedMsgList and
// InsertSavedMessage here.
//
// Seam: the room's message box is given with setRoomMessageBox, or else
// found by its name "EdMessage" in the room window (outside private
// windows, which carry a "userid" property).
class QuickMessages : public QObject
{
    Q_OBJECT
public:
    // Adopts the room window's quote button, its menu and the menu's item
    // "Edit1" when they are given, and makes them otherwise.
    explicit QuickMessages(QWidget *roomWindow, QToolButton *qoutbtn = nullptr, QMenu *popQuote = nullptr);
    ~QuickMessages() override;

    // When made here, its parent is the room window, which puts it into its
    // message bar.
    QToolButton *qoutbtn() const { return m_button; }
    QMenu *popQuote() const { return m_menu; }
    QAction *Edit1() const { return m_edit; }
    // The saved-message items, in menu order.
    QList<QAction *> messageItems() const;

    void setRoomMessageBox(QWidget *box) { m_messageBox = box; }
    QWidget *roomMessageBox() const;
    // Where a picked message goes: the box this gives (none: dropped), or
    // the room's box when not given. The room window gives the box of the
    // chat in front (a private window's while its tab is selected).
    void setTargetBoxFinder(std::function<QWidget *()> finder) { m_targetBox = std::move(finder); }
    // The room's message bar, whose look the editor's strip takes; without
    // one the strip takes the room's style itself.
    void setChatBarMenu(TVistaPanel *bar) { m_chatBarMenu = bar; }

    // At the room window's creation: SavedMessages created when missing and
    // filled from Msgs.dat when it exists.
    static void LoadSavedMessagesFile();

    // One item per saved message not yet in the menu. The room window runs
    // it on its own show (not on a restore from minimised).
    void loadSavedMsgList();
    // An item's message appended to the message box of the chat in front.
    void InsertSavedMessage(QAction *item);
    // The button itself and the item "Edit": the editor, made when missing,
    // themed and brought up.
    void qoutbtnClick();
    void Edit1Click() { qoutbtnClick(); }
    // The item "Edit" in the interface language.
    void ApplyLanguage();
    // At the room window's destruction.
    void closeEditor();

private:
    QWidget *const m_room;
    QToolButton *m_button = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_edit = nullptr;
    QPointer<QWidget> m_messageBox;
    std::function<QWidget *()> m_targetBox;
    QPointer<TVistaPanel> m_chatBarMenu;
};
