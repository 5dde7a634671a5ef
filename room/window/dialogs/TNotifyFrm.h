#pragma once
// The meeting invitation: who invites, Accept (joins the meeting room) and
// Reject. A borderless window on top at the desktop's centre, in its own
// fixed colours. Its line leaves through sendLine, which the room window
// connects to its own sending; freed when it closes, which clears NotifyFrm.
#include <QPointer>
#include <QWidget>

class QLabel;
class TGlassButton;
class TVistaPanel;

class TNotifyFrm : public QWidget
{
    Q_OBJECT
public:
    explicit TNotifyFrm(QWidget *parent = nullptr);

    // Handlers.
    void AcceptBtnClick();
    void RejectBtnClick();

    TVistaPanel *NotifyPanel = nullptr;
    QLabel *lblMsg = nullptr;
    QWidget *PnlLine = nullptr;
    TGlassButton *AcceptBtn = nullptr;
    TGlassButton *RejectBtn = nullptr;

signals:
    void sendLine(const QString &line);

protected:
    void closeEvent(QCloseEvent *event) override; // FormClose
};

inline QPointer<TNotifyFrm> NotifyFrm;
