#pragma once
// The users list of the room window: it adopts the frame's bare QTreeView
// USERLISTVD, gives it the rows (TUsersModel, which owns the records) and
// their painting (TUserRowDelegate), keeps the focused user, opens the
// row's menu and toggles "ignore". The room window's routines that reach
// across parts (join and leave lines, sounds, voice, private windows,
// cameras, the profile card) use this piece from Tchatu (TchatuUsers.cpp).
//
// The focused user is the target of the moderation commands and of the
// row menu's items: the row the user last clicked (left or right) or moved
// to with the keyboard. It follows its user when the rows are re-sorted and
// is cleared when that user's row is removed or the list is cleared.
//
// Reads Constant: MyUserId, MyLevel, MyRightSlots, DuplexMic, UiLanguage,
// RoomName, MyName, BlinkPhase (through the painting). Writes IgnoreList.
#include <QObject>
#include <QPointer>
#include <QTreeView>

#include <functional>
#include <memory>

class QMenu;
class QModelIndex;
class QPoint;
class TRoomFrame;
class TRoomMenus;
class TServerLine;
class TUSERDATACLASS;
class TUserRowDelegate;
class TUsersModel;

class TUsersList : public QObject
{
    Q_OBJECT
public:
    TUsersList(QTreeView &USERLISTVD, TRoomMenus &menus, QObject *parent = nullptr);
    ~TUsersList() override;

    TUsersModel &Model() const { return *m_model; }
    QTreeView &View() const { return *m_view; }
    TUserRowDelegate &Delegate() const { return *m_delegate; }

    // The focused user, or null.
    TUSERDATACLASS *FocusedUser() const { return m_focused; }
    // Focuses a listed user's row (null clears the focus).
    void SetFocusedUser(TUSERDATACLASS *user);

    // A user from the 26 fields of "GULIST", "Join" or "CHRMLIST", in its
    // place by hand value; null when the id is listed already (letters
    // compared without regard to case) or the hand value is no number.
    // The ignore flag starts from the ignore list.
    TUSERDATACLASS *AddUserRecord(const TServerLine &line, bool newIconSet);
    // Deletes the user's row and record; false for an id not listed.
    bool RemoveUserNode(const QString &userId);
    void ClearUsersList();

    // lblRCount, lblRoomName, lblUserName.
    void UpdateRoomLabels(TRoomFrame &frame) const;

    // "ignore"/"Unignore" on the focused user: the name goes into the ignore
    // list once, or every copy of it goes, and the flag follows.
    void i1Click();

    // The menu for the row at a point of the list's viewport, prepared for
    // that row (which becomes focused); null where there is no row.
    QMenu *USERLISTVDGetPopupMenu(const QPoint &position);
    // Whether the own microphone device records (for the duplex item).
    void SetRecordingProbe(std::function<bool()> probe) { m_recording = std::move(probe); }

    // Repaints the visible rows (the room window's repaint tick).
    void RepaintList();

private:
    void CurrentChanged(const QModelIndex &current);

    QPointer<QTreeView> m_view;
    TRoomMenus &m_menus;
    TUsersModel *m_model = nullptr;
    TUserRowDelegate *m_delegate = nullptr;
    TUSERDATACLASS *m_focused = nullptr;
    std::function<bool()> m_recording;
};
