#pragma once
// The alert window: the common message window of the room window, the log
// page, the registered-name editor and the control panel. One window at a
// time, reused by every ShowWarnBox while it is open; closing it with its
// close-app flag set closes the room window (the own kick or ban).
//
// Reads Constant: RoomFrameColor, RoomFontColor.
#include <QPointer>
#include <QWidget>

class QLabel;
class TGlassButton;
class TVistaPanel;

class TWarnFrm : public QWidget
{
    Q_OBJECT
public:
    // The pictures of AlertList.
    enum AlertPicture { Broad = 0, Error = 1, Updated = 2, Info = 3, Warn = 4 };
    static constexpr int AlertPictureCount = 5;

    explicit TWarnFrm(QWidget *parent = nullptr);

    bool aCloseApp = false;

    // Handlers.
    void CloseProfileClick();
    void PclosebtnClick();

    // The picture WarnImg shows (an AlertList index; -1 for none).
    int Picture() const { return m_picture; }
    void SetPicture(int icon);

    TVistaPanel *WarningBg = nullptr;
    TVistaPanel *PnlTop = nullptr;
    TGlassButton *Pclosebtn = nullptr;
    QLabel *sounbtna = nullptr;
    QLabel *lblTitle = nullptr;
    TVistaPanel *PnLButtom = nullptr;
    TGlassButton *CloseProfile = nullptr;
    QWidget *PnlContain = nullptr;
    TGlassButton *WarnImg = nullptr;
    QLabel *lblWarnMsg = nullptr;
    QLabel *lblActionBy = nullptr;
    QLabel *ActionType = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override; // FormClose
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_picture = -1;
};

inline QPointer<TWarnFrm> WarnFrm;

// Fills and shows the alert window (created when missing, reused when open):
// the close-app flag, the message, a second and a third text (empty when not
// used) and the AlertList picture.
void ShowWarnBox(bool aCloseApp, const QString &message, const QString &actionBy, const QString &actionType, int icon);
