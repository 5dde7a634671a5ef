/*
 * Shows another user's camera and asks that user for permission first. doreqcamera sends the
 * request and covers the video with a caption panel; showVideoRtmp later opens the stream of
 * aRtmpChannel, and the panel goes away only when the player reports an open file. A failed open
 * and StopShowView bring the panel back and stop the player. Both the request and the destructor's
 * closing line carry auserid, so it has to be set before the request is made.
 */
#include "room/camera/window/TshowcamFrm.h"

#include "room/camera/player/CameraUrl.h"
#include "room/camera/player/FFPlayer.h"
#include "room/camera/window/PlayerScreen.h"
#include "room/core/Constant.h"
#include "room/session/LineSink.h"
#include "room/ui/IconSets.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"
#include "room/window/theme/WindowDrag.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Constant;

namespace {
template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QString Pick(const char16_t* en, const char16_t* ar)
{
    return UiLanguage == QLatin1String("0") ? QString::fromUtf16(en) : QString::fromUtf16(ar);
}

TGlassButton* SizeButton(QWidget* parent, const char* name)
{
    auto* b = Named(new TGlassButton(parent), name);
    b->SetFlat(true);
    b->setIcon(QIcon(RoomPicture(QLatin1String(name), QSize(24, 24))));
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(28, 28);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return b;
}
}   // namespace

