/*
 * Builds the lobby window and drives it from panel answers, loader rows and mouse clicks.
 * Construction creates the widgets, reads the saved favourites and settings, and requests the
 * categories. Text answers come to PanelDataReceived with their tag; a list answer starts a
 * loader, which hands over one row at a time for the models. When the categories are complete, the
 * rooms of the first one, the messages and the totals are requested. A serial per tag and a check
 * of the sending loader keep rows and answers of an abandoned view out of the lists. Language,
 * font settings, favourites and the last click time live outside the class and are shared by its
 * handlers.
 */
#include "lobby/window/CatForm.h"

#include "lobby/core/CategoryRecord.h"
#include "lobby/core/ListLoaders.h"
#include "lobby/core/LobbyConstant.h"
#include "lobby/core/LobbyFiles.h"
#include "lobby/core/LobbyRoutines.h"
#include "lobby/core/PictureCache.h"
#include "lobby/core/RoomLaunch.h"
#include "lobby/core/RoomRecord.h"
#include "lobby/core/TextRequest.h"
#include "lobby/window/CategoryList.h"
#include "lobby/window/LobbyIcons.h"
#include "lobby/window/LobbyPainting.h"
#include "lobby/window/LobbyTree.h"
#include "lobby/window/Marquee.h"
#include "lobby/window/RoomList.h"
#include "lobby/window/RowPicture.h"
#include "shared/ExeFolder.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

using namespace LobbyConstant;

namespace {

// The click guard of the view buttons and the category list.
constexpr int ClickGuardMs = 600;
// Room list press zones, from the list's right edge.
constexpr int StarZone = 40;
// Wider than StarZone on purpose of the test in ROOMSVDMouseDown: in a list 700 wide, x from 660
// toggles the star, x below 650 launches the room, and 650 to 659 does nothing, so a near miss of
// the star starts no client.
constexpr int LaunchZone = 50;
// Room pictures wider than this are drawn stretched into a square.
constexpr int RoomPictureSquare = 53;

// A tag picks the branch in PanelDataReceived and the entry in m_newestRequest. Requests that
// share a tag replace one another: only the answer to the newest is used.
const QString TagCategories = QStringLiteral("CAT");
const QString TagRooms = QStringLiteral("ROOM");
const QString TagMessages = QStringLiteral("MSG");
const QString TagTotals = QStringLiteral("GLOBROOM");

// Only the value 1 gives Arabic; an empty language, as on a first run, gives English. The choice
// is made at the call, so a text already set on a widget stays until it is set again.
QString Tr(const char16_t *english, const char16_t *arabic)
{
    return UiLanguage == u"1" ? QString::fromUtf16(arabic) : QString::fromUtf16(english);
}

// The object name is what the #name selectors of the window's style sheet match, so a renamed
// panel loses its background unless the sheet is changed with it.
QFrame *Panel(QWidget *parent, const char *name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}

// The label is fixed to the size of its picture. A caller that wants it to stretch has to lift
// that limit afterwards, as is done for Logoimg.
QLabel *Picture(QWidget *parent, const char *name, const QString &resource)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(LobbyIcons::Picture(resource));
    label->setFixedSize(label->pixmap().size());
    return label;
}

QFrame *Separator(QWidget *parent, const char *name)
{
    auto *line = Panel(parent, name);
    line->setFixedSize(1, 35);
    line->setStyleSheet(QStringLiteral("background:#B7B7B7"));
    return line;
}

// The button has no icon yet; ShowViewPictures sets it once PNGIMGS is filled.
QToolButton *ViewButton(QWidget *parent, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(39, 35);
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The gradient runs from the top colour to the bottom colour at half height and stays there;
// hovering fills the button with the top colour alone. The English button thus blends from #5FD35F
// to #1E9B1E, with #1E9B1E as its border.
QPushButton *GlassButton(QWidget *parent, const char *name, const QString &text, const char *top, const char *bottom)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(153, 41);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{color:white;border:1px solid %2;border-radius:6px;"
                                         "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 %1,"
                                         "stop:0.5 %2,stop:1 %2);}"
                                         "QPushButton:hover{background:%1;}")
                              .arg(QLatin1String(top), QLatin1String(bottom)));
    return button;
}

} // namespace

// The order matters: FormCreate shows, hides and raises panels that BuildComponents creates.
TCatForm::TCatForm(QWidget *parent) : QWidget(parent)
{
    CatForm = this;
    setObjectName(QStringLiteral("CatForm"));
    // Closing deletes the object, so the window has to be created with new and must not be used
    // through a kept pointer after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Category"));
    setFont(LobbyPainting::LobbyFont(11));
    m_launcher = new TRoomLauncher(GetExeFolder(), this);
    BuildComponents();
    FormCreate();
}

