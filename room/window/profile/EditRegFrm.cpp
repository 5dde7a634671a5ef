#include "room/window/profile/EditRegFrm.h"

#include "room/core/ColorText.h"
#include "room/core/Constant.h"
#include "room/core/TextRoutines.h"
#include "room/core/UiText.h"
#include "room/window/alerts/WarnFrm.h"
#include "room/window/pictures/PictureThreads.h"
#include "room/window/profile/ProfileSeams.h"
#include "room/window/profile/ProfileWidgets.h"
#include "room/window/profile/core/ProfileRules.h"
#include "room/window/profile/core/UploadAnswers.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/VistaProBar.h"
#include "room/window/theme/WindowDrag.h"
#include "shared/Base64.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QFrame *ColourPanel(QWidget *parent, const char *name)
{
    auto *panel = Named(new QFrame(parent), name);
    panel->setFrameShape(QFrame::Box);
    panel->setFixedSize(36, 20);
    panel->setAutoFillBackground(true);
    panel->setCursor(Qt::PointingHandCursor);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::black);
    panel->setPalette(palette);
    return panel;
}

} // namespace

TEditRegFrm::TEditRegFrm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EditRegFrm"));
    lblexpire = PlainLabel(this, "lblexpire");
    QPalette red = lblexpire->palette();
    red.setColor(QPalette::WindowText, QColor(0xd0, 0x10, 0x10));
    lblexpire->setPalette(red);
    lblexpire->setAlignment(Qt::AlignCenter);

    // Picture, upload, colours, flash and background list side by side.
    ImgProfile = Named(new QLabel(this), "ImgProfile");
    ImgProfile->setFixedSize(185, 153);
    ImgProfile->setScaledContents(true);
    ImgProfile->setFrameShape(QFrame::Box);
    lblProfileImage = PlainLabel(this, "lblProfileImage");
    UploadImageBtn = CaptionButton(this, "UploadImageBtn", QStringLiteral("Ediregimglist/0"));
    connect(UploadImageBtn, &QToolButton::clicked, this, &TEditRegFrm::UploadImageBtnClick);
    Label11 = PlainLabel(this, "Label11");
    pnlcolor = ColourPanel(this, "pnlcolor");
    new TDragHandle(pnlcolor, [this] { pnlcolorClick(); });
    Label12 = PlainLabel(this, "Label12");
    UserColorPnl = ColourPanel(this, "UserColorPnl");
    new TDragHandle(UserColorPnl, [this] { UserColorPnlClick(); });
    FlashChk = Named(new QCheckBox(this), "FlashChk");
    connect(FlashChk, &QCheckBox::clicked, this, &TEditRegFrm::FlashChkClick);
    lblnamebg = PlainLabel(this, "lblnamebg");
    lblnamebg->setWordWrap(true);
    namebglist = Named(new QComboBox(this), "namebglist");
    // Only the user's choice is written; filling the list writes nothing.
    connect(namebglist, &QComboBox::activated, this, &TEditRegFrm::namebglistChange);

    auto *side = new QGridLayout;
    side->setSpacing(4);
    side->addWidget(lblProfileImage, 0, 0, 1, 2);
    side->addWidget(UploadImageBtn, 1, 0, 1, 2, Qt::AlignLeft);
    side->addWidget(Label11, 2, 0);
    side->addWidget(pnlcolor, 2, 1);
    side->addWidget(Label12, 3, 0);
    side->addWidget(UserColorPnl, 3, 1);
    side->addWidget(FlashChk, 4, 0, 1, 2);
    side->addWidget(lblnamebg, 5, 0, 1, 2);
    side->addWidget(namebglist, 6, 0, 1, 2);
    side->setRowStretch(7, 1);
    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(ImgProfile, 0, Qt::AlignTop);
    top->addLayout(side, 1);

    auto *edits = new QGridLayout;
    edits->setHorizontalSpacing(8);
    edits->setVerticalSpacing(3);
    edits->setColumnStretch(1, 1);
    const struct {
        QLabel **label;
        const char *labelName;
        QLineEdit **edit;
        const char *editName;
        QString *value;
    } rows[] = {
        {&lblRealName, "lblRealName", &EdRealName, "EdRealName", &Constant::RegRealName},
        {&lblGender, "lblGender", &Edgender, "Edgender", &Constant::RegGender},
        {&lblBirthday, "lblBirthday", &Edbirthday, "Edbirthday", &Constant::RegBirthday},
        {&lblBirthPlace, "lblBirthPlace", &EdBirthPlace, "EdBirthPlace", &Constant::RegBirthPlace},
        {&lblLivesIn, "lblLivesIn", &Edlivsin, "Edlivsin", &Constant::RegLivesIn},
        {&lblRelation, "lblRelation", &Edrelation, "Edrelation", &Constant::RegRelation},
        {&lblWork, "lblWork", &EdWork, "EdWork", &Constant::RegWork},
        {&lblTitle, "lblTitle", &EdTitle, "EdTitle", &Constant::RegTitle},
    };
    int row = 0;
    for (const auto &r : rows) {
        *r.label = PlainLabel(this, r.labelName);
        *r.edit = Named(new QLineEdit(this), r.editName);
        QString *value = r.value;
        // EdRealNameChange .. EdTitleChange.
        connect(*r.edit, &QLineEdit::textChanged, this, [value](const QString &text) { *value = text; });
        edits->addWidget(*r.label, row, 0);
        edits->addWidget(*r.edit, row, 1);
        ++row;
    }
    lblAbout = PlainLabel(this, "lblAbout");
    EdAbout = Named(new QPlainTextEdit(this), "EdAbout");
    EdAbout->setTabChangesFocus(true);
    connect(EdAbout, &QPlainTextEdit::textChanged, this, &TEditRegFrm::EdAboutChange);

    uploadproge = Named(new TVistaProBar(this), "uploadproge");
    uploadproge->setFixedHeight(4);
    uploadproge->setTextVisible(false);
    uploadproge->setRange(0, 20);
    uploadproge->hide();
    Tmrupload = Named(new QTimer(this), "Tmrupload");
    Tmrupload->setInterval(UploadInterval);
    connect(Tmrupload, &QTimer::timeout, this, &TEditRegFrm::TmruploadTimer);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(10, 4, 10, 0);
    page->setSpacing(4);
    page->addWidget(lblexpire);
    page->addLayout(top);
    page->addLayout(edits);
    page->addWidget(lblAbout);
    page->addWidget(EdAbout, 1);
    page->addWidget(uploadproge);
}

