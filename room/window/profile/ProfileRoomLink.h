#pragma once
// The room window as the control panel, the profile card and the "User
// Profile" window see it. The room window makes one when it opens the first
// of them; while none exists (the room window is gone) they send nothing
// and touch nothing of it.
#include <QObject>
#include <QPointer>
#include <QString>

class TVistaPanel;

class TProfileRoomLink : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The room window's one send operation (dropped while disconnected).
    virtual void SendDataLine(const QString &line) = 0;
    // mebtnmain shows MyIcon when it is 0..44.
    virtual void ShowOwnIcon() = 0;
    // lockbtn down or up.
    virtual void SetPrivateBlockButton(bool down) = 0;
    // The bars whose look the windows copy.
    virtual const TVistaPanel *UsersMenuBottom() const = 0; // USERMENUBOTTOM
    virtual const TVistaPanel *ChatBarMenu() const = 0;
};

inline QPointer<TProfileRoomLink> ProfileRoomLink;