TCatForm::~TCatForm()
{
    // FormDestroy: every worker is told to stop first, so their requests
    // are aborted together, then each is waited for.
    m_closing = true;
    // With m_closing set, an answer that still gets through is dropped at the top of
    // PanelDataReceived.
    for (TGRABURIDATA *request : std::as_const(m_requests))
        request->RequestStop();
    // The loaders are brought to their common base so one loop can stop them; a loader that was
    // not started, or was already reset, is null.
    for (TPanelThread *loader :
         {static_cast<TPanelThread *>(m_categoryLoader.get()), static_cast<TPanelThread *>(m_roomLoader.get()),
          static_cast<TPanelThread *>(m_favouritesLoader.get())})
        if (loader)
            loader->RequestStop();
    qDeleteAll(m_requests);
    m_requests.clear();
    // The loaders end before the line lists they were constructed with are cleared below.
    m_categoryLoader.reset();
    m_roomLoader.reset();
    m_favouritesLoader.reset();
    CategoryLines.clear();
    RoomLines.clear();
    MessageLines.clear();
    FavouriteAccounts.clear();
    SettingsLines.clear();
    // Usually null by now, since closeEvent clears it; the test also keeps a pointer to some other
    // window intact.
    if (CatForm == this)
        CatForm = nullptr;
}

// ---- building the window