TEditRegFrm::~TEditRegFrm()
{
    if (EditRegFrm == this)
        EditRegFrm = nullptr;
}

void TEditRegFrm::FormShow()
{
    using namespace Constant;
    const QString picture = DecodeBase64(RegProfileImage);
    if (!picture.isEmpty() && picture.contains(QLatin1String("http")))
        StartPictureDownload(picture);
    const TRegShape shape = RegShape(RegType);
    for (QWidget *prime :
         {static_cast<QWidget *>(Label11), static_cast<QWidget *>(Label12), static_cast<QWidget *>(pnlcolor),
          static_cast<QWidget *>(UserColorPnl), static_cast<QWidget *>(FlashChk)})
        prime->setVisible(shape.PrimeControls);
    RegAbout = AboutForEdit(RegAbout);
    EdRealName->setText(RegRealName);
    Edgender->setText(RegGender);
    EdBirthPlace->setText(RegBirthPlace);
    Edlivsin->setText(RegLivesIn);
    Edbirthday->setText(RegBirthday);
    Edrelation->setText(RegRelation);
    EdWork->setText(RegWork);
    EdTitle->setText(RegTitle);
    {
        // The memo takes the session's text without writing it back.
        const QSignalBlocker quiet(EdAbout);
        EdAbout->setPlainText(RegAbout);
    }
    if (RegNameBgColor.size() == 6)
        PaintPanel(pnlcolor, RegNameBgColor);
    if (RegUserColor.size() == 6)
        PaintPanel(UserColorPnl, RegUserColor);
    FlashChk->setChecked(RegBlink == u"YES");

    lblRealName->setText(Tr(u"RealName", u"الأسم الحقيقي"));
    lblGender->setText(Tr(u"Gender", u"الجنس"));
    lblBirthday->setText(Tr(u"BirthDay", u"تاريخ الميلاد"));
    lblBirthPlace->setText(Tr(u"BirthPlace", u"مكان الميلاد"));
    lblLivesIn->setText(Tr(u"Lives In", u"يعيش في"));
    lblRelation->setText(Tr(u"Relation", u"الحالة الأجتماعية"));
    lblWork->setText(Tr(u"Work", u"العمل"));
    lblTitle->setText(Tr(u"Mood", u"الحالة"));
    lblAbout->setText(Tr(u"About", u"نبذة عني"));
    lblProfileImage->setText(Tr(u"Profile Image", u"صورة الملف"));
    Label11->setText(Tr(u"Change Bg Color", u"لون الخلفية"));
    Label12->setText(Tr(u"Name Color", u"لون الأسم"));
    UploadImageBtn->setText(Tr(u"Upload Profile Image", u"رفع صورة الملف"));
    FlashChk->setText(Tr(u"Flash My Nick", u"وميض أسمي"));
    lblexpire->setText(Tr(u"Expire : ", u"ينتهي : ") + RegExpiry);
    lblnamebg->setText(Tr(u"Choose Background image to your Name", u"أختر صورة خلفية لأسمك"));

    namebglist->clear();
    namebglist->setEnabled(false);
    namebglist->addItems(shape.BgEntries);
    namebglist->setCurrentIndex(-1);
    if (shape.BgEnabled) {
        namebglist->setEnabled(true);
        namebglist->setCurrentIndex(BgSelection(shape.BgEntries, RegNameBgImage));
    }
    setLayoutDirection(English() ? Qt::LeftToRight : Qt::RightToLeft);
}