TshowcamFrm::TshowcamFrm(ILineSink* sink, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_sink(sink)
{
    setObjectName(QStringLiteral("showcamFrm"));
    setAttribute(Qt::WA_DeleteOnClose);

    cameraPage = Named(new TVistaPanel(this), "cameraPage");
    cameraPage->SetFill(QColor(0x40, 0x40, 0x40));
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(cameraPage);

    cameraTopPnl = Named(new TVistaPanel(cameraPage), "cameraTopPnl");
    cameraTopPnl->SetPanelStyle(TVistaPanel::TPanelStyle::Flat);
    cameraTopPnl->setFixedHeight(28);
    Label1 = Named(new QLabel(cameraTopPnl), "Label1");
    Label1->setTextFormat(Qt::PlainText);   // a user's name
    Label1->setCursor(Qt::SizeAllCursor);
    TDragHandle::MovesWindow(Label1);
    Pclosebtn = Named(new TGlassButton(cameraTopPnl), "Pclosebtn");
    Pclosebtn->SetFlat(true);
    Pclosebtn->setIcon(QIcon(RoomPicture(QStringLiteral("Pclosebtn"), QSize(22, 24))));
    Pclosebtn->setIconSize(QSize(22, 24));
    Pclosebtn->setFixedSize(22, 24);
    Pclosebtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(Pclosebtn, &QToolButton::clicked, this, &TshowcamFrm::PclosebtnClick);
    auto* top = new QHBoxLayout(cameraTopPnl);
    top->setContentsMargins(8, 2, 4, 2);
    top->addWidget(Label1, 1);
    top->addWidget(Pclosebtn);

    CamContainers = Named(new QWidget(cameraPage), "CamContainers");
    PanelVideo = Named(new TPlayerScreen(CamContainers), "PanelVideo");
    PanelVideo->SetCaption(QStringLiteral("Stand By...."));
    RequestPanel = Named(new QLabel(CamContainers), "RequestPanel");
    RequestPanel->setTextFormat(Qt::PlainText);
    RequestPanel->setAlignment(Qt::AlignCenter);
    RequestPanel->setAutoFillBackground(true);
    RequestPanel->setStyleSheet(QStringLiteral(
        "QLabel#RequestPanel { background: white; color: navy; font-family: Tahoma; font-weight: bold; }"));
    RequestPanel->setText(QStringLiteral("Requesting Camera..."));
    auto* stack = new QStackedLayout(CamContainers);
    // StackAll keeps both widgets shown, one over the other, so hiding RequestPanel is enough to
    // uncover the video. The layout raises its current widget, here the first one added, hence the
    // explicit raise below.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(PanelVideo);
    stack->addWidget(RequestPanel);
    RequestPanel->raise();

    CamBottomPanel = Named(new TVistaPanel(cameraPage), "CamBottomPanel");
    CamBottomPanel->setFixedHeight(34);
    x1btn = SizeButton(CamBottomPanel, "x1btn");
    x2btn = SizeButton(CamBottomPanel, "x2btn");
    x3btn = SizeButton(CamBottomPanel, "x3btn");
    CloseBtn = Named(new TGlassButton(CamBottomPanel), "CloseBtn");
    CloseBtn->setToolButtonStyle(Qt::ToolButtonTextOnly);
    CloseBtn->setFixedSize(64, 26);
    CloseBtn->setText(QStringLiteral("Close"));
    connect(x1btn, &QToolButton::clicked, this, &TshowcamFrm::x1btnClick);
    connect(x2btn, &QToolButton::clicked, this, &TshowcamFrm::x2btnClick);
    connect(x3btn, &QToolButton::clicked, this, &TshowcamFrm::x3btnClick);
    connect(CloseBtn, &QToolButton::clicked, this, &TshowcamFrm::CloseBtnClick);
    auto* bottom = new QHBoxLayout(CamBottomPanel);
    bottom->setContentsMargins(5, 3, 5, 3);
    bottom->setSpacing(3);
    bottom->addWidget(x1btn);
    bottom->addWidget(x2btn);
    bottom->addWidget(x3btn);
    bottom->addStretch(1);
    bottom->addWidget(CloseBtn);

    auto* page = new QVBoxLayout(cameraPage);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(cameraTopPnl);
    auto* middle = new QVBoxLayout;
    middle->setContentsMargins(3, 3, 3, 3);
    middle->addWidget(CamContainers);
    page->addLayout(middle, 1);
    page->addWidget(CamBottomPanel);

    adplay = new TFFPlayer(this);
    adplay->setObjectName(QStringLiteral("adplay"));
    adplay->AspectRatio = 1.2;
    connect(adplay, &TFFPlayer::OnFileOpen, this, &TshowcamFrm::adplayFileOpen);
    connect(adplay, &TFFPlayer::OnOpenFailed, this, &TshowcamFrm::adplayOpenFailed);

    resize(337, 307);
}

TshowcamFrm::~TshowcamFrm()
{
    // Sent whenever the window is destroyed, also when no request was made or the stream never
    // opened.
    if (m_sink)
        m_sink->SendDataLine(BuildClientLine(u"stpshowcm", {auserid}));
    camon = QStringLiteral("NO");
    // Stopped in the body, while PanelVideo still exists: the player was given that widget to draw
    // on, and the base class deletes the children only afterwards.
    adplay->Stop(true);
}

// These texts are chosen anew on each call, so a change of UiLanguage shows the next time a
// caption is set, not on the panel already up.
QString TshowcamFrm::RequestingText() { return Pick(u"Requesting View..", u"أنتظر الموافقة"); }
QString TshowcamFrm::LoadingText() { return Pick(u"Loading...", u"جاري التحميل"); }
QString TshowcamFrm::RejectedText() { return Pick(u"Request Rejected", u"تم رفض طلبك"); }
QString TshowcamFrm::ClosedText() { return Pick(u"Cam Closed", u"تم أغلاق الكاميرا"); }

void TshowcamFrm::SetRequestCaption(const QString& caption) { RequestPanel->setText(caption); }

void TshowcamFrm::doreqcamera()
{
    ShowRequesting();
    if (m_sink)
        m_sink->SendDataLine(BuildClientLine(u"reqview", {auserid}));
}

void TshowcamFrm::ShowRequesting()
{
    RequestPanel->setText(RequestingText());
    CloseBtn->setText(Pick(u"Close", u"الغاء"));
    // A renewed request ends the running stream, which would otherwise play on behind the panel.
    adplay->Stop(false);
    RequestPanel->show();
    RequestPanel->raise();
}

void TshowcamFrm::SetViewSize(int width, int height, double aspectRatio)
{
    // The ratio goes to both the player and the screen so that they agree. It roughly fits the
    // space left by the bars and margins: 337 x 307 leaves 337 - 6 = 331 by 307 - 28 - 34 - 6 =
    // 239, about 1.4. A change to the bar heights shifts these numbers for all three sizes.
    resize(width, height);
    adplay->AspectRatio = aspectRatio;
    PanelVideo->SetAspectRatio(aspectRatio);
}

void TshowcamFrm::showVideoRtmp()
{
    const QString url = CameraStreamUrl(CameraServer, aRtmpChannel);
    // The libraries are loaded at the first view, and a later call tries again if that failed. On
    // failure the method returns before it has touched the size or the panel.
    if (!adplay->AVLibLoaded() && !adplay->LoadAVLib(QCoreApplication::applicationDirPath() + QStringLiteral("/LibC")))
        return;
    // Each stream starts at the smallest size, whatever the user had chosen for the one before.
    SetViewSize(337, 307, 1.4);
    adplay->ReadTimeout = 6000;
    adplay->DisableAudio = true;
    PanelVideo->ClearPicture();
    // an address that is not an rtmp address with a plain stream name is
    // never opened: it ends as a stream that cannot be opened
    if (url.isEmpty() || !adplay->TryOpen(url, PanelVideo, false)) {
        adplayOpenFailed();
        return;
    }
    // StopShowView hides the screen, so it has to be shown again here. RequestPanel covers it
    // until adplayFileOpen hides the panel.
    PanelVideo->show();
}

void TshowcamFrm::adplayFileOpen() { RequestPanel->hide(); }

void TshowcamFrm::adplayOpenFailed()
{
    // The caption is not touched, so the panel returns with its last text; another one has to be
    // set through SetRequestCaption.
    RequestPanel->show();
    RequestPanel->raise();
    adplay->Stop(false);
}

void TshowcamFrm::StopShowView()
{
    // Unlike a failed open, this hides the picture too; the next successful showVideoRtmp brings
    // it back.
    PanelVideo->hide();
    RequestPanel->show();
    RequestPanel->raise();
    adplay->Stop(false);
}

void TshowcamFrm::x1btnClick() { SetViewSize(337, 307, 1.4); }
void TshowcamFrm::x2btnClick() { SetViewSize(437, 407, 1.3); }
void TshowcamFrm::x3btnClick() { SetViewSize(537, 507, 1.2); }
// Closing deletes the window through WA_DeleteOnClose, and the destructor then sends stpshowcm and
// stops the player.
void TshowcamFrm::CloseBtnClick() { close(); }
void TshowcamFrm::PclosebtnClick() { close(); }

void TshowcamFrm::closeEvent(QCloseEvent* event)
{
    event->accept();   // freed on close (WA_DeleteOnClose), which clears showcamFrm
}
