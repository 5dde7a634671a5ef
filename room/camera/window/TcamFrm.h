#pragma once
// The own camera window: publishes the own camera (or the desktop) to the
// camera server and answers the users who ask to watch it. Borderless,
// stays on top; created hidden by the room window's camera button, shown
// when the server gives the stream name; closing frees it (and clears
// camFrm), and its destruction always sends "1StpCam".
//
// Reads Constant: CameraServer, MyStreamName, UiLanguage; writes
// CamRequestMode. Sends through the line sink it is given.
#include "room/camera/window/SendDataStream.h"

#include <QPointer>
#include <QWidget>

class ILineSink;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTreeView;
class TCamRequestModel;
class TCaptureProvider;
class TGlassButton;
class TVistaPanel;

class TcamFrm : public QWidget {
    Q_OBJECT
public:
    // FormCreate: the device list filled, its last entry chosen.
    explicit TcamFrm(ILineSink* sink, TCaptureProvider& provider, QWidget* parent = nullptr);
    ~TcamFrm() override;   // FormDestroy

    // Components, by their names.
    TVistaPanel* cameraPage = nullptr;
    TVistaPanel* cameraTopPnl = nullptr;
    QLabel* Label1 = nullptr;
    TGlassButton* Pclosebtn = nullptr;
    QLabel* PanelVideo = nullptr;
    TVistaPanel* PanelRequests = nullptr;
    TGlassButton* cammenuBtn = nullptr;
    QMenu* cammenu = nullptr;
    QAction* A3 = nullptr;
    QAction* A4 = nullptr;
    QTreeView* VDCAMREQUEST = nullptr;
    QMenu* campop = nullptr;
    QAction* A1 = nullptr;
    QAction* R1 = nullptr;
    TVistaPanel* CamBottomPanel = nullptr;
    QComboBox* cbxVideoInput = nullptr;
    QComboBox* cbxVideoResol = nullptr;
    TGlassButton* stopcambtn = nullptr;
    TGlassButton* StartcamBtn = nullptr;

    _DEVICEITEM_INFO m_Config{};
    TSendDataStream* m_SendDataStream = nullptr;
    QString RtmpUri;

    // A viewer's request: one row per user id (any letter case).
    void addcamrequest(const QString& ausericon, const QString& ausername, const QString& auserclass,
                       const QString& ausercoutry, const QString& auserid);
    void deleteuserRequest(const QString& auserid);
    TCamRequestModel& Requests() const { return *m_requests; }

    void ApplyLanguage();
    bool ParseResolution(int& width, int& height) const;
    int FindRequestNode(const QString& userId) const;
    void SetDeviceControlsEnabled(bool enabled);

    // Handlers.
    void cbxVideoInputChange();
    void StartcamBtnClick();
    void stopcambtnClick();
    void PclosebtnClick();
    void A1Click();
    void R1Click();
    void A3Click();
    void A4Click();
    // The row menu for a row at pos of the list; none on empty space.
    QMenu* VDCAMREQUESTGetPopupMenu(const QPoint& pos);

protected:
    void showEvent(QShowEvent* event) override;     // FormShow
    void closeEvent(QCloseEvent* event) override;   // FormClose

private:
    void Send(const QString& word, const QStringList& fields = {});
    int CurrentRequest() const;
    void FreeStream();

    ILineSink* m_sink;
    TCaptureProvider& m_provider;
    TCamRequestModel* m_requests = nullptr;
};

inline QPointer<TcamFrm> camFrm;
