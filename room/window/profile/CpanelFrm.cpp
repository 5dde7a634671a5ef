#include "room/window/profile/CpanelFrm.h"

#include "room/core/Constant.h"
#include "room/core/TextRoutines.h"
#include "room/core/UiText.h"
#include "room/window/alerts/WarnFrm.h"
#include "room/window/pictures/PictureThreads.h"
#include "room/window/profile/ProfileRoomLink.h"
#include "room/window/profile/ProfileSeams.h"
#include "room/window/profile/ProfileWidgets.h"
#include "room/window/profile/core/PanelRules.h"
#include "room/window/profile/core/UploadAnswers.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/VistaPanel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kTop = 33;
constexpr int kBottom = 40;

// A one-line edit with a narrow coloured strip on its left.
QWidget *StripedEdit(QWidget *parent, const char *panel, const char *strip, const char *edit, QWidget **stripOut,
                     QLineEdit **editOut)
{
    auto *box = Named(new QWidget(parent), panel);
    auto *line = Named(new QWidget(box), strip);
    line->setFixedWidth(4);
    line->setAutoFillBackground(true);
    auto *ed = Named(new QLineEdit(box), edit);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(line);
    row->addWidget(ed, 1);
    *stripOut = line;
    *editOut = ed;
    return box;
}

} // namespace

TCpanelFrm::TCpanelFrm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CpanelFrm"));
    setWindowTitle(QStringLiteral("Varnesk"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(DesignSize);

    CPanel = Named(new TVistaPanel(this), "CPanel");
    CPanel->SetPanelStyle(TVistaPanel::TPanelStyle::Flat);

    const TTitleBar bar = BuildTitleBar(CPanel, "TopPnl");
    TopPnl = bar.Panel;
    Label1 = bar.Title;
    Pclosebtn = bar.Close;
    connect(Pclosebtn, &QToolButton::clicked, this, &TCpanelFrm::PclosebtnClick);

    Containers = Named(new QWidget(CPanel), "Containers");
    Containers->setAutoFillBackground(true);
    QPalette white = Containers->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, QColor(0x1b, 0x1b, 0x1b));
    Containers->setPalette(white);

    Label2 = PlainLabel(Containers, "Label2");
    DetailPnl = StripedEdit(Containers, "DetailPnl", "LineCol", "EdMsg", &LineCol, &EdMsg);
    Label3 = PlainLabel(Containers, "Label3");
    LoginStyle = Named(new QComboBox(Containers), "LoginStyle");
    Label4 = PlainLabel(Containers, "Label4");
    SecurePnl = StripedEdit(Containers, "SecurePnl", "Panel1", "EDSEC", &Panel1, &EDSEC);
    EDSEC->setEchoMode(QLineEdit::Password);
    ShowCodeChk = Named(new QCheckBox(Containers), "ShowCodeChk");
    connect(ShowCodeChk, &QCheckBox::clicked, this, &TCpanelFrm::ShowCodeChkClick);
    Label5 = PlainLabel(Containers, "Label5");
    ImgProfile = Named(new QLabel(Containers), "ImgProfile");
    ImgProfile->setFixedSize(90, 71);
    ImgProfile->setScaledContents(true);
    ImgProfile->setFrameShape(QFrame::Box);
    UploadImageBtn = CaptionButton(Containers, "UploadImageBtn", QStringLiteral("Ediregimglist/0"));
    connect(UploadImageBtn, &QToolButton::clicked, this, &TCpanelFrm::UploadImageBtnClick);

    auto *grid = new QGridLayout(Containers);
    grid->setContentsMargins(10, 8, 10, 6);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    grid->setColumnMinimumWidth(0, 100);
    grid->setColumnStretch(1, 1);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(DetailPnl, 0, 1, 1, 2);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(LoginStyle, 1, 1, 1, 2);
    grid->addWidget(Label4, 2, 0);
    grid->addWidget(SecurePnl, 2, 1, 1, 2);
    grid->addWidget(ShowCodeChk, 3, 1, 1, 2);
    grid->addWidget(Label5, 4, 0, Qt::AlignTop);
    grid->addWidget(ImgProfile, 4, 1, Qt::AlignLeft);
    grid->addWidget(UploadImageBtn, 4, 2, Qt::AlignLeft | Qt::AlignBottom);

    BottomPanel = Named(new TVistaPanel(CPanel), "BottomPanel");
    ChangeBtn = CaptionButton(BottomPanel, "ChangeBtn", QStringLiteral("Ediregimglist/1"));
    connect(ChangeBtn, &QToolButton::clicked, this, &TCpanelFrm::ChangeBtnClick);
    CloseBtn = CaptionButton(BottomPanel, "CloseBtn", QStringLiteral("Ediregimglist/2"));
    connect(CloseBtn, &QToolButton::clicked, this, &TCpanelFrm::CloseBtnClick);
    auto *bottom = new QHBoxLayout(BottomPanel);
    bottom->setContentsMargins(8, 6, 8, 6);
    bottom->addStretch(1);
    bottom->addWidget(ChangeBtn);
    bottom->addWidget(CloseBtn);
    bottom->addStretch(1);

    CentreOnScreen(this);
}

TCpanelFrm::~TCpanelFrm()
{
    if (CpanelFrm == this)
        CpanelFrm = nullptr;
}

void TCpanelFrm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width(), h = height();
    CPanel->setGeometry(0, 0, w, h);
    TopPnl->setGeometry(0, 0, w, kTop);
    Containers->setGeometry(1, kTop, w - 2, h - kTop - kBottom);
    BottomPanel->setGeometry(0, h - kBottom, w, kBottom);
}

void TCpanelFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TCpanelFrm::FormShow()
{
    using namespace Constant;
    EdMsg->setText(RoomDetails);
    if (!RoomImageUrl.isEmpty() && RoomImageUrl.contains(QLatin1String("http")))
        StartPictureDownload(RoomImageUrl);
    if (ProfileRoomLink) {
        if (const TVistaPanel *look = ProfileRoomLink->UsersMenuBottom())
            BottomPanel->CopyLook(*look);
        const QColor border = StyleColor(RoomBorderColor);
        BottomPanel->SetFrameColor(border);
        CPanel->SetFill(border);
        TopPnl->SetFill(border);
        for (QWidget *strip : {LineCol, Panel1}) {
            QPalette palette = strip->palette();
            palette.setColor(QPalette::Window, border);
            strip->setPalette(palette);
        }
        QPalette title = Label1->palette();
        title.setColor(QPalette::WindowText, StyleColor(RoomFontColor));
        Label1->setPalette(title);
    }
    ApplyLanguage();
}

void TCpanelFrm::ApplyLanguage()
{
    Label1->setText(Tr(u"Control Panel", u"لوحة التحكم"));
    Label2->setText(Tr(u"Room Detail", u"عنوان الغرفة"));
    Label3->setText(Tr(u"Login Icons", u"أيقونات الدخول"));
    Label4->setText(Tr(u"Security Code", u"كود الحماية"));
    Label5->setText(Tr(u"Room Image", u"صورة الغرفة"));
    ShowCodeChk->setText(Tr(u"Show Code", u"أظهار الكود"));
    UploadImageBtn->setText(Tr(u"Upload Image", u"رفع صورة"));
    CloseBtn->setText(Tr(u"Close", u"أغلاق"));
    ChangeBtn->setText(Tr(u"Change", u"تغير"));
    LoginStyle->clear();
    LoginStyle->addItem(Tr(u"NEW", u"أيقونات حديثه"));
    LoginStyle->addItem(Tr(u"OLD", u"أيقونات قديمة"));
    LoginStyle->setCurrentIndex(IconStyleEntry(Constant::IconStyle));
    EDSEC->setEchoMode(QLineEdit::Password);
    ShowCodeChk->setChecked(false);
    setLayoutDirection(English() ? Qt::LeftToRight : Qt::RightToLeft);
}

void TCpanelFrm::ShowCodeChkClick()
{
    EDSEC->setEchoMode(ShowCodeChk->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

void TCpanelFrm::ChangeBtnClick()
{
    const TPanelChange change =
        PanelChange(EDSEC->text(), EdMsg->text(), LoginStyle->currentIndex(), Constant::RoomImageUrl);
    if (change.NeedsCode) {
        ShowPlainMessageBox(this, WriteSecurityCodeText());
        return;
    }
    if (ProfileRoomLink)
        ProfileRoomLink->SendDataLine(change.Line);
    close();
}

void TCpanelFrm::CloseBtnClick() { close(); }

void TCpanelFrm::PclosebtnClick() { close(); }

void TCpanelFrm::UploadImageBtnClick()
{
    Constant::RoomSecurityCode = EDSEC->text();
    if (Constant::RoomSecurityCode.isEmpty()) {
        ShowPlainMessageBox(this, WriteSecurityCodeText());
        return;
    }
    const QString file = AskPictureFile(this);
    if (file.isEmpty())
        return;
    if (Constant::ImageUploadThread)
        Constant::ImageUploadThread->Terminate();
    // The upload belongs to the application: its address is kept also when
    // the panel has closed before the answer.
    QPointer<TCpanelFrm> panel(this);
    StartImageUpload(
        QStringLiteral("UPLOADROOMIMAGE"), Constant::RoomImageUploadUrl(), file, QCoreApplication::instance(),
        [panel](TUPLOADTHR *, QString &target, QString &answer) { RoomPictureUploaded(panel, target, answer); },
        QStringLiteral("ROOM"));
}

void RoomPictureUploaded(const QPointer<TCpanelFrm> &panel, const QString &target, const QString &answer)
{
    if (panel) {
        panel->PictureUploaded(target, answer);
        return;
    }
    const QString text = TrimBlanks(answer);
    if (target == u"UPLOADROOMIMAGE" && ReadUploadAnswer(text) == TUploadAnswer::Address)
        Constant::RoomImageUrl = text;
}

void TCpanelFrm::PictureUploaded(const QString &target, const QString &answer)
{
    if (target != u"UPLOADROOMIMAGE")
        return;
    const QString text = TrimBlanks(answer);
    const TUploadAnswer kind = ReadUploadAnswer(text);
    if (kind == TUploadAnswer::Address) {
        StartPictureDownload(text);
        Constant::RoomImageUrl = text;
        return;
    }
    const QString message = UploadAnswerMessage(kind, TUploadKind::Room);
    if (!message.isEmpty())
        ShowWarnBox(false, message, QString(), QString(), TWarnFrm::Warn);
}

void TCpanelFrm::StartPictureDownload(const QString &url)
{
    StartImageDownload(QStringLiteral("0"), PictureCacheFolder(), url, QStringLiteral("RoomImage"), this,
                       [this](TProfileImageDownload *, QString &, QString &file, const QString &target) {
                           PictureDownloaded(target, file);
                       });
}

void TCpanelFrm::PictureDownloaded(const QString &target, const QString &fileName)
{
    if (target == u"RoomImage")
        ShowPictureFile(ImgProfile, fileName);
}

void TCpanelFrm::ShowWarnBox(bool aCloseApp, const QString &message, const QString &actionBy, const QString &actionType,
                             int icon)
{
    ::ShowWarnBox(aCloseApp, message, actionBy, actionType, icon);
}

void TCpanelFrm::closeEvent(QCloseEvent *event)
{
    if (CpanelFrm == this)
        CpanelFrm = nullptr;
    QWidget::closeEvent(event);
}