void TCatForm::BuildComponents()
{
    resize(1006, 633);
    setStyleSheet(QStringLiteral("#TopMenu,#AppPNL,#Contain{background:#F00078;}"
                                 "#ubbermenu,#CountPnl,#CatPanel,#ROOMSPNL{background:white;}"
                                 "#langPnl,#Loadingpnl{background:white;}"
                                 "#SearchEd{background:transparent;border:none;}"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Title bar.
    TopMenu = Panel(this, "TopMenu");
    TopMenu->setFixedHeight(26);
    auto *bar = new QHBoxLayout(TopMenu);
    bar->setContentsMargins(0, 0, 4, 0);
    bar->setSpacing(3);
    Logoimg = Picture(TopMenu, "Logoimg", QStringLiteral("Logoimg"));
    // Lifts the fixed width set by Picture, so the logo takes all free width of the bar and the
    // whole of that width can drag the window. The height stays fixed.
    Logoimg->setMinimumWidth(0);
    Logoimg->setMaximumWidth(QWIDGETSIZE_MAX);
    Logoimg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Logoimg->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    minimizeM = Picture(TopMenu, "minimizeM", QStringLiteral("minimizeM"));
    maxiIm = Picture(TopMenu, "maxiIm", QStringLiteral("maxiIm"));
    CloseIM = Picture(TopMenu, "CloseIM", QStringLiteral("CloseIM"));
    bar->addWidget(Logoimg, 1);
    for (QLabel *button : {minimizeM, maxiIm, CloseIM}) {
        button->setCursor(Qt::PointingHandCursor);
        bar->addWidget(button);
    }
    outer->addWidget(TopMenu);

    // Working area.
    AppPNL = Panel(this, "AppPNL");
    auto *appLayout = new QVBoxLayout(AppPNL);
    appLayout->setContentsMargins(8, 8, 8, 8);
    Contain = Panel(AppPNL, "Contain");
    appLayout->addWidget(Contain);
    outer->addWidget(AppPNL, 1);
    auto *work = new QVBoxLayout(Contain);
    work->setContentsMargins(0, 0, 0, 0);
    work->setSpacing(0);

    ubbermenu = Panel(Contain, "ubbermenu");
    ubbermenu->setFixedHeight(41);
    auto *menu = new QHBoxLayout(ubbermenu);
    menu->setContentsMargins(3, 3, 3, 3);
    menu->setSpacing(4);
    GlobeBtn = ViewButton(ubbermenu, "GlobeBtn");
    BAsicBtn = ViewButton(ubbermenu, "BAsicBtn");
    FAVBTN = ViewButton(ubbermenu, "FAVBTN");
    PLINEL = Separator(ubbermenu, "PLINEL");
    searchfield = Picture(ubbermenu, "searchfield", QStringLiteral("searchfield"));
    // The edit is a child of the picture label and lies on top of it, inset by 8 pixels at the
    // sides and 3 above and below: a picture of 200 by 30 gives an edit of 184 by 24. The style
    // sheet makes it transparent so the picture shows through.
    SearchEd = new QLineEdit(searchfield);
    SearchEd->setObjectName(QStringLiteral("SearchEd"));
    SearchEd->setGeometry(8, 3, searchfield->width() - 16, searchfield->height() - 6);
    searchbtn = Picture(ubbermenu, "searchbtn", QStringLiteral("searchbtn"));
    marqueP = new TMarquee(ubbermenu);
    marqueP->setObjectName(QStringLiteral("marqueP"));
    marqueP->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    PLINE = Separator(ubbermenu, "PLINE");
    MenuImage = Picture(ubbermenu, "MenuImage", QStringLiteral("MenuImage"));
    MenuImage->setCursor(Qt::PointingHandCursor);
    // The list type is spelled out because the widgets are of different classes, from which no
    // common type would be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{GlobeBtn, BAsicBtn, FAVBTN, PLINEL, searchfield, searchbtn})
        menu->addWidget(w);
    // The only stretching item of the row, which pushes the separator and the menu picture to the
    // right edge.
    menu->addWidget(marqueP, 1);
    menu->addWidget(PLINE);
    menu->addWidget(MenuImage);
    work->addWidget(ubbermenu);

    auto *lists = new QHBoxLayout;
    lists->setSpacing(0);
    CatPanel = Panel(Contain, "CatPanel");
    CatPanel->setFixedWidth(300);
    auto *catLayout = new QVBoxLayout(CatPanel);
    catLayout->setContentsMargins(0, 0, 0, 0);
    CATVDT = new TLobbyTree(CatPanel);
    CATVDT->setObjectName(QStringLiteral("CATVDT"));
    CATVDT->setFont(LobbyPainting::LobbyFont(13));
    // A view does not own its model, so the window is the parent; the delegate belongs to the view
    // it draws for.
    m_categories = new TCategoryListModel(this);
    CATVDT->setModel(m_categories);
    CATVDT->setItemDelegate(new TCategoryRowDelegate(CATVDT));
    catLayout->addWidget(CATVDT);
    ROOMSPNL = Panel(Contain, "ROOMSPNL");
    auto *roomLayout = new QVBoxLayout(ROOMSPNL);
    roomLayout->setContentsMargins(0, 0, 0, 0);
    ROOMSVD = new TLobbyTree(ROOMSPNL);
    ROOMSVD->setObjectName(QStringLiteral("ROOMSVD"));
    ROOMSVD->setFont(LobbyPainting::LobbyFont(13));
    m_rooms = new TRoomListModel(this);
    ROOMSVD->setModel(m_rooms);
    ROOMSVD->setItemDelegate(new TRoomRowDelegate(ROOMSVD));
    roomLayout->addWidget(ROOMSVD);
    lists->addWidget(CatPanel);
    lists->addWidget(ROOMSPNL, 1);
    work->addLayout(lists, 1);

    CountPnl = Panel(Contain, "CountPnl");
    CountPnl->setFixedHeight(35);
    auto *counts = new QHBoxLayout(CountPnl);
    counts->setContentsMargins(8, 0, 8, 0);
    counts->setSpacing(6);
    USRIMG = Picture(CountPnl, "USRIMG", QStringLiteral("USRIMG"));
    lblUser = new QLabel(QStringLiteral("Users : "), CountPnl);
    lblUser->setObjectName(QStringLiteral("lblUser"));
    lblUser->setStyleSheet(QStringLiteral("color:#B30059"));
    ROOMUIMG = Picture(CountPnl, "ROOMUIMG", QStringLiteral("ROOMUIMG"));
    lblRoom = new QLabel(QStringLiteral("Rooms : "), CountPnl);
    lblRoom->setObjectName(QStringLiteral("lblRoom"));
    lblRoom->setStyleSheet(QStringLiteral("color:#A60053"));
    for (QLabel *label : {lblUser, lblRoom}) {
        label->setTextFormat(Qt::PlainText);
        label->setFont(LobbyPainting::LobbyFont(11));
    }
    counts->addWidget(USRIMG);
    counts->addWidget(lblUser);
    counts->addSpacing(20);
    counts->addWidget(ROOMUIMG);
    counts->addWidget(lblRoom);
    counts->addStretch(1);
    work->addWidget(CountPnl);

    // First-run language chooser, and the loading panel above it.
    langPnl = Panel(Contain, "langPnl");
    langPnl->setFont(LobbyPainting::LobbyFont(16, true));
    lblLang = new QLabel(QStringLiteral("Choose Language - أختر لغة"), langPnl);
    lblLang->setObjectName(QStringLiteral("lblLang"));
    lblLang->setAlignment(Qt::AlignCenter);
    engbtn = GlassButton(langPnl, "engbtn", QStringLiteral("English"), "#5FD35F", "#1E9B1E");
    arbtn = GlassButton(langPnl, "arbtn", QStringLiteral("العربية"), "#3FC7C0", "#0E8C86");
    for (QWidget *w : std::initializer_list<QWidget *>{lblLang, engbtn, arbtn})
        w->setFont(langPnl->font());
    // Neither this panel nor langPnl is in a layout. The resize branch of eventFilter lays both
    // over the whole of Contain, covering the menu row, the lists and the totals.
    Loadingpnl = new QLabel(Tr(u"Loading...", u" جاري التحميل "), Contain);
    Loadingpnl->setObjectName(QStringLiteral("Loadingpnl"));
    Loadingpnl->setAlignment(Qt::AlignCenter);
    Loadingpnl->setFont(LobbyPainting::LobbyFont(16, true));
    Loadingpnl->setStyleSheet(QStringLiteral("#Loadingpnl{background:white;color:#B30059;}"));
    Image3 = new QLabel(Loadingpnl);
    Image3->setObjectName(QStringLiteral("Image3"));
    auto *loadingMovie = new QMovie(QStringLiteral(":/lobby/Image3.gif"), QByteArray(), Image3);
    Image3->setMovie(loadingMovie);
    // Loads the first frame now, because the label's fixed size is taken from it. Each side is at
    // least 48: a frame of 32 by 60 gives 48 by 60, and a picture that cannot be read gives 48 by
    // 48.
    loadingMovie->jumpToFrame(0);
    Image3->setFixedSize(loadingMovie->currentPixmap().size().expandedTo(QSize(48, 48)));
    loadingMovie->start();
    // Installed before the window is shown, so the resize that comes with the first layout already
    // places the overlay panels.
    Contain->installEventFilter(this);

    // The position in the list has to equal the number in the file name, as ShowViewPictures
    // indexes by it. A picture that fails to load is still appended, as a null pixmap, so the
    // later ones keep their places.
    for (int i = 0; i < 6; ++i)
        PNGIMGS.append(QPixmap(QStringLiteral(":/lobby/PNGIMGS/%1.png").arg(i)));
    ShowViewPictures(2, 5, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Ten repaints of both lists a second; see Timer1Timer.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TCatForm::Timer1Timer);
    Timer1->start();

    // The captions given here are English and stay until ApplyLanguage replaces them. E1 and N1
    // keep their own language's name in either case, so a user can find his language again.
    MainMenu = new QMenu(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    l1 = MainMenu->addMenu(QStringLiteral("language"));
    l1->setObjectName(QStringLiteral("l1"));
    E1 = l1->addAction(QStringLiteral("English"));
    E1->setObjectName(QStringLiteral("E1"));
    N1 = l1->addAction(QStringLiteral("العربية"));
    N1->setObjectName(QStringLiteral("N1"));
    B1 = MainMenu->addAction(QStringLiteral("Buy Service"));
    B1->setObjectName(QStringLiteral("B1"));
    T1 = MainMenu->addAction(QStringLiteral("Terms"));
    T1->setObjectName(QStringLiteral("T1"));

    connect(GlobeBtn, &QToolButton::clicked, this, &TCatForm::GlobeBtnClick);
    connect(BAsicBtn, &QToolButton::clicked, this, &TCatForm::BAsicBtnClick);
    connect(FAVBTN, &QToolButton::clicked, this, &TCatForm::FAVBTNClick);
    connect(CATVDT, &QAbstractItemView::clicked, this, &TCatForm::CATVDTClick);
    connect(ROOMSVD, &TLobbyTree::MouseDown, this, &TCatForm::ROOMSVDMouseDown);
    connect(ROOMSVD, &TLobbyTree::MouseMove, this, &TCatForm::ROOMSVDMouseMove);
    connect(marqueP, &TMarquee::MouseEnter, this, &TCatForm::marquePMouseEnter);
    connect(marqueP, &TMarquee::MouseLeave, this, &TCatForm::marquePMouseLeave);
    connect(engbtn, &QPushButton::clicked, this, &TCatForm::engbtnClick);
    connect(arbtn, &QPushButton::clicked, this, &TCatForm::arbtnClick);
    connect(E1, &QAction::triggered, this, &TCatForm::E1Click);
    connect(N1, &QAction::triggered, this, &TCatForm::N1Click);
    connect(B1, &QAction::triggered, this, &TCatForm::B1Click);
    connect(T1, &QAction::triggered, this, &TCatForm::T1Click);
    // A QLabel has no clicked signal, so presses and releases on these labels are caught in
    // eventFilter.
    for (QLabel *clickable : {Logoimg, minimizeM, maxiIm, CloseIM, MenuImage})
        clickable->installEventFilter(this);
}

// Serves two purposes: placing the overlay panels when Contain changes size, and turning mouse
// events on picture labels into clicks. True ends the handling of an event; false lets the watched
// widget have it as well.
bool TCatForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Contain && event->type() == QEvent::Resize) {
        const QRect area = Contain->rect();
        langPnl->setGeometry(area);
        Loadingpnl->setGeometry(area);
        lblLang->setGeometry(0, 150, area.width(), 30);
        // The buttons stand 10 pixels either side of the middle. In an area 1000 wide the English
        // one, 153 wide, starts at 337 and ends at 490, and the Arabic one starts at 510.
        engbtn->move(area.width() / 2 - engbtn->width() - 10, 210);
        arbtn->move(area.width() / 2 + 10, 210);
        Image3->move((area.width() - Image3->width()) / 2, 170);
        // Contain itself still has to process its resize.
        return false;
    }
    // Acts on the press, not on the release, since a window move has to begin while the button is
    // held down.
    if (event->type() == QEvent::MouseButtonPress && watched == Logoimg) {
        LogoimgMouseDown(static_cast<QMouseEvent *>(event));
        return true;
    }
    // A click counts on release, with the left button and with the pointer still inside the label,
    // so dragging off the close picture before letting go cancels it.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *label = qobject_cast<QLabel *>(watched);
        if (mouse->button() != Qt::LeftButton || !label || !label->rect().contains(mouse->position().toPoint()))
            return false;
        if (watched == minimizeM)
            minimizeMClick();
        else if (watched == maxiIm)
            maxiImClick();
        else if (watched == CloseIM)
            CloseIMClick();
        else if (watched == MenuImage)
            MenuImageClick();
        else
            return false;
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The arguments are indexes into PNGIMGS. The three calls show the pairs: 2 is the globe picture
// while its view is chosen and 3 otherwise, 4 and 5 are the same for the basic view, 0 and 1 for
// the favourites. An index out of range gives an empty icon. The numbers are also stored as a
// property, from which the state of a button can be read back.
void TCatForm::ShowViewPictures(int globe, int basic, int fav)
{
    GlobeBtn->setIcon(PNGIMGS.value(globe));
    BAsicBtn->setIcon(PNGIMGS.value(basic));
    FAVBTN->setIcon(PNGIMGS.value(fav));
    GlobeBtn->setProperty("picture", globe);
    BAsicBtn->setProperty("picture", basic);
    FAVBTN->setProperty("picture", fav);
}

// ---- start-up, showing, closing

void TCatForm::FormCreate()
{
    // Creates only the last level of the path. It returns false when the folder is already there,
    // and the result is not used.
    QDir().mkdir(CacheFolder());
    FavouriteAccounts.clear();
    if (QFileInfo(FavouritesPath()).isFile())
        FavouriteAccounts = LobbyFiles::ReadLines(FavouritesPath());
    SettingsLines.clear();
    if (QFileInfo(SettingsPath()).isFile()) {
        langPnl->hide();
        SettingsLines = LobbyFiles::ReadLines(SettingsPath());
        // Language, font colour and font size are taken together or not at all: a file of 1,
        // 000000, 14 sets all three, while one of two lines leaves the current values alone.
        if (SettingsLines.size() > 2) {
            UiLanguage = SettingsLines[0];
            FontColor = SettingsLines[1];
            FontSize = SettingsLines[2];
        }
    } else {
        // First run: no language until the user picks one.
        langPnl->show();
    }
    // Raised above the language chooser too, which on a first run becomes visible only after
    // HideLoading.
    Loadingpnl->show();
    Loadingpnl->raise();
    LoadCategories();
    // The start counts as a click, so the click guard also covers the first moments of the window.
    LastClickTime = LobbyClockMs();
    // On a screen with 1920 by 1040 available from its origin, the centre 959,519 minus the
    // window's own centre 502,316 puts the corner at 457,203. Without a screen the position is
    // left to the system.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The messages are requested here without waiting for the categories, and again by
// CategoriesFinished. ApplyLanguage puts the language read in FormCreate onto the widgets.
void TCatForm::FormShow()
{
    LoadMessages();
    ApplyLanguage();
}

void TCatForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show event comes from the window system, for example on restoring a minimized
    // window. Together with m_shown this lets FormShow run once.
    if (!m_shown && !event->spontaneous()) {
        m_shown = true;
        FormShow();
    }
}

// Deletion on close is deferred to the event loop, so the global pointer is cleared now and not
// left until the destructor runs.
void TCatForm::closeEvent(QCloseEvent *event)
{
    // FormClose: the window frees itself on close.
    if (CatForm == this)
        CatForm = nullptr;
    QWidget::closeEvent(event);
}

// ---- requests

void TCatForm::StartTextRequest(const QString &tag, const QString &address)
{
    // The callback captures the window, so no request may outlive it; the destructor deletes those
    // still in m_requests for that reason.
    auto *request = new TGRABURIDATA(
        tag, address, [this](QObject *sender, QString &t, QString &text) { PanelDataReceived(sender, t, text); }, this);
    // The mark that answers are measured against. If requests 7 and 9 both carry the rooms tag, 9
    // is kept here and the answer to 7 is dropped, even when it arrives last. Request 7 itself is
    // not stopped.
    m_newestRequest.insert(tag, request->Serial());
    m_requests.append(request);
    // With the window as context the lambda runs on the UI thread, so the thread object is not
    // deleted from inside its own run, and m_requests is touched by one thread only.
    connect(request, &QThread::finished, this, [this, request] { ReleaseRequest(request); });
}

// Deletes only what is still listed, so a second call for the same request does nothing.
void TCatForm::ReleaseRequest(TGRABURIDATA *request)
{
    if (m_requests.removeOne(request))
        delete request;
}

void TCatForm::LoadCategories() { StartTextRequest(TagCategories, CategoriesUrl); }

// Uses the same tag as LoadCategories, so whichever of the two lists was asked for last wins, and
// its answer takes the same path.
void TCatForm::LoadBasicCategories() { StartTextRequest(TagCategories, CategoriesUrl + QStringLiteral("?id=cu")); }

void TCatForm::LoadRooms(const QString &category)
{
    StartTextRequest(TagRooms, PanelAnswers::WithValue(RoomsUrl, category));
}

void TCatForm::LoadMessages() { StartTextRequest(TagMessages, MessagesUrl); }

// Afterwards the pointer is null, so a late row of the old loader fails the sender test in
// CategoryLoaded.
void TCatForm::StopCategoryLoader() { m_categoryLoader.reset(); }

void TCatForm::StopRoomListFeed()
{
    // One loader feeds the room list at a time; both are stopped (and
    // waited for) before the list is cleared for the next.
    if (m_roomLoader)
        m_roomLoader->RequestStop();
    if (m_favouritesLoader)
        m_favouritesLoader->RequestStop();
    // Both pointers are null from here on, and RoomLoaded refuses rows of the loaders just ended.
    m_roomLoader.reset();
    m_favouritesLoader.reset();
}

// A loader that has finished stays in its pointer until it is replaced or reset, so a pointer that
// is set does not by itself mean rows are still coming.
bool TCatForm::RoomListFed() const
{
    return (m_roomLoader && !m_roomLoader->isFinished()) || (m_favouritesLoader && !m_favouritesLoader->isFinished());
}

// May be called repeatedly: PanelDataReceived hides the panel on a rooms answer, and RoomsFinished
// does so again at the end of the rows. Only FormCreate shows it, so the movie need not be
// restarted.
void TCatForm::HideLoading()
{
    Loadingpnl->hide();
    if (QMovie *movie = Image3->movie())
        movie->stop();
}

void TCatForm::PanelDataReceived(QObject *Sender, QString &tag, QString &text)
{
    if (m_closing)
        return;
    if (tag == TagRooms)
        HideLoading(); // the first rooms answer ends the loading, whatever it holds
    // An answer to an older request than the newest of its tag is stale:
    // the user has asked for something else since.
    const auto *request = qobject_cast<const TGRABURIDATA *>(Sender);
    // An equal serial is the newest request itself and passes. A tag without an entry counts as 0,
    // so nothing is older than it, and a sender that is not a text request skips the test.
    if (request && request->Serial() < m_newestRequest.value(tag))
        return;

    if (tag == TagCategories) {
        // The list on screen stays as it is. If a category loader exists, the loading panel is
        // left to CategoriesFinished or to the rooms answer that follows.
        if (!PanelAnswers::IsListAnswer(text)) {
            // No category to list: nothing more will end the loading.
            if (m_categories->rowCount() == 0 && !m_categoryLoader)
                HideLoading();
            return;
        }
        // The old loader has to end before its lines are replaced and the model is emptied, or its
        // remaining rows could be mixed into the new list.
        StopCategoryLoader();
        CategoryLines = PanelAnswers::SplitLines(text);
        m_categories->Clear();
        m_categoryLoader = std::make_unique<TCATDOWNLOAD>(
            CategoryLines, CacheFolder(), [this](QObject *s, TCategoryFields &f) { CategoryLoaded(s, f); },
            [this](QObject *s) { CategoriesFinished(s); });
    } else if (tag == TagRooms) {
        // An answer that is no list leaves the rooms shown, and any loader feeding them,
        // untouched.
        if (!PanelAnswers::IsListAnswer(text))
            return;
        // Ends a favourites loader as well, since both fill the same model.
        StopRoomListFeed();
        RoomLines = PanelAnswers::SplitLines(text);
        m_rooms->Clear();
        m_roomLoader = std::make_unique<TROOMDOWNLOAD>(
            RoomLines, CacheFolder(), [this](QObject *s, TRoomFields &f) { RoomLoaded(s, f); },
            [this](QObject *s) { RoomsFinished(s); });
    } else if (tag == TagMessages) {
        if (text == u"ERR")
            return;
        MessageLines = PanelAnswers::SplitLines(text);
        // The direction is decided once from the whole answer, not line by line, and set before
        // the lines are filled in.
        marqueP->SetRightToLeft(IsArabic(text));
        FillMarquee();
    } else if (tag == TagTotals) {
        const auto totals = PanelAnswers::Totals(text);
        // Without usable totals the labels keep their last text.
        if (!totals)
            return;
        // The first value is the rooms, the second the users. Totals of 12 and 340 give 12 Rooms
        // and 340 Users, replacing the whole caption. ApplyLanguage does not touch these labels,
        // so a new language shows with the next totals.
        lblRoom->setText(totals->first + Tr(u" Rooms ", u" غرفة "));
        lblUser->setText(totals->second + Tr(u" Users ", u" مستخدم "));
    }
}

void TCatForm::CategoriesFinished(QObject *)
{
    // Opens the first category without a click. If there is none, no rooms will be requested here
    // and so no rooms answer would end the loading; it is ended at once.
    if (const TCATDATACLASS *first = m_categories->At(0))
        LoadRooms(first->FCATNAME);
    else
        HideLoading();
    // Runs after every completed category list, so the globe and basic buttons refresh the
    // messages and totals too.
    LoadMessages();
    StartTextRequest(TagTotals, TotalsUrl);
}

void TCatForm::RoomsFinished(QObject *) { HideLoading(); }

// ---- rows

void TCatForm::CategoryLoaded(QObject *Sender, TCategoryFields &Fields)
{
    // A row may come from a loader that has since been replaced; only the current one may add to
    // the list.
    if (Sender != m_categoryLoader.get())
        return;
    auto record = std::make_unique<TCATDATACLASS>();
    // This value is both the row's category name and what LoadRooms later sends to the panel.
    record->FCATNAME = Fields.FCatCountry;
    record->FUSERSCOUNT = Fields.FCatUserCount;
    record->FUSEROOMS = Fields.FCatRoomCount;
    record->FARCAT = Fields.FARCAT;
    // Without a cached file the record simply keeps no picture; the row is added all the same.
    if (PictureCache::IsCached(Fields.FOUTIMAGE))
        record->FCATIMAGE = TRowPicture::Load(Fields.FOUTIMAGE);
    AddCategoryNode(std::move(record));
}

void TCatForm::RoomLoaded(QObject *Sender, TRoomFields &Fields)
{
    // Both loaders deliver through here, as FavouriteRoomLoaded only forwards. Since
    // StopRoomListFeed resets both before a new one starts, at most one of the two pointers is
    // set.
    if (Sender != m_roomLoader.get() && Sender != m_favouritesLoader.get())
        return;
    auto record = std::make_unique<TROOMDATACLASS>();
    record->FACCOUNT = Fields.FACCOUNT;
    record->FROOMNAME = Fields.FROOMNAME;
    record->FROOMCLASS = Fields.FROOMCLASS;
    record->FRATE = Fields.FRATE;
    record->FDETAILS = Fields.FDETAILS;
    record->FOnline = Fields.FOnline;
    // The online count is kept twice, as the text received and as a number derived from it.
    record->FonlineNum = PanelAnswers::OnlineNumber(Fields.FOnline);
    record->FCHATSERVER = Fields.FCHATSERVER;
    record->FCHATPORT = Fields.FCHATPORT;
    record->FAudioServer = Fields.FAudioServer;
    record->FAudioPort = Fields.FAudioPort;
    record->FCAMSERVER = Fields.FCAMSERVER;
    record->FCAMFPS = Fields.FCAMFPS;
    record->FCAMQUALITY = Fields.FCAMQUALITY;
    record->FaLoginicons = Fields.FaloginIcons;
    record->FroomImageURl = Fields.FROOMIMAGE;
    // Otherwise FFAVORIT keeps its initial value; ROOMSVDMouseDown treats anything but YES as no
    // favourite.
    if (IsFavourite(record->FACCOUNT))
        record->FFAVORIT = QStringLiteral("YES");
    if (PictureCache::IsCached(Fields.FOUTIMAGE))
        record->FROOMIMAGE = TRowPicture::Load(Fields.FOUTIMAGE, RoomPictureSquare);
    AddRoomNode(std::move(record));
}

void TCatForm::FavouriteRoomLoaded(QObject *Sender, TRoomFields &Fields) { RoomLoaded(Sender, Fields); }

void TCatForm::AddCategoryNode(std::unique_ptr<TCATDATACLASS> record) { m_categories->Append(std::move(record)); }

// The model takes ownership and chooses the row, so a room's position can differ from the order in
// which it arrived.
void TCatForm::AddRoomNode(std::unique_ptr<TROOMDATACLASS> record) { m_rooms->AddSorted(std::move(record)); }

// ---- favourites

bool TCatForm::IsFavourite(const QString &account) const
{
    return LobbyFiles::ContainsAccount(FavouriteAccounts, account);
}

void TCatForm::RemoveFavourite(const QString &account)
{
    // The file is rewritten only if the account was really removed from the list.
    if (LobbyFiles::RemoveAccount(FavouriteAccounts, account))
        SaveFavourites();
}

void TCatForm::SaveFavourites() { LobbyFiles::WriteLines(FavouritesPath(), FavouriteAccounts); }

// ---- view buttons and the lists

void TCatForm::GlobeBtnClick()
{
    // LastClickTime is shared by the globe button, the basic button and the category list, so a
    // click on one also holds back the others. An ignored click returns before the time is set and
    // so does not prolong the wait.
    if (ClickTooSoon(ClickGuardMs))
        return;
    ShowViewPictures(2, 5, 1);
    LoadCategories();
    LastClickTime = LobbyClockMs();
}

void TCatForm::BAsicBtnClick()
{
    if (ClickTooSoon(ClickGuardMs))
        return;
    ShowViewPictures(3, 4, 1);
    LoadBasicCategories();
    LastClickTime = LobbyClockMs();
}

void TCatForm::FAVBTNClick()
{
    // With no favourites the button does nothing, and the current view and its pictures stay.
    if (FavouriteAccounts.isEmpty())
        return;
    ShowViewPictures(3, 5, 0);
    // A rooms answer still on its way belongs to the view just left.
    m_newestRequest.insert(TagRooms, TGRABURIDATA::TakeSerial());
    // The feed ends before the list is emptied, so no row of the view just left can follow into
    // it.
    StopRoomListFeed();
    m_rooms->Clear();
    // There is no handler for the end of the rows, as nothing waits for it. FavouriteRoomLoaded
    // passes each row to RoomLoaded, where the sender is checked against this pointer.
    m_favouritesLoader = std::make_unique<TFAVDOWNLOAD>(
        FavouriteAccounts, CacheFolder(), [this](QObject *s, TRoomFields &f) { FavouriteRoomLoaded(s, f); });
}

void TCatForm::CATVDTClick()
{
    if (ClickTooSoon(ClickGuardMs))
        return;
    // The press has already made the row current by the time the view reports the click.
    if (const TCATDATACLASS *focused = m_categories->At(CATVDT->currentIndex().row()))
        LoadRooms(focused->FCATNAME);
    LastClickTime = LobbyClockMs();
}

// Expects a point relative to the list widget, not to its viewport, where the mouse events are
// measured; the mouse handlers convert first. The record belongs to the model, so the pointer must
// not be kept past a change of the list.
TROOMDATACLASS *TCatForm::RoomAt(const QPoint &listPoint) const
{
    const QPoint viewportPoint = ROOMSVD->viewport()->mapFrom(ROOMSVD, listPoint);
    const QModelIndex index = ROOMSVD->indexAt(viewportPoint);
    return index.isValid() ? m_rooms->At(index.row()) : nullptr;
}

void TCatForm::ROOMSVDMouseDown(QMouseEvent *event)
{
    // Converted because the zones are measured from the right edge of the whole list, including
    // its frame and any scroll bar.
    const QPoint at = ROOMSVD->viewport()->mapTo(ROOMSVD, event->position().toPoint());
    TROOMDATACLASS *room = RoomAt(at);
    if (!room)
        return;
    const int W = ROOMSVD->width();
    if (at.x() >= W - StarZone) {
        if (room->FFAVORIT != u"YES") {
            room->FFAVORIT = QStringLiteral("YES");
            // The star is set on the row in either case; the file is written only when the account
            // was newly added.
            if (LobbyFiles::AddAccount(FavouriteAccounts, room->FACCOUNT))
                SaveFavourites();
        } else {
            room->FFAVORIT = QStringLiteral("NO");
            // Only the star and the saved list change. In the favourites view the row stays until
            // the list is loaded again.
            RemoveFavourite(room->FACCOUNT);
        }
        // Shows the new star at once instead of at the next timer tick.
        ROOMSVD->viewport()->update();
    } else if (at.x() < W - LaunchZone) {
        const QString argument = BuildRoomLaunchArgument(*room);
        // The signal is sent only when the launch succeeded.
        if (m_launcher->Launch(argument))
            emit RoomLaunched(argument);
    }
}

void TCatForm::ROOMSVDMouseMove(QMouseEvent *event)
{
    const QPoint at = ROOMSVD->viewport()->mapTo(ROOMSVD, event->position().toPoint());
    if (!RoomAt(at))
        return;
    // The same limit as for a press, so the hand appears exactly where a press toggles the star.
    // It is set on the viewport, the widget under the pointer.
    if (at.x() >= ROOMSVD->width() - StarZone)
        ROOMSVD->viewport()->setCursor(Qt::PointingHandCursor);
    else
        ROOMSVD->viewport()->unsetCursor();
}

void TCatForm::Timer1Timer()
{
    // Animated pictures move, and a language change reaches the rows.
    CATVDT->viewport()->update();
    // Only a repaint is scheduled; the rows and their order are not touched.
    ROOMSVD->viewport()->update();
}

// ---- marquee

void TCatForm::marquePMouseEnter() { marqueP->SetActive(false); }

void TCatForm::marquePMouseLeave()
{
    // A marquee without messages is not started just because the pointer passed over it.
    if (marqueP->ItemCount() > 0)
        marqueP->SetActive(true);
}

void TCatForm::FillMarquee()
{
    // An empty answer leaves the messages already running in place.
    if (MessageLines.isEmpty())
        return;
    // The messages are loaded repeatedly, so the old items are removed first; otherwise each load
    // would add them once more.
    marqueP->Clear();
    for (const QString &line : std::as_const(MessageLines))
        marqueP->AddItem(line);
    marqueP->SetStep(0);
    marqueP->SetSpacing(100);
    marqueP->SetLoopSpacing(100);
    marqueP->SetInterval(50);
    marqueP->SetActive(true);
}

// ---- title bar and menu

void TCatForm::LogoimgMouseDown(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The window has no system frame, so the move is handed to the window system from here. The
    // handle is null as long as no native window exists.
    if (QWindow *window = windowHandle())
        window->startSystemMove();
}

void TCatForm::minimizeMClick() { showMinimized(); }

void TCatForm::maxiImClick()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void TCatForm::CloseIMClick()
{
    // The destructor and closeEvent do the same, for closes that do not come from this picture.
    if (CatForm == this)
        CatForm = nullptr;
    close();
}

// Returns at once, unlike exec, and the chosen entry arrives through its triggered signal.
void TCatForm::MenuImageClick() { MainMenu->popup(QCursor::pos()); }

// The word is appended directly, so PanelRootUrl has to end with a slash; the terms page relies on
// this too.
void TCatForm::B1Click() { QDesktopServices::openUrl(QUrl(PanelRootUrl + QStringLiteral("buy"))); }

void TCatForm::T1Click() { QDesktopServices::openUrl(QUrl(PanelRootUrl + QStringLiteral("terms"))); }

// ---- language and settings

void TCatForm::E1Click()
{
    // The language codes are those Tr tests: 0 for English, 1 for Arabic. Colour and size stay as
    // they are.
    UiLanguage = QStringLiteral("0");
    SaveSettings();
}

void TCatForm::N1Click()
{
    UiLanguage = QStringLiteral("1");
    SaveSettings();
}

void TCatForm::SetLanguageFromChooser(const QString &language)
{
    // On a first run there are no saved values yet, so the chooser also sets a font colour and
    // size before all three are written.
    UiLanguage = language;
    FontColor = QStringLiteral("000000");
    FontSize = QStringLiteral("14");
    SaveSettings();
}

void TCatForm::engbtnClick() { SetLanguageFromChooser(QStringLiteral("0")); }

void TCatForm::arbtnClick() { SetLanguageFromChooser(QStringLiteral("1")); }

void TCatForm::SaveSettings()
{
    // The file as it is now: the room client may have rewritten it since
    // the lobby started.
    SettingsLines = LobbyFiles::SettingsToWrite(LobbyFiles::ReadLines(SettingsPath()), UiLanguage, FontColor, FontSize);
    // Written from the merged lines, which stay in SettingsLines as the copy in memory.
    LobbyFiles::WriteLines(SettingsPath(), SettingsLines);
    ApplyLanguage();
    // Ends the first-run choice; when the language was changed from the menu the panel is normally
    // hidden already.
    langPnl->hide();
}

void TCatForm::ApplyLanguage()
{
    // Before a language has been chosen, the texts given in BuildComponents stay.
    if (UiLanguage != u"0" && UiLanguage != u"1")
        return;
    SearchEd->setPlaceholderText(Tr(u"Search", u"بحث"));
    Loadingpnl->setText(Tr(u"Loading...", u" جاري التحميل "));
    l1->setTitle(Tr(u"Language", u"اللغة"));
    B1->setText(Tr(u"Buy Service", u"شراء خدمة"));
    T1->setText(Tr(u"Terms", u"شروط الأستخدام"));
}
