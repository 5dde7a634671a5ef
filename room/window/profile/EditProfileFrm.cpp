#include "room/window/profile/EditProfileFrm.h"

#include "room/core/Constant.h"
#include "room/core/UiText.h"
#include "room/ui/IconSets.h"
#include "room/window/profile/ChangeRegPassFrm.h"
#include "room/window/profile/EditRegFrm.h"
#include "room/window/profile/ProfileRoomLink.h"
#include "room/window/profile/ProfileSeams.h"
#include "room/window/profile/ProfileWidgets.h"
#include "room/window/profile/StatusForm.h"
#include "room/window/profile/core/PasswordChange.h"
#include "room/window/profile/core/ProfileRules.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/RoomTabBar.h"
#include "room/window/theme/VistaPanel.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kTop = 33;
constexpr int kTabs = 32;
constexpr int kBottom = 40;

template <typename T> void DeletePage(QPointer<T> &page)
{
    if (T *open = page.data()) {
        page = nullptr;
        delete open;
    }
}

} // namespace

TEditProfileFrm::TEditProfileFrm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EditProfileFrm"));
    setWindowTitle(QStringLiteral("Varnesk"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);

    Prflbg = Named(new TVistaPanel(this), "Prflbg");
    Prflbg->SetPanelStyle(TVistaPanel::TPanelStyle::Flat);
    const TTitleBar bar = BuildTitleBar(Prflbg, "PrflPnlTop");
    PrflPnlTop = bar.Panel;
    PrflPnlTop->SetPanelStyle(TVistaPanel::TPanelStyle::Flat);
    Label1 = bar.Title;
    Pclosebtn = bar.Close;
    connect(Pclosebtn, &QToolButton::clicked, this, &TEditProfileFrm::PclosebtnClick);

    MainProfileContainer = Named(new QWidget(Prflbg), "MainProfileContainer");
    MainProfileContainer->setAutoFillBackground(true);
    QPalette white = MainProfileContainer->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, QColor(0x1b, 0x1b, 0x1b));
    MainProfileContainer->setPalette(white);
    ProfileTabs = Named(new TRoomTabBar(MainProfileContainer), "ProfileTabs");
    ProfileTabs->setFixedHeight(kTabs);
    ProfileTabs->setIconSize(QSize(24, 24));
    ProfileTabs->setExpanding(false);
    const int pictures[] = {0, 3, 1};
    for (int picture : pictures)
        ProfileTabs->addTab(QIcon(RoomPicture(QStringLiteral("PrflImageList/%1").arg(picture), QSize(24, 24))),
                            QString());
    MainPage = Named(new QWidget(MainProfileContainer), "MainPage");
    auto *pageLayout = new QVBoxLayout(MainPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QVBoxLayout(MainProfileContainer);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    content->addWidget(ProfileTabs);
    content->addWidget(MainPage, 1);
    connect(ProfileTabs, &QTabBar::currentChanged, this, &TEditProfileFrm::ProfileTabsTabSelected);

    ProfileBottomPanel = Named(new TVistaPanel(Prflbg), "ProfileBottomPanel");
    okbtn = CaptionButton(ProfileBottomPanel, "okbtn");
    connect(okbtn, &QToolButton::clicked, this, &TEditProfileFrm::okbtnClick);
    CloseProfile = CaptionButton(ProfileBottomPanel, "CloseProfile");
    connect(CloseProfile, &QToolButton::clicked, this, &TEditProfileFrm::CloseProfileClick);
    auto *bottom = new QHBoxLayout(ProfileBottomPanel);
    bottom->setContentsMargins(8, 6, 8, 6);
    bottom->addStretch(1);
    bottom->addWidget(okbtn);
    bottom->addWidget(CloseProfile);
    bottom->addStretch(1);

    resize(StatusSize);
}

TEditProfileFrm::~TEditProfileFrm()
{
    ClosePages(); // FormDestroy
    if (EditProfileFrm == this)
        EditProfileFrm = nullptr;
}

void TEditProfileFrm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width(), h = height();
    Prflbg->setGeometry(0, 0, w, h);
    PrflPnlTop->setGeometry(0, 0, w, kTop);
    MainProfileContainer->setGeometry(1, kTop, w - 2, h - kTop - kBottom);
    ProfileBottomPanel->setGeometry(0, h - kBottom, w, kBottom);
}

void TEditProfileFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TEditProfileFrm::FormShow()
{
    using namespace Constant;
    const QColor frame = StyleColor(RoomFrameColor);
    ProfileTabs->SetTabColors(frame, frame);
    ProfileTabs->SetModifiedColor(frame);
    ProfileTabs->SetBorderColor(frame);
    ProfileTabs->SetTabFaces(Qt::white, frame, Qt::white, Qt::white);
    ProfileTabs->SetFontColors(StyleColor(RoomFontColor), Qt::black);
    ProfileTabs->setVisible(RegShape(RegType).Registered);
    ProfileTabs->setTabText(0, Tr(u"General", u"عام"));
    ProfileTabs->setTabText(1, Tr(u"Manage Profile", u"تعديل الملف"));
    ProfileTabs->setTabText(2, Tr(u"Change Password", u"تغير كلمة المرور"));
    okbtn->setText(Tr(u"OK", u"تغير"));
    CloseProfile->setText(Tr(u"Close", u"ألغاء"));
    setLayoutDirection(English() ? Qt::LeftToRight : Qt::RightToLeft);
    // The General page, also when its tab is chosen already.
    if (ProfileTabs->currentIndex() != 0) {
        const QSignalBlocker quiet(ProfileTabs);
        ProfileTabs->setCurrentIndex(0);
    }
    ClosePages();
    ShowStatusPage();
    CentreOnScreen(this);
}

void TEditProfileFrm::PlacePage(QWidget *page, QSize size)
{
    MainPage->layout()->addWidget(page);
    setFixedSize(size);
    page->show();
}

void TEditProfileFrm::ShowStatusPage()
{
    if (!statusForm)
        statusForm = new TstatusForm(MainPage);
    PlacePage(statusForm, StatusSize);
    statusForm->FormShow();
    TargetPage = QStringLiteral("Status");
}

void TEditProfileFrm::ShowEditRegPage()
{
    if (!EditRegFrm)
        EditRegFrm = new TEditRegFrm(MainPage);
    PlacePage(EditRegFrm, EditRegSize);
    EditRegFrm->FormShow();
    TargetPage = QStringLiteral("EditPrfl");
}

void TEditProfileFrm::ShowChangePassPage()
{
    if (!ChangeRegPassFrm)
        ChangeRegPassFrm = new TChangeRegPassFrm(MainPage);
    PlacePage(ChangeRegPassFrm, ChangePassSize);
    ChangeRegPassFrm->FormShow();
    TargetPage = QStringLiteral("EditPass");
}

void TEditProfileFrm::ClosePages()
{
    DeletePage(statusForm);
    DeletePage(EditRegFrm);
    DeletePage(ChangeRegPassFrm);
}

void TEditProfileFrm::ProfileTabsTabSelected(int index)
{
    ClosePages();
    switch (index) {
    case 0: ShowStatusPage(); break;
    case 1: ShowEditRegPage(); break;
    case 2: ShowChangePassPage(); break;
    default: break;
    }
}

void TEditProfileFrm::SendStatus()
{
    if (!ProfileRoomLink)
        return;
    if (IconIndex(Constant::MyIcon) >= 0)
        ProfileRoomLink->ShowOwnIcon();
    ProfileRoomLink->SetPrivateBlockButton(Constant::BlockPrivate == u"YES");
    ProfileRoomLink->SendDataLine(StatusLine());
}

void TEditProfileFrm::SendProfile()
{
    const QString line = CleanedProfileLine();
    if (ProfileRoomLink)
        ProfileRoomLink->SendDataLine(line);
}

bool TEditProfileFrm::SendPasswordChange()
{
    using namespace Constant;
    const TPassCheck check =
        CheckRegPasswordChange(ChangeRegCurrentPass, ChangeRegNewPass, ChangeRegPassCode, RegPassword);
    if (check != TPassCheck::Ok) {
        ShowPlainMessageBox(this, PassCheckMessage(check));
        return false;
    }
    if (ProfileRoomLink) {
        // A line dropped while disconnected changes no password.
        const bool sent = TcpConnected.load() != 0;
        ProfileRoomLink->SendDataLine(PasswordChangeLine(ChangeRegCurrentPass, ChangeRegNewPass, ChangeRegPassCode));
        if (sent)
            PasswordChangeSent(ChangeRegNewPass);
    }
    WipeChangeRegTexts();
    return true;
}

void TEditProfileFrm::okbtnClick()
{
    if (TargetPage == u"Status")
        SendStatus();
    else if (TargetPage == u"EditPrfl")
        SendProfile();
    else if (TargetPage == u"EditPass" && !SendPasswordChange())
        return;
    close();
}

void TEditProfileFrm::CloseProfileClick() { close(); }

void TEditProfileFrm::PclosebtnClick() { close(); }

void TEditProfileFrm::closeEvent(QCloseEvent *event)
{
    if (EditProfileFrm == this)
        EditProfileFrm = nullptr;
    ClosePages();
    WipeChangeRegTexts();
    QWidget::closeEvent(event);
}
