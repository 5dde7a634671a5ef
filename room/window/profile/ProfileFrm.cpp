#include "room/window/profile/ProfileFrm.h"

#include "room/core/UiText.h"
#include "room/ui/IconSets.h"
#include "room/window/pictures/PictureThreads.h"
#include "room/window/profile/ProfileWidgets.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"
#include "room/window/theme/VistaProBar.h"

#include <QCloseEvent>
#include <QGraphicsBlurEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kTop = 33;
constexpr int kBottom = 40;
constexpr int kPicturePanel = 166;
constexpr int kCounterStrip = 52;

QLabel *CounterNumber(QWidget *parent, const char *name)
{
    QLabel *label = PlainLabel(parent, name, QStringLiteral("0"));
    QFont font = label->font();
    font.setPixelSize(16);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TProfileFrm::TProfileFrm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProfileFrm"));
    setWindowTitle(QStringLiteral("Varnesk"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(DesignSize);

    Prflbg = Named(new TVistaPanel(this), "Prflbg");
    Prflbg->SetPanelStyle(TVistaPanel::TPanelStyle::Flat);
    const TTitleBar bar = BuildTitleBar(Prflbg, "PrflPnlTop");
    PrflPnlTop = bar.Panel;
    PrflPnlTop->SetPanelStyle(TVistaPanel::TPanelStyle::Flat);
    Label1 = bar.Title;
    Pclosebtn = bar.Close;
    connect(Pclosebtn, &QToolButton::clicked, this, &TProfileFrm::PclosebtnClick);

    MainProfileContainer = Named(new QWidget(Prflbg), "MainProfileContainer");
    MainProfileContainer->setAutoFillBackground(true);
    QPalette white = MainProfileContainer->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, QColor(0x1b, 0x1b, 0x1b));
    MainProfileContainer->setPalette(white);

    // The picture twice: blurred over the whole panel, sharp in a frame.
    imageProfilePnl = Named(new QWidget(MainProfileContainer), "imageProfilePnl");
    imageProfilePnl->setFixedHeight(kPicturePanel);
    imageProfilePnl->setAutoFillBackground(true);
    QPalette dark = imageProfilePnl->palette();
    dark.setColor(QPalette::Window, QColor(0x50, 0x50, 0x50));
    imageProfilePnl->setPalette(dark);
    BlurProfileIMG = Named(new QLabel(imageProfilePnl), "BlurProfileIMG");
    BlurProfileIMG->setScaledContents(true);
    auto *blur = new QGraphicsBlurEffect(BlurProfileIMG);
    blur->setBlurRadius(12);
    BlurProfileIMG->setGraphicsEffect(blur);
    PrflImgContain = Named(new QWidget(imageProfilePnl), "PrflImgContain");
    PrflImgContain->setAutoFillBackground(true);
    PrflImgContain->setPalette(white);
    ProfileImg = Named(new QLabel(PrflImgContain), "ProfileImg");
    ProfileImg->setScaledContents(true);
    ProfileImg->setGeometry(3, 3, 139, 129);
    PrflImgContain->resize(145, 135);
    lblProfileName = PlainLabel(imageProfilePnl, "lblProfileName");
    lblProfileName->setAlignment(Qt::AlignCenter);
    lblProfileName->setAutoFillBackground(true);
    QPalette nameBar = lblProfileName->palette();
    nameBar.setColor(QPalette::Window, QColor(0, 0, 0, 120));
    nameBar.setColor(QPalette::WindowText, Qt::white);
    lblProfileName->setPalette(nameBar);
    QFont nameFont = lblProfileName->font();
    nameFont.setBold(true);
    nameFont.setPixelSize(14);
    lblProfileName->setFont(nameFont);

    // The counters over the strip picture.
    CounterStrip = Named(new QLabel(MainProfileContainer), "IMGCOUNTER");
    CounterStrip->setFixedHeight(kCounterStrip);
    CounterStrip->setScaledContents(true);
    CounterStrip->setPixmap(RoomPicture(QStringLiteral("IMGCOUNTER"), QSize(441, kCounterStrip)));
    auto *counters = new QGridLayout(CounterStrip);
    counters->setContentsMargins(4, 2, 4, 2);
    counters->setVerticalSpacing(0);
    VCount = CounterNumber(CounterStrip, "VCount");
    ACount = CounterNumber(CounterStrip, "ACount");
    TCount = CounterNumber(CounterStrip, "TCount");
    BCount = CounterNumber(CounterStrip, "BCount");
    lblVisits = PlainLabel(CounterStrip, "lblVisits");
    lblAvailable = PlainLabel(CounterStrip, "lblAvailable");
    lblTalkTime = PlainLabel(CounterStrip, "lblTalkTime");
    lblBans = PlainLabel(CounterStrip, "lblBans");
    const QList<QLabel *> numbers{VCount, ACount, TCount, BCount};
    const QList<QLabel *> captions{lblVisits, lblAvailable, lblTalkTime, lblBans};
    for (int i = 0; i < 4; ++i) {
        captions[i]->setAlignment(Qt::AlignCenter);
        counters->addWidget(numbers[i], 0, i);
        counters->addWidget(captions[i], 1, i);
    }

    auto *rows = new QGridLayout;
    rows->setContentsMargins(14, 6, 14, 0);
    rows->setHorizontalSpacing(12);
    rows->setVerticalSpacing(3);
    rows->setColumnStretch(1, 1);
    const struct {
        QLabel **caption;
        const char *captionName;
        QLabel **value;
        const char *valueName;
    } pairs[] = {
        {&lblRealName, "lblRealName", &lblRealnamedata, "lblRealnamedata"},
        {&lblGender, "lblGender", &GenderData, "GenderData"},
        {&Birthdatelbl, "Birthdatelbl", &BirthdateData, "BirthdateData"},
        {&lblBirthplace, "lblBirthplace", &BirthPlaceData, "BirthPlaceData"},
        {&lblLivesin, "lblLivesin", &livesinData, "livesinData"},
        {&lblRelation, "lblRelation", &Relationdata, "Relationdata"},
        {&lblword, "lblword", &Workdata, "Workdata"},
    };
    int row = 0;
    for (const auto &pair : pairs) {
        *pair.caption = PlainLabel(MainProfileContainer, pair.captionName);
        QFont bold = (*pair.caption)->font();
        bold.setBold(true);
        (*pair.caption)->setFont(bold);
        *pair.value = PlainLabel(MainProfileContainer, pair.valueName, QStringLiteral("-"));
        rows->addWidget(*pair.caption, row, 0);
        rows->addWidget(*pair.value, row, 1);
        ++row;
    }
    AboutMemo = Named(new QPlainTextEdit(MainProfileContainer), "AboutMemo");
    AboutMemo->setReadOnly(true);
    AboutMemo->setFrameShape(QFrame::NoFrame);

    auto *content = new QVBoxLayout(MainProfileContainer);
    content->setContentsMargins(0, 0, 0, 4);
    content->setSpacing(0);
    content->addWidget(imageProfilePnl);
    content->addWidget(CounterStrip);
    content->addLayout(rows);
    auto *about = new QHBoxLayout;
    about->setContentsMargins(12, 6, 12, 0);
    about->addWidget(AboutMemo);
    content->addLayout(about, 1);

    LoadingPanel = Named(new QWidget(Prflbg), "LoadingPanel");
    LoadingPanel->setAutoFillBackground(true);
    LoadingPanel->setPalette(white);
    LoadingCaption = PlainLabel(LoadingPanel, "LoadingCaption");
    LoadingCaption->setAlignment(Qt::AlignCenter);
    QFont loadingFont = LoadingCaption->font();
    loadingFont.setPixelSize(16);
    loadingFont.setBold(true);
    LoadingCaption->setFont(loadingFont);
    auto *progress = Named(new TVistaProBar(LoadingPanel), "loadingprog");
    progress->SetBarColor(QColor(0x2b, 0x7c, 0xd3));
    loadingprog = progress;
    loadingprog->setRange(0, 20);
    loadingprog->setTextVisible(false);
    loadingprog->setFixedSize(220, 14);
    auto *loading = new QVBoxLayout(LoadingPanel);
    loading->addStretch(1);
    loading->addWidget(LoadingCaption);
    loading->addWidget(loadingprog, 0, Qt::AlignHCenter);
    loading->addStretch(2);

    ProfileBottomPanel = Named(new TVistaPanel(Prflbg), "ProfileBottomPanel");
    CloseProfile = CaptionButton(ProfileBottomPanel, "CloseProfile");
    connect(CloseProfile, &QToolButton::clicked, this, &TProfileFrm::CloseProfileClick);
    auto *bottom = new QHBoxLayout(ProfileBottomPanel);
    bottom->setContentsMargins(8, 6, 8, 6);
    bottom->addStretch(1);
    bottom->addWidget(CloseProfile);
    bottom->addStretch(1);

    loadingtmr = Named(new QTimer(this), "loadingtmr");
    loadingtmr->setInterval(LoadingInterval);
    connect(loadingtmr, &QTimer::timeout, this, &TProfileFrm::loadingtmrTimer);

    CentreOnScreen(this);
}

TProfileFrm::~TProfileFrm()
{
    if (ProfileFrm == this)
        ProfileFrm = nullptr;
}

void TProfileFrm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width(), h = height();
    Prflbg->setGeometry(0, 0, w, h);
    PrflPnlTop->setGeometry(0, 0, w, kTop);
    const QRect content(1, kTop, w - 2, h - kTop - kBottom);
    MainProfileContainer->setGeometry(content);
    LoadingPanel->setGeometry(content);
    ProfileBottomPanel->setGeometry(0, h - kBottom, w, kBottom);
    BlurProfileIMG->setGeometry(0, 0, content.width(), kPicturePanel);
    PrflImgContain->move((content.width() - PrflImgContain->width()) / 2, 6);
    lblProfileName->setGeometry(0, kPicturePanel - 24, content.width(), 24);
    lblProfileName->raise();
}

void TProfileFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TProfileFrm::ApplyLanguage()
{
    LoadingCaption->setText(Tr(u"Loading", u"جاري التحميل"));
    lblVisits->setText(Tr(u"Visits", u"الزيارات"));
    lblAvailable->setText(Tr(u"Available", u"التواجد"));
    lblTalkTime->setText(Tr(u"Talk Time", u"وقت التحدث"));
    lblBans->setText(Tr(u"Bans", u"الحظر"));
    lblRealName->setText(Tr(u"Real Name", u"الأسم الحقيقي"));
    lblGender->setText(Tr(u"Gender", u"الجنس"));
    Birthdatelbl->setText(Tr(u"BirthDate", u"تاريخ الميلاد"));
    lblBirthplace->setText(Tr(u"BirthPlace", u"مكان الميلاد"));
    lblLivesin->setText(Tr(u"Lives in", u"يعيش في"));
    lblRelation->setText(Tr(u"RelationShip", u"الحالة الأجتماعية"));
    lblword->setText(Tr(u"Work", u"العمل"));
    Label1->setText(Tr(u"User Profile", u"الملف الشخصي"));
    CloseProfile->setText(Tr(u"Close", u"أغلاق"));
    setLayoutDirection(English() ? Qt::LeftToRight : Qt::RightToLeft);
}

