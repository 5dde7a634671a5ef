#pragma once
// What the two private call dialogs share: a small borderless window that
// stays on top at the desktop's centre, with the partner's id (auserid), a
// text that drags the window, a picture, a Close button and TimerCalling,
// which rings every 5 s while it runs.
//
// The dialog is freed when it closes; freeing it emits freed(auserid), on
// which the room window sends "1StpCall" (a connection made with the room
// window as context ends with it, so nothing is sent once it is gone).
// Close first emits hangUp, on which the room window ends the call.
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;
class TGlassButton;
class TVistaPanel;

class TCallDialog : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CallingInterval = 5000;

    ~TCallDialog() override; // FormDestroy

    QString auserid;

    TVistaPanel *NotifyPanel = nullptr;
    QLabel *lblMsg = nullptr;
    QWidget *PnlLine = nullptr;
    QLabel *Image1 = nullptr;
    TGlassButton *CloseBtn = nullptr;
    QTimer *TimerCalling = nullptr;

    void CloseBtnClick();
    void TimerCallingTimer();

    // How a ring sounds; by default the alert sound "ring".
    void SetRingHandler(std::function<void()> ring) { m_ring = std::move(ring); }
    void Ring();

signals:
    void hangUp();
    void freed(const QString &auserid);

protected:
    TCallDialog(const char *name, int height, QWidget *parent);
    void resizeEvent(QResizeEvent *event) override;
    // The buttons' row, right-aligned at the bottom.
    void PlaceButtons(const QList<QWidget *> &buttons);

private:
    std::function<void()> m_ring;
    QList<QWidget *> m_buttons;
};
