/*
 * Builds the window that publishes the user's own camera and lists the users who ask to watch it.
 * A click on Start turns the chosen device and size into a record, hands it to a new
 * TSendDataStream and tells the server only when that has started. Stop, a failed start and the
 * destructor all release the stream through FreeStream. Viewer requests become rows of the model,
 * and the row menu answers the current row with a line to the server. The permission mode lives in
 * the global CamRequestMode, so ApplyLanguage has to run after each change to bring the mode
 * button up to date.
 */
#include "room/camera/window/TcamFrm.h"

#include "room/camera/capture/CaptureSource.h"
#include "room/camera/player/CameraUrl.h"
#include "room/camera/window/CamRequestList.h"
#include "room/camera/window/CameraMessages.h"
#include "room/camera/window/CameraSizes.h"
#include "room/core/ClassTable.h"
#include "room/core/ColorText.h"
#include "room/core/Constant.h"
#include "room/session/LineSink.h"
#include "room/ui/IconSets.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"
#include "room/window/theme/WindowDrag.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstring>

using namespace Constant;

namespace {
// The object name is also what the style sheets select by, as in QLabel#PanelVideo, so a widget
// renamed here without its sheet loses its colours.
template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

bool English() { return UiLanguage == QLatin1String("0"); }
// Language "0" picks the English text, and any other value, an empty one included, the Arabic.
QString Pick(const char16_t* en, const char16_t* ar)
{
    return English() ? QString::fromUtf16(en) : QString::fromUtf16(ar);
}

TGlassButton* BarButton(QWidget* parent, const char* name)
{
    auto* b = Named(new TGlassButton(parent), name);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFixedSize(64, 26);
    return b;
}
}   // namespace