void TProfileFrm::FormShow()
{
    ApplyLanguage();
    // A card opened again for another user forgets the one before.
    if (m_download)
        m_download->Terminate();
    for (QLabel *value :
         {lblRealnamedata, GenderData, BirthdateData, BirthPlaceData, livesinData, Relationdata, Workdata})
        value->setText(QStringLiteral("-"));
    for (QLabel *count : {VCount, ACount, TCount, BCount})
        count->setText(QStringLiteral("0"));
    AboutMemo->clear();
    ProfileImg->clear();
    BlurProfileIMG->clear();
    LoadingPanel->show();
    LoadingPanel->raise();
    loadingprog->setValue(0);
    loadingtmr->start();
    if (!userPofileImage.isEmpty() && userPofileImage.contains(QLatin1String("http")))
        m_download = StartImageDownload(QStringLiteral("0"), PictureCacheFolder(), userPofileImage,
                                        QStringLiteral("ProfileImage"), this,
                                        [this](TProfileImageDownload *, QString &, QString &file,
                                               const QString &target) { PictureDownloaded(target, file); });
}

void TProfileFrm::ShowRegData(const QStringList &texts)
{
    const QList<QLabel *> values{lblRealnamedata, GenderData,   BirthdateData, BirthPlaceData,
                                 livesinData,     Relationdata, Workdata};
    for (int i = 0; i < values.size(); ++i)
        values[i]->setText(texts.value(i));
    AboutMemo->setPlainText(texts.value(7));
    VCount->setText(texts.value(8));
    ACount->setText(texts.value(9));
    TCount->setText(texts.value(10));
    BCount->setText(texts.value(11));
    loadingtmr->stop();
    LoadingPanel->hide();
}

bool TProfileFrm::Waiting() const { return loadingtmr->isActive(); }

void TProfileFrm::loadingtmrTimer()
{
    const int next = loadingprog->value() + 1;
    loadingprog->setValue(next > loadingprog->maximum() ? 0 : next);
}

void TProfileFrm::PictureDownloaded(const QString &target, const QString &fileName)
{
    if (target != u"ProfileImage")
        return;
    if (ShowPictureFile(ProfileImg, fileName))
        ShowPictureFile(BlurProfileIMG, fileName);
}

void TProfileFrm::CloseProfileClick() { close(); }

void TProfileFrm::PclosebtnClick() { close(); }

void TProfileFrm::closeEvent(QCloseEvent *event)
{
    if (ProfileFrm == this)
        ProfileFrm = nullptr;
    loadingtmr->stop();
    QWidget::closeEvent(event);
}
