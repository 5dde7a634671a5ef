#pragma once
// The camera viewer: one window, reused for every camera watched. It asks
// the camera's owner through the room server ("1reqview"), waits, and when
// the owner approves plays the camera server's stream of that name; the
// owner refusing, stopping or leaving stops it. Closing frees it (and
// clears showcamFrm) and tells the server ("1stpshowcm").
//
// Reads Constant: CameraServer, UiLanguage. Sends through the line sink it
// is given.
#include <QPointer>
#include <QWidget>

class ILineSink;
class QLabel;
class TFFPlayer;
class TGlassButton;
class TPlayerScreen;
class TVistaPanel;

class TshowcamFrm : public QWidget {
    Q_OBJECT
public:
    explicit TshowcamFrm(ILineSink* sink, QWidget* parent = nullptr);
    ~TshowcamFrm() override;   // FormDestroy

    QString auserid;      // owner whose camera this window shows or asks for
    QString lastViewid;   // owner of the stream approved last
    QString camon = QStringLiteral("NO");
    QString aRtmpChannel;

    TVistaPanel* cameraPage = nullptr;
    TVistaPanel* cameraTopPnl = nullptr;
    QLabel* Label1 = nullptr;
    TGlassButton* Pclosebtn = nullptr;
    QWidget* CamContainers = nullptr;
    TPlayerScreen* PanelVideo = nullptr;
    QLabel* RequestPanel = nullptr;
    TVistaPanel* CamBottomPanel = nullptr;
    TGlassButton* x1btn = nullptr;
    TGlassButton* x2btn = nullptr;
    TGlassButton* x3btn = nullptr;
    TGlassButton* CloseBtn = nullptr;
    TFFPlayer* adplay = nullptr;

    void doreqcamera();
    void showVideoRtmp();
    void StopShowView();
    void ShowRequesting();
    // The status text over the video.
    void SetRequestCaption(const QString& caption);
    // The client area and the player's shape.
    void SetViewSize(int width, int height, double aspectRatio);

    void x1btnClick();
    void x2btnClick();
    void x3btnClick();
    void CloseBtnClick();
    void PclosebtnClick();
    void adplayFileOpen();
    void adplayOpenFailed();

    // The texts of the status, by language.
    static QString RequestingText();
    static QString LoadingText();
    static QString RejectedText();
    static QString ClosedText();

protected:
    void closeEvent(QCloseEvent* event) override;   // FormClose

private:
    ILineSink* m_sink;
};

inline QPointer<TshowcamFrm> showcamFrm;