TcamFrm::TcamFrm(ILineSink* sink, TCaptureProvider& provider, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_sink(sink),
      m_provider(provider)
{
    setObjectName(QStringLiteral("camFrm"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(494, 297);

    cameraPage = Named(new TVistaPanel(this), "cameraPage");
    cameraPage->SetFill(QColor(0x40, 0x40, 0x40));
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(cameraPage);

    cameraTopPnl = Named(new TVistaPanel(cameraPage), "cameraTopPnl");
    cameraTopPnl->SetPanelStyle(TVistaPanel::TPanelStyle::Flat);
    cameraTopPnl->setFixedHeight(28);
    Label1 = Named(new QLabel(cameraTopPnl), "Label1");
    Label1->setTextFormat(Qt::PlainText);
    Label1->setCursor(Qt::SizeAllCursor);
    TDragHandle::MovesWindow(Label1);   // Label1MouseDown
    Pclosebtn = Named(new TGlassButton(cameraTopPnl), "Pclosebtn");
    Pclosebtn->SetFlat(true);
    Pclosebtn->setIcon(QIcon(RoomPicture(QStringLiteral("Pclosebtn"), QSize(22, 24))));
    Pclosebtn->setIconSize(QSize(22, 24));
    Pclosebtn->setFixedSize(22, 24);
    Pclosebtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(Pclosebtn, &QToolButton::clicked, this, &TcamFrm::PclosebtnClick);
    auto* top = new QHBoxLayout(cameraTopPnl);
    top->setContentsMargins(8, 2, 4, 2);
    top->addWidget(Label1, 1);
    top->addWidget(Pclosebtn);

    PanelVideo = Named(new QLabel(cameraPage), "PanelVideo");
    PanelVideo->setTextFormat(Qt::PlainText);
    PanelVideo->setAlignment(Qt::AlignCenter);
    PanelVideo->setAutoFillBackground(true);
    PanelVideo->setStyleSheet(QStringLiteral("QLabel#PanelVideo { background: black; color: white; }"));
    PanelVideo->setMinimumSize(272, 204);

    PanelRequests = Named(new TVistaPanel(cameraPage), "PanelRequests");
    PanelRequests->SetPanelStyle(TVistaPanel::TPanelStyle::Flat);
    cammenuBtn = Named(new TGlassButton(PanelRequests), "cammenuBtn");
    cammenuBtn->setToolButtonStyle(Qt::ToolButtonTextOnly);
    cammenuBtn->setFixedHeight(26);
    cammenuBtn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cammenu = Named(new QMenu(this), "cammenu");
    A3 = cammenu->addAction(QString());
    A3->setObjectName(QStringLiteral("A3"));
    A4 = cammenu->addAction(QString());
    A4->setObjectName(QStringLiteral("A4"));
    connect(A3, &QAction::triggered, this, &TcamFrm::A3Click);
    connect(A4, &QAction::triggered, this, &TcamFrm::A4Click);
    cammenuBtn->setMenu(cammenu);
    cammenuBtn->setPopupMode(QToolButton::InstantPopup);

    // A view owns neither its model nor its delegate, so each gets a parent here: the model goes
    // with the window, the delegate with the view.
    m_requests = new TCamRequestModel(this);
    VDCAMREQUEST = Named(new QTreeView(PanelRequests), "VDCAMREQUEST");
    VDCAMREQUEST->setModel(m_requests);
    VDCAMREQUEST->setItemDelegate(new TCamRequestDelegate(VDCAMREQUEST));
    VDCAMREQUEST->setHeaderHidden(true);
    VDCAMREQUEST->setRootIsDecorated(false);
    VDCAMREQUEST->setUniformRowHeights(true);
    VDCAMREQUEST->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VDCAMREQUEST->setSelectionMode(QAbstractItemView::SingleSelection);
    VDCAMREQUEST->setContextMenuPolicy(Qt::CustomContextMenu);
    VDCAMREQUEST->setStyleSheet(QStringLiteral("QTreeView#VDCAMREQUEST { background: white; }"));
    campop = Named(new QMenu(this), "campop");
    A1 = campop->addAction(QString());
    A1->setObjectName(QStringLiteral("A1"));
    R1 = campop->addAction(QString());
    R1->setObjectName(QStringLiteral("R1"));
    connect(A1, &QAction::triggered, this, &TcamFrm::A1Click);
    connect(R1, &QAction::triggered, this, &TcamFrm::R1Click);
    // The position arrives in viewport coordinates, which indexAt expects too; only the popup
    // needs it mapped to the screen.
    connect(VDCAMREQUEST, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (QMenu* menu = VDCAMREQUESTGetPopupMenu(pos))
            menu->popup(VDCAMREQUEST->viewport()->mapToGlobal(pos));
    });
    auto* requests = new QVBoxLayout(PanelRequests);
    requests->setContentsMargins(3, 3, 3, 3);
    requests->setSpacing(3);
    requests->addWidget(cammenuBtn);
    requests->addWidget(VDCAMREQUEST, 1);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(4, 4, 4, 4);
    middle->setSpacing(4);
    middle->addWidget(PanelVideo, 3);
    middle->addWidget(PanelRequests, 2);

    CamBottomPanel = Named(new TVistaPanel(cameraPage), "CamBottomPanel");
    CamBottomPanel->setFixedHeight(36);
    cbxVideoInput = Named(new QComboBox(CamBottomPanel), "cbxVideoInput");
    cbxVideoResol = Named(new QComboBox(CamBottomPanel), "cbxVideoResol");
    for (QComboBox* box : {cbxVideoInput, cbxVideoResol}) {
        box->setEditable(false);
        // The box's width follows the minimum length of 8 characters set below and not its longest
        // entry, so a long device name does not stretch the bottom bar.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(8);
    }
    stopcambtn = BarButton(CamBottomPanel, "stopcambtn");
    StartcamBtn = BarButton(CamBottomPanel, "StartcamBtn");
    connect(stopcambtn, &QToolButton::clicked, this, &TcamFrm::stopcambtnClick);
    connect(StartcamBtn, &QToolButton::clicked, this, &TcamFrm::StartcamBtnClick);
    auto* bottom = new QHBoxLayout(CamBottomPanel);
    bottom->setContentsMargins(5, 4, 5, 4);
    bottom->setSpacing(5);
    bottom->addWidget(cbxVideoInput, 3);
    bottom->addWidget(cbxVideoResol, 2);
    bottom->addStretch(0);
    bottom->addWidget(stopcambtn);
    bottom->addWidget(StartcamBtn);

    auto* page = new QVBoxLayout(cameraPage);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(cameraTopPnl);
    page->addLayout(middle, 1);
    page->addWidget(CamBottomPanel);

    // Has to come after the labels, buttons and menu actions are created, since it sets the texts
    // of all of them without a null check.
    ApplyLanguage();

    // the device list; its last entry chosen
    cbxVideoInput->clear();
    cbxVideoInput->addItems(m_provider.VideoDevices());
    if (cbxVideoInput->count() > 0) {
        cbxVideoInput->setCurrentIndex(cbxVideoInput->count() - 1);
        cbxVideoInputChange();
    }
    // activated fires for a choice made by the user and not for setCurrentIndex, which is why the
    // first size list is filled by the direct call above. Code that changes the device itself has
    // to call cbxVideoInputChange as well.
    connect(cbxVideoInput, &QComboBox::activated, this, [this] { cbxVideoInputChange(); });
}

TcamFrm::~TcamFrm()
{
    CamRequestMode = QStringLiteral("AskMe");
    // Sent even when no stream was ever started. FreeStream follows in the body, while PanelVideo
    // still exists: the capture was opened into that widget, and the base class deletes the child
    // widgets only afterwards.
    Send(QStringLiteral("StpCam"));
    FreeStream();
}

void TcamFrm::Send(const QString& word, const QStringList& fields)
{
    if (m_sink)
        m_sink->SendDataLine(BuildClientLine(word, fields));
}

void TcamFrm::FreeStream()
{
    if (!m_SendDataStream)
        return;
    m_SendDataStream->Stop();
    // The stream is also a child of the window; deleting it takes it off the child list, so it is
    // not deleted twice. The null then makes a further call, such as the destructor's after a
    // click on Stop, return at once.
    delete m_SendDataStream;
    m_SendDataStream = nullptr;
}

void TcamFrm::ApplyLanguage()
{
    Label1->setText(Pick(u"Camera", u"كاميرا"));
    PanelVideo->setText(Pick(u"Stand By...", u"قيد الأستعداد..."));
    stopcambtn->setText(Pick(u"Stop", u"ايقاف"));
    StartcamBtn->setText(Pick(u"Start", u"تشغيل"));
    A1->setText(Pick(u"Accept", u"قبول"));
    R1->setText(Pick(u"Reject", u"رفض"));
    A3->setText(Pick(u"Ask Me", u"اسألني"));
    A4->setText(Pick(u"Automatic Accept", u"قبول تلقائي"));
    // Any other mode leaves the button's text as it is. That can be the case in the constructor;
    // showEvent then sets AskMe and calls this again, so the button has a text once the window is
    // seen.
    if (CamRequestMode == QLatin1String("ACCALL"))
        cammenuBtn->setText(A4->text());
    else if (CamRequestMode == QLatin1String("AskMe"))
        cammenuBtn->setText(A3->text());
}

void TcamFrm::cbxVideoInputChange()
{
    // The sizes belong to one device, so the old list is dropped and the first new choice
    // selected. With no sizes the box stays empty and ParseResolution is given an empty text.
    const QStringList sizes = CameraSizeChoices(m_provider.VideoSizes(cbxVideoInput->currentText()));
    cbxVideoResol->clear();
    cbxVideoResol->addItems(sizes);
    if (!sizes.isEmpty())
        cbxVideoResol->setCurrentIndex(0);
}

bool TcamFrm::ParseResolution(int& width, int& height) const
{
    return ParseResolutionText(cbxVideoResol->currentText(), width, height);
}

void TcamFrm::SetDeviceControlsEnabled(bool enabled)
{
    StartcamBtn->setEnabled(enabled);
    cbxVideoInput->setEnabled(enabled);
    cbxVideoResol->setEnabled(enabled);
}

void TcamFrm::StartcamBtnClick()
{
    RtmpUri = CameraServer + MyStreamName;
    int width = 0;
    int height = 0;
    // This return and the next come before the controls are disabled, so they have nothing to
    // switch back on.
    if (!ParseResolution(width, height)) {
        ShowCameraMessage(this, QString::fromLatin1(CameraText::kResolutionError));
        return;
    }
    if (RtmpUri.isEmpty())
        return;
    SetDeviceControlsEnabled(false);

    std::memset(&m_Config, 0, sizeof m_Config);
    // The published size, not the chosen one, goes into the record, and from there it sets the
    // capture, the frame buffer and the encoder alike.
    const QSize published = PublishedSize(width, height);
    // The box was filled from VideoDevices in order, so its index is also the index in the
    // provider's device list.
    m_Config.nDeviceID = cbxVideoInput->currentIndex();
    m_Config.uWidth = published.width();
    m_Config.uHeight = published.height();
    m_Config.uFrameRate = 12;
    m_Config.uInterval = 6;
    m_Config.uQuality = 100;
    m_Config.uBitrate = 120;
    m_Config.uVideoFormat = 0;
    m_Config.uVideoInput = 0;
    SetInfoText(m_Config.strAddress, RtmpUri.toUtf8());
    SetInfoText(m_Config.strAudioDevGUID, QByteArrayLiteral("{00000000-0000-0000-0000-000000000000}"));
    m_Config.uHaveAudio = 0;
    m_Config.bRecord = 0;
    m_Config.uSamplesPerSec = 16000;
    m_Config.uBitsPerSample = 16;
    m_Config.uChanels = 1;

    // The old stream has to go before m_SendDataStream is overwritten below, or it would keep
    // running with no pointer left to stop it.
    FreeStream();
    // the address comes from the launch argument and the room server: only
    // an rtmp address with a plain stream name is published to
    bool started = false;
    // SetInfoText cuts at 2047 bytes, so a longer address is refused here and not published to in
    // shortened form. The limit counts UTF-8 bytes, not characters: 2047 still pass, 2048 do not.
    if (!CameraStreamUrl(CameraServer, MyStreamName).isEmpty()
        && RtmpUri.toUtf8().size() < _DEVICEITEM_INFO::kTextBytes) {
        m_SendDataStream = new TSendDataStream(&m_Config, m_provider, this);
        started = m_SendDataStream->Start(PanelVideo);
    }
    // Also reached with no stream created, when the address was refused. The controls come back so
    // that the user can choose again, and FreeStream removes a stream whose encoder did not start.
    if (!started) {
        ShowCameraMessage(this, QString::fromLatin1(CameraText::kOpenFailed));
        SetDeviceControlsEnabled(true);
        FreeStream();
        return;
    }
    // The server hears of the camera only once the encoder has started. A camera that does not
    // open still gets here, because Start returns true in that case.
    Send(QStringLiteral("SrtCam"));
}

void TcamFrm::stopcambtnClick()
{
    // Changed before ApplyLanguage, which reads the mode to put the matching text on the menu
    // button.
    CamRequestMode = QStringLiteral("AskMe");
    ApplyLanguage();
    Send(QStringLiteral("StpCam"));
    FreeStream();   // nothing to stop after a failed start or before any
    SetDeviceControlsEnabled(true);
}

void TcamFrm::PclosebtnClick() { close(); }

int TcamFrm::CurrentRequest() const
{
    const QModelIndex index = VDCAMREQUEST->currentIndex();
    // No current row gives -1; A1Click and R1Click hand that on to Row and act only on a non-null
    // result.
    return index.isValid() ? index.row() : -1;
}

void TcamFrm::A1Click()
{
    // Accepting leaves the row in the list, while a rejection takes it out.
    if (const TcameraData* row = m_requests->Row(CurrentRequest()))
        Send(QStringLiteral("Apprcam"), {row->Fid});
}

void TcamFrm::R1Click()
{
    const int at = CurrentRequest();
    if (const TcameraData* row = m_requests->Row(at)) {
        // Sent before Remove, because row points at the very entry that is about to go.
        Send(QStringLiteral("Rejecam"), {row->Fid});
        m_requests->Remove(at);
    }
}

void TcamFrm::A3Click()
{
    // The same word goes to the server and is compared in ApplyLanguage, so AskMe and ACCALL have
    // to be spelled alike in all the places that set, send or test them.
    CamRequestMode = QStringLiteral("AskMe");
    Send(QStringLiteral("CamPerm"), {CamRequestMode});
    ApplyLanguage();
}

void TcamFrm::A4Click()
{
    CamRequestMode = QStringLiteral("ACCALL");
    Send(QStringLiteral("CamPerm"), {CamRequestMode});
    ApplyLanguage();
}

QMenu* TcamFrm::VDCAMREQUESTGetPopupMenu(const QPoint& pos)
{
    const QModelIndex index = VDCAMREQUEST->indexAt(pos);
    if (!index.isValid())
        return nullptr;
    // Makes the row under the mouse current, since A1Click and R1Click later act on the current
    // row and know nothing of where the menu was opened.
    VDCAMREQUEST->setCurrentIndex(index);
    return campop;
}

int TcamFrm::FindRequestNode(const QString& userId) const { return m_requests->Find(userId); }

void TcamFrm::addcamrequest(const QString& ausericon, const QString& ausername, const QString& auserclass,
                            const QString& ausercoutry, const QString& auserid)
{
    // A repeated request changes nothing: the row keeps the name, class and icon it first came
    // with until it is removed.
    if (FindRequestNode(auserid) >= 0)
        return;
    auto row = std::make_unique<TcameraData>();
    row->Fid = auserid;
    row->FuserName = ausername;
    row->FBClass = auserclass;
    row->Fcountry = ausercoutry;
    row->Fusericon = ausericon;
    row->Fshowcolor = ToQColor(HexToColor(ClassColorHex(auserclass)));
    bool number = false;
    // toInt returns 0 for a text that is no number, which would look like icon 0; the flag tells
    // the two apart. With "abc" or "-1" the row is still added, only FuserImage is not set.
    const int icon = ausericon.toInt(&number, 10);
    if (number && icon >= 0 && icon < UserIconCount)
        row->FuserImage = UserIcon(true, icon).scaled(24, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_requests->Append(std::move(row));
}

void TcamFrm::deleteuserRequest(const QString& auserid) { m_requests->Remove(FindRequestNode(auserid)); }

void TcamFrm::showEvent(QShowEvent* event)
{
    // Set on each show, so an automatic accept chosen before the window was hidden does not carry
    // over.
    CamRequestMode = QStringLiteral("AskMe");
    ApplyLanguage();
    QWidget::showEvent(event);
}

void TcamFrm::closeEvent(QCloseEvent* event)
{
    event->accept();   // freed on close (WA_DeleteOnClose), which clears camFrm
}