void TEditRegFrm::PaintPanel(QFrame *panel, const QString &hex)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, StyleColor(hex));
    panel->setPalette(palette);
}

void TEditRegFrm::EdAboutChange() { Constant::RegAbout = EdAbout->toPlainText(); }

void TEditRegFrm::namebglistChange() { Constant::RegNameBgImage = namebglist->currentText(); }

void TEditRegFrm::AskColour(QFrame *panel, QString &value)
{
    const QColor colour = AskProfileColour(this, panel->palette().color(QPalette::Window));
    if (!colour.isValid())
        return;
    value = ColorToHex(colour);
    PaintPanel(panel, value);
}

void TEditRegFrm::pnlcolorClick() { AskColour(pnlcolor, Constant::RegNameBgColor); }

void TEditRegFrm::UserColorPnlClick() { AskColour(UserColorPnl, Constant::RegUserColor); }

void TEditRegFrm::FlashChkClick()
{
    Constant::RegBlink = FlashChk->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO");
}

void TEditRegFrm::UploadImageBtnClick()
{
    const QString file = AskPictureFile(this);
    if (file.isEmpty())
        return;
    if (Constant::ImageUploadThread)
        Constant::ImageUploadThread->Terminate();
    Tmrupload->start();
    uploadproge->show();
    // The upload belongs to the application: its address is kept also when
    // the page has closed before the answer.
    QPointer<TEditRegFrm> page(this);
    StartImageUpload(
        QStringLiteral("UploadProfileImage"), Constant::ProfileImageUploadUrl(), file, QCoreApplication::instance(),
        [page](TUPLOADTHR *, QString &target, QString &answer) { ProfilePictureUploaded(page, target, answer); },
        QStringLiteral("PROF"));
}

void ProfilePictureUploaded(const QPointer<TEditRegFrm> &page, const QString &target, const QString &answer)
{
    if (page) {
        page->PictureUploaded(target, answer);
        return;
    }
    const QString text = TrimBlanks(answer);
    if (target == u"UploadProfileImage" && ReadUploadAnswer(text) == TUploadAnswer::Address)
        Constant::RegProfileImage = EncodeBase64(text);
}

void TEditRegFrm::TmruploadTimer()
{
    const int next = uploadproge->value() + 1;
    uploadproge->setValue(next > uploadproge->maximum() ? 0 : next);
}

void TEditRegFrm::PictureUploaded(const QString &target, const QString &answer)
{
    Tmrupload->stop();
    uploadproge->hide();
    if (target != u"UploadProfileImage")
        return;
    const QString text = TrimBlanks(answer);
    const TUploadAnswer kind = ReadUploadAnswer(text);
    if (kind == TUploadAnswer::Address) {
        StartPictureDownload(text);
        Constant::RegProfileImage = EncodeBase64(text);
        return;
    }
    const QString message = UploadAnswerMessage(kind, TUploadKind::Profile);
    if (!message.isEmpty())
        ShowWarnBox(false, message, QString(), QString(), TWarnFrm::Warn);
}

void TEditRegFrm::StartPictureDownload(const QString &url)
{
    StartImageDownload(QStringLiteral("0"), PictureCacheFolder(), url, QStringLiteral("ProfileImage"), this,
                       [this](TProfileImageDownload *, QString &, QString &file, const QString &target) {
                           PictureDownloaded(target, file);
                       });
}

void TEditRegFrm::PictureDownloaded(const QString &target, const QString &fileName)
{
    if (target == u"ProfileImage")
        ShowPictureFile(ImgProfile, fileName);
}

void TEditRegFrm::ShowWarnBox(bool aCloseApp, const QString &message, const QString &actionBy,
                              const QString &actionType, int icon)
{
    ::ShowWarnBox(aCloseApp, message, actionBy, actionType, icon);
}
