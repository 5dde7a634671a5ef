/*
 * Runs the borderless login window, from checking the launch argument to handing an accepted login
 * to the room window. The constructor builds the widgets, then reads the launch argument and the
 * settings; a show made by the program resets the login type and reloads the saved names. A change
 * of the name empties both password boxes and asks the store for that name's passwords, which
 * arrive later by signal. Widgets are placed by hand, so showing or hiding a row must go with an
 * equal change of window height. An accepted login is left in the shared Constant values before
 * OpenRoomWindow is called.
 */
#include "room/login/LoginFrm.h"

#include "room/core/Constant.h"
#include "room/core/LaunchArgument.h"
#include "room/core/SavedLoginStore.h"
#include "room/core/SettingsFile.h"
#include "room/core/TextRoutines.h"
#include "room/core/UiText.h"
#include "room/identity/MachineId.h"
#include "room/login/KeychainVault.h"
#include "room/ui/IconSets.h"
#include "room/ui/ShakeForm.h"
#include "shared/ExeFolder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace {

constexpr int kWidth = 354;
// The height with both password rows and the icon list hidden. Relayout then ends the progress bar
// at 228, which leaves a margin of 20. One password row makes the window 282 high, two make it
// 316.
constexpr int kGuestHeight = 248;
constexpr int kTopBarHeight = 30;
constexpr int kRowHeight = 34;
// An open icon list costs this plus kStatusHeight, 170 in all. Relayout, ProfileimageBtnClick and
// LoginTabTabSelected must agree on that sum.
constexpr int kIconListHeight = 150;
constexpr int kStatusHeight = 20;

// Blocks until the user closes the box, so FormCreate goes on only after the message has been
// seen.
void DefaultLaunchError(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
    box.exec();
}

// Picture 0 is the ticked state and picture 1 the empty one. If the resource is missing, a 16 by
// 16 box is drawn instead, so the tabs still show which one is chosen.
QPixmap CheckPicture(bool checked)
{
    QPixmap pixmap(QStringLiteral(":/room/checkboxLIST/%1.png").arg(checked ? 0 : 1));
    if (!pixmap.isNull())
        return pixmap;
    pixmap = QPixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x2c, 0x4a, 0x74), 1.5));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    if (checked) {
        painter.setPen(QPen(QColor(0x1f, 0x9d, 0x55), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(4, 8.5), QPointF(7, 11.5), QPointF(12.5, 4.5)}));
    }
    return pixmap;
}

} // namespace

// FormCreate calls this from inside the constructor, so a replacement must be set before the
// window is created.
void (*TLoginFrm::ShowLaunchError)(const QString &) = DefaultLaunchError;
// Empty until the program sets it. loginbtnClick tests it first, because calling an empty
// std::function throws.
std::function<void()> TLoginFrm::OpenRoomWindow;

TLoginFrm::TLoginFrm(const QString &commandLine, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LoginFrm"));
    // Closing deletes the object, so the window must be created with new, and pointers to it must
    // expect that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Varnesk Login"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Starts fully transparent; Timer1, started in BuildComponents, fades the window in.
    setWindowOpacity(0.0);
    // Handlers connected in BuildComponents use m_store without a null test, so it has to exist
    // first. The window is its parent and deletes it.
    m_store = new SavedLoginStore(std::make_unique<KeychainVault>(), this);
    BuildComponents();
    connect(m_store, &SavedLoginStore::passwordsLoaded, this,
            [this](const QString &loadedFor, const QString &roomPassword, const QString &namePassword) {
                // A late answer for a name no longer in the box is dropped.
                // The boxes were emptied when the name changed, so only a
                // stored password is written: nothing typed since is lost.
                if (loadedFor != UserNEd->currentText())
                    return;
                if (!roomPassword.isEmpty())
                    MemberPass->setText(roomPassword);
                if (!namePassword.isEmpty())
                    RegPass->setText(namePassword);
            });
    connect(m_store, &SavedLoginStore::saveFinished, this, &TLoginFrm::SaveFinished);
    connect(m_store, &SavedLoginStore::scrambledPasswordsKept, this,
            [this] { StatusLBL->setText(SavedLoginStore::ScrambledKeptText()); });
    // Comes last because FormCreate writes to the status label, the icon list and the icon button,
    // which must already be built.
    m_launchAccepted = FormCreate(commandLine);
}

TLoginFrm::~TLoginFrm() { FormDestroy(); }

void TLoginFrm::FormDestroy()
{
    // The settings lines belong to this window.
    Constant::SettingsLines.reset();
}

// On a refused launch argument this returns before the settings are read and the icon list is
// filled; the constructor keeps the result for LaunchAccepted.
bool TLoginFrm::FormCreate(const QString &commandLine)
{
    // loginbtnClick goes on only while this is not "YES".
    Constant::LoginStarted = QStringLiteral("NO");
    LoadMachineId();
    const QString argument = CleanCommandLine(commandLine, GetExeFolder(), Constant::RoomExeName);
    const auto launch = ParseLaunchArgument(argument);
    if (!launch) {
        ShowLaunchError(LaunchErrorText());
        QCoreApplication::exit(0);
        return false;
    }
    StoreLaunchInfo(*launch);
    StatusLBL->setText(QStringLiteral("Ready"));
    CreateDataSubFolder(QStringLiteral("cacheF"));

    // Guarantees a list to write into below. Without a settings file the list stays as it is and
    // nothing is applied.
    if (!Constant::SettingsLines)
        Constant::SettingsLines = std::make_unique<QStringList>();
    const QString settingsPath = SettingsFilePath();
    if (QFile::exists(settingsPath)) {
        *Constant::SettingsLines = ReadSettingsLines(settingsPath);
        ApplySettingsLines(*Constant::SettingsLines);
    }

    // Filled after the settings step because UseNewIcons reads the shared icon style at this
    // moment. Items made here keep their pictures if the style changes later.
    listicons->clear();
    const bool newSet = UseNewIcons();
    listicons->setIconSize(UserIconSize(newSet));
    // Row i holds icon i. listiconsClick and ProfileimageBtnClick rely on this by using the row
    // number as the icon index.
    for (int i = 0; i < UserIconCount; ++i)
        listicons->addItem(new QListWidgetItem(QIcon(UserIcon(newSet, i)), QString::number(i)));
    ProfileimageBtn->setIconSize(UserIconSize(newSet));
    SetIconIndex(0);
    return true;
}

bool TLoginFrm::UseNewIcons() const { return IsNewIconStyle(Constant::IconStyle); }

// Creates every child widget and connects its signals, but places little: Relayout sets most
// positions once it is known which rows are shown.
void TLoginFrm::BuildComponents()
{
    QFile style(QStringLiteral(":/style/LoginFrm.qss"));
    if (style.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(style.readAll()));
    resize(kWidth, kGuestHeight);
    // Only the width is fixed; the height stays free for GrowBy.
    setFixedWidth(kWidth);

    // Sets the object name and returns the widget with its own type. The names matter beyond the
    // style sheet: the picture paths of the close and arrow buttons are built from them.
    auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };

    m_topBar = named(new QLabel(this), "TopBar");
    lgnlbl = named(new QLabel(this), "lgnlbl");
    lgnlbl->installEventFilter(this);
    lgnlbl->setCursor(Qt::SizeAllCursor);
    closeBtn = named(new QPushButton(this), "closeBtn");
    closeBtn->setFocusPolicy(Qt::NoFocus);
    connect(closeBtn, &QPushButton::clicked, this, &TLoginFrm::closeBtnClick);

    LoginTab = named(new QTabBar(this), "LoginTab");
    LoginTab->setDrawBase(false);
    LoginTab->setExpanding(false);
    for (int i = 0; i < 3; ++i)
        LoginTab->addTab(QIcon(CheckPicture(i == 0)), QString());
    // The signal carries only the new tab, so m_currentTab remembers the old one, whose tick has
    // to be cleared. Going from 0 to 2 calls LoginTabTabSelected(0, false) and then (2, true).
    connect(LoginTab, &QTabBar::currentChanged, this, [this](int tab) {
        if (m_currentTab == tab)
            return;
        LoginTabTabSelected(m_currentTab, false);
        m_currentTab = tab;
        LoginTabTabSelected(tab, true);
    });

    lblUserName = named(new QLabel(this), "lblUserName");
    UserNEd = named(new QComboBox(this), "UserNEd");
    UserNEd->setEditable(true);
    UserNEd->setInsertPolicy(QComboBox::NoInsert);
    // Without a completer, typing the start of a saved name does not turn it into that name.
    UserNEd->setCompleter(nullptr);
    // Only a limit on typing. loginbtnClick applies the narrower range of 3 to 40 after cleaning
    // the name.
    UserNEd->lineEdit()->setMaxLength(150);
    UserNEd->lineEdit()->setPlaceholderText(QStringLiteral("UserName"));
    UserNEd->setToolTip(QStringLiteral("UserName"));
    // Fires for typed text as well as for a name picked from the list, so every keystroke in the
    // name empties the password boxes.
    connect(UserNEd, &QComboBox::editTextChanged, this, &TLoginFrm::UserNEdChange);

    // Takes the member pointers by reference and fills them in. Label and edit are children of the
    // row, so hiding the row hides both. The edit is 354 - 148 = 206 wide and starts at 136, level
    // with the name box above it.
    auto passwordRow = [&](QWidget *&row, QLabel *&label, QLineEdit *&edit, const char *rowName,
                           const char *labelName, const char *editName) {
        row = named(new QWidget(this), rowName);
        label = named(new QLabel(row), labelName);
        edit = named(new QLineEdit(row), editName);
        edit->setEchoMode(QLineEdit::Password);
        label->setGeometry(12, 4, 120, 26);
        edit->setGeometry(136, 4, kWidth - 148, 26);
    };
    passwordRow(psspnl, lblroompass, MemberPass, "psspnl", "lblroompass", "MemberPass");
    passwordRow(regpasPnl, lblNamepass, RegPass, "regpasPnl", "lblNamepass", "RegPass");

    Prevbtn = named(new QPushButton(this), "Prevbtn");
    NextBtn = named(new QPushButton(this), "NextBtn");
    for (auto [button, size, fallback] : {std::tuple{closeBtn, QSize(24, 22), u"✕"}, std::tuple{Prevbtn, QSize(20, 20), u"◀"},
                                          std::tuple{NextBtn, QSize(20, 20), u"▶"}}) {
        // A missing picture is replaced by a text symbol, so the button is never blank.
        const QPixmap picture(QStringLiteral(":/room/") + button->objectName() + QStringLiteral(".png"));
        if (picture.isNull()) {
            button->setText(QString::fromUtf16(fallback));
        } else {
            button->setIcon(QIcon(picture));
            button->setIconSize(size);
        }
    }
    ProfileimageBtn = named(new QPushButton(this), "ProfileimageBtn");
    connect(Prevbtn, &QPushButton::clicked, this, &TLoginFrm::PrevbtnClick);
    connect(NextBtn, &QPushButton::clicked, this, &TLoginFrm::NextBtnClick);
    connect(ProfileimageBtn, &QPushButton::clicked, this, &TLoginFrm::ProfileimageBtnClick);

    savename = named(new QPushButton(this), "savename");
    delname = named(new QPushButton(this), "delname");
    for (auto [button, index, fallback] : {std::tuple{savename, 0, u"💾"}, std::tuple{delname, 1, u"🗑"}}) {
        const QPixmap picture(QStringLiteral(":/room/saveloginbtn/%1.png").arg(index));
        if (picture.isNull())
            button->setText(QString::fromUtf16(fallback));
        else
            button->setIcon(QIcon(picture));
    }
    connect(savename, &QPushButton::clicked, this, &TLoginFrm::savenameClick);
    connect(delname, &QPushButton::clicked, this, &TLoginFrm::delnameClick);

    listicons = named(new QListWidget(this), "listicons");
    listicons->setViewMode(QListView::IconMode);
    listicons->setMovement(QListView::Static);
    listicons->setResizeMode(QListView::Adjust);
    listicons->setGridSize(QSize(40, 46));
    listicons->hide();
    connect(listicons, &QListWidget::itemClicked, this, [this] { listiconsClick(); });

    loginbtn = named(new QPushButton(this), "loginbtn");
    cancelbtn = named(new QPushButton(this), "cancelbtn");
    buynmbtn = named(new QPushButton(this), "buynmbtn");
    loginbtn->setDefault(true);
    connect(loginbtn, &QPushButton::clicked, this, &TLoginFrm::loginbtnClick);
    connect(cancelbtn, &QPushButton::clicked, this, &TLoginFrm::cancelbtnClick);
    connect(buynmbtn, &QPushButton::clicked, this, &TLoginFrm::buynmbtnClick);

    StatusLBL = named(new QLabel(this), "StatusLBL");
    proge = named(new QProgressBar(this), "proge");
    proge->setTextVisible(false);
    proge->setRange(0, 100);
    proge->setValue(0);
    tmrproge = named(new QTimer(this), "tmrproge");
    tmrproge->setInterval(80);
    connect(tmrproge, &QTimer::timeout, this, &TLoginFrm::tmrprogeTimer);
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &TLoginFrm::Timer1Timer);
    Timer1->start();

    ErrorPNL = named(new QFrame(this), "ErrorPNL");
    ERRORLBL = named(new QLabel(ErrorPNL), "ERRORLBL");
    lblerrormsg = named(new QLabel(ErrorPNL), "lblerrormsg");
    lblerrormsg->setWordWrap(true);
    lblerrormsg->setAlignment(Qt::AlignCenter);
    ERRORLBL->setAlignment(Qt::AlignCenter);
    errorokbtn = named(new QPushButton(ErrorPNL), "errorokbtn");
    connect(errorokbtn, &QPushButton::clicked, this, &TLoginFrm::errorokbtnClick);
    ErrorPNL->hide();

    // Texts from the settings and the server are shown as they are.
    for (QLabel *label : {lgnlbl, lblUserName, lblroompass, lblNamepass, StatusLBL, ERRORLBL, lblerrormsg})
        label->setTextFormat(Qt::PlainText);
}

// Walks down the window with y, adding the height of each part that is shown. It reads the current
// visibility and window height, so both must be up to date before the call.
void TLoginFrm::Relayout()
{
    const int w = width();
    m_topBar->setGeometry(0, 0, w, kTopBarHeight);
    lgnlbl->setGeometry(10, 0, w - 50, kTopBarHeight);
    closeBtn->setGeometry(w - 30, 4, 26, 22);
    int y = kTopBarHeight + 6;
    LoginTab->setGeometry(10, y, w - 20, 30);
    y += 36;
    lblUserName->setGeometry(12, y, 120, 28);
    UserNEd->setGeometry(136, y, w - 148, 28);
    y += 34;
    for (QWidget *row : {psspnl, regpasPnl}) {
        // isVisibleTo tells whether the row would show once the window does, so the layout also
        // comes out right while the window is hidden. A hidden row takes no space.
        if (row->isVisibleTo(this)) {
            row->setGeometry(0, y, w, kRowHeight);
            y += kRowHeight;
        }
    }
    Prevbtn->setGeometry(96, y + 8, 32, 28);
    ProfileimageBtn->setGeometry(134, y + 1, 42, 42);
    NextBtn->setGeometry(182, y + 8, 32, 28);
    savename->setGeometry(w - 92, y + 8, 36, 28);
    delname->setGeometry(w - 50, y + 8, 36, 28);
    y += 50;
    if (listicons->isVisibleTo(this)) {
        listicons->setGeometry(10, y, w - 20, kIconListHeight);
        y += kIconListHeight + kStatusHeight;
    }
    loginbtn->setGeometry(12, y, 96, 30);
    cancelbtn->setGeometry(116, y, 96, 30);
    buynmbtn->setGeometry(220, y, w - 232, 30);
    y += 40;
    StatusLBL->setGeometry(12, y, w - 24, kStatusHeight);
    y += kStatusHeight + 4;
    proge->setGeometry(12, y, w - 24, 8);

    // Covers everything below the top bar, so the window can still be moved and closed while an
    // error is shown. At height 248 the panel is 218 high, which puts the title at 39, the message
    // at 75 and the button at 133.
    ErrorPNL->setGeometry(0, kTopBarHeight, w, height() - kTopBarHeight);
    const int ph = ErrorPNL->height();
    ERRORLBL->setGeometry(10, ph / 2 - 70, w - 20, 32);
    lblerrormsg->setGeometry(20, ph / 2 - 34, w - 40, 48);
    errorokbtn->setGeometry(w / 2 - 45, ph / 2 + 24, 90, 30);
}

// The delta is relative, so it must match the visibility change the caller has just made, or the
// height drifts with each call. The resize comes first because Relayout sizes the error panel from
// height().
void TLoginFrm::GrowBy(int delta)
{
    resize(width(), height() + delta);
    Relayout();
}

void TLoginFrm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xf3, 0xf6, 0xfb));
    painter.setPen(QColor(0x1f, 0x3a, 0x63));
    // A one pixel pen draws the right and bottom edges one pixel outside the rectangle, hence the
    // -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TLoginFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for instance on restoring a minimized
    // window. Skipping it keeps what the user has typed.
    if (!event->spontaneous())
        FormShow();
}

void TLoginFrm::FormShow()
{
    Constant::LoginType = QStringLiteral("Gue");
    psspnl->hide();
    regpasPnl->hide();
    buynmbtn->hide();
    listicons->hide();
    ErrorPNL->hide();
    LoadSavedLogins();
    ApplyLanguage();
    // Needs the hide calls above, since it lays out by visibility.
    Relayout();
    // move sets the top left corner, so half the window's size is taken off the centre. For a 354
    // by 248 window in an available area of 1920 by 1040 at 0,0 this is (959 - 176, 519 - 123) =
    // (783, 396).
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TLoginFrm::hideEvent(QHideEvent *event)
{
    FormHide();
    QWidget::hideEvent(event);
}

// The bar keeps its value; only an accepted login starts the timer again.
void TLoginFrm::FormHide() { tmrproge->stop(); }

void TLoginFrm::closeEvent(QCloseEvent *event)
{
    // The main window: closing it ends the program.
    QWidget::closeEvent(event);
    if (event->isAccepted())
        QCoreApplication::quit();
}

// Returning true consumes the press on the title label; other events go on to the base class.
bool TLoginFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lgnlbl && event->type() == QEvent::MouseButtonPress)
        return lgnlblMouseDown(static_cast<QMouseEvent *>(event)->button());
    return QWidget::eventFilter(watched, event);
}

bool TLoginFrm::lgnlblMouseDown(Qt::MouseButton button)
{
    // The window has no frame: the title label moves it.
    if (button != Qt::LeftButton)
        return false;
    // There is no window handle before the native window exists. The press then counts as handled,
    // but nothing moves.
    if (QWindow *window = windowHandle())
        window->startSystemMove();
    return true;
}

// Adds 5 of 255 every 10 ms, so the window is opaque after 51 ticks, about half a second, and the
// timer stops itself.
void TLoginFrm::Timer1Timer()
{
    if (m_alpha < 255) {
        m_alpha = qMin(255, m_alpha + 5);
        setWindowOpacity(m_alpha / 255.0);
    }
    if (m_alpha >= 255)
        Timer1->stop();
}

// Runs from 0 to 99 and starts again, never reaching 100. At 80 ms a step one round takes 8
// seconds; it shows activity, not real progress.
void TLoginFrm::tmrprogeTimer() { proge->setValue((proge->value() + 1) % proge->maximum()); }

// Can be called again after a language change. It also sets the status line back to the ready
// text, replacing any message there.
void TLoginFrm::ApplyLanguage()
{
    errorokbtn->setText(Tr(u"Ok", u"تم"));
    lgnlbl->setText(Tr(u"Varnesk - Login", u"Varnesk - دخول"));
    buynmbtn->setText(Tr(u"Buy NickName", u"أشتري أسم"));
    cancelbtn->setText(Tr(u"Cancel", u"ألغاء"));
    loginbtn->setText(Tr(u"Login", u"دخول"));
    LoginTab->setTabText(0, Tr(u"Guest", u"زائر"));
    LoginTab->setTabText(1, Tr(u"Member", u"عضو"));
    LoginTab->setTabText(2, Tr(u"Registered", u"مسجل"));
    lblUserName->setText(Tr(u"UserName : ", u"الأسم : "));
    lblNamepass->setText(Tr(u"Name Password : ", u"كلمة مرور : "));
    lblroompass->setText(Tr(u"Room Password : ", u"كلمة مرور الغرفة : "));
    StatusLBL->setText(Tr(u"Ready", u"الأتصال جاهز"));
}

// Called twice for a change of tab. The call for the old tab closes the icon list and clears the
// tick; the call for the new one sets the login type and the rows.
void TLoginFrm::LoginTabTabSelected(int tab, bool selected)
{
    if (listicons->isVisible()) {
        listicons->hide();
        GrowBy(-(kIconListHeight + kStatusHeight));
    }
    LoginTab->setTabIcon(tab, QIcon(CheckPicture(selected)));
    // The old tab's rows stay until the call for the new tab, which compares them with what it
    // needs and resizes once.
    if (!selected)
        return;
    const bool roomRow = tab >= 1;
    const bool nameRow = tab == 2;
    Constant::LoginType = tab == 0 ? QStringLiteral("Gue") : tab == 1 ? QStringLiteral("Mem") : QStringLiteral("Reg");
    int delta = 0;
    // Takes off each row now shown and adds each row wanted. Guest to Registered gives +68;
    // Registered to Member gives -34 + 34 for the room row and -34 for the name row, so -34 in
    // all.
    for (auto [row, show] : {std::pair{psspnl, roomRow}, std::pair{regpasPnl, nameRow}}) {
        if (!row->isHidden())
            delta -= kRowHeight;
        if (show)
            delta += kRowHeight;
        row->setVisible(show);
    }
    buynmbtn->setVisible(tab == 2);
    GrowBy(delta);
}

// Does no range check: callers must pass 0 to UserIconCount - 1. This index is also what gets
// saved and used for the login.
void TLoginFrm::SetIconIndex(int index)
{
    m_iconIndex = index;
    ProfileimageBtn->setIcon(QIcon(UserIcon(UseNewIcons(), index)));
}

// Wraps from the first icon to the last, as NextBtnClick does the other way.
void TLoginFrm::PrevbtnClick() { SetIconIndex(m_iconIndex <= 0 ? UserIconCount - 1 : m_iconIndex - 1); }

void TLoginFrm::NextBtnClick() { SetIconIndex(m_iconIndex >= UserIconCount - 1 ? 0 : m_iconIndex + 1); }

void TLoginFrm::ProfileimageBtnClick()
{
    // Read before the visibility changes, so the same answer decides both the list's state and the
    // sign of the height change.
    const bool show = listicons->isHidden();
    // Marks the icon in use. Setting the row from code does not send itemClicked, so
    // listiconsClick does not run.
    if (m_iconIndex >= 0 && m_iconIndex < listicons->count())
        listicons->setCurrentRow(m_iconIndex);
    listicons->setVisible(show);
    GrowBy(show ? kIconListHeight + kStatusHeight : -(kIconListHeight + kStatusHeight));
}

// The list stays open after a choice, until the icon button is pressed again or the tab changes.
void TLoginFrm::listiconsClick()
{
    if (listicons->count() > 0 && listicons->currentRow() >= 0)
        SetIconIndex(listicons->currentRow());
}

// Relayout fits the panel to the present height, and raise puts it above the other widgets, which
// it covers until OK is pressed.
void TLoginFrm::ShowInputError(const QString &title, const QString &message)
{
    ERRORLBL->setText(title);
    lblerrormsg->setText(message);
    Relayout();
    ErrorPNL->show();
    ErrorPNL->raise();
    ShakeForm(this);
}

void TLoginFrm::errorokbtnClick() { ErrorPNL->hide(); }

// Each failed check shows its message and returns with LoginStarted unchanged, so the user can try
// again. MyIcon and MyName may already be set by then; the passwords are stored only once every
// check has passed.
void TLoginFrm::loginbtnClick()
{
    if (Constant::LoginStarted == QLatin1String("YES"))
        return;
    const QString errorTitle = Tr(u"Error", u"خطأ");
    Constant::MyIcon = QString::number(m_iconIndex);

    QString name = UserNEd->currentText();
    if (name.isEmpty())
        return ShowInputError(errorTitle, Tr(u"UserName is Empty!", u"رجاء كتابة أسمك!"));
    // Removed before trimming, because a removed character can leave a blank at the edge: "| abc"
    // becomes " abc" and then "abc".
    for (const char *bad : {"|", "\r", "\n"})
        name = ReplaceAllText(name, QString::fromLatin1(bad), QString());
    name = TrimBlanks(name);
    Constant::MyName = name;
    // Tested again because a name of only bars and blanks is empty by now.
    if (name.isEmpty())
        return ShowInputError(errorTitle, Tr(u"UserName is Empty!", u"رجاء كتابة أسمك!"));
    // size counts UTF-16 units, so a character outside the basic plane, such as many emoji, counts
    // as two.
    if (name.size() < 3)
        return ShowInputError(errorTitle, Tr(u"userName is Too Short!", u"اسمك يجب أن يكون ثلاثة أحرف أو أكثر!"));
    if (name.size() > 40)
        return ShowInputError(errorTitle,
                              Tr(u"userName is Too Big Max characters is 40!", u"الأسم يجب أن لا يزيد عن 40 حرف!"));
    // Only the password that belongs to the login type is required. A Registered login may leave
    // the room password empty.
    if (Constant::LoginType == QLatin1String("Mem") && MemberPass->text().isEmpty())
        return ShowInputError(errorTitle, Tr(u"Please Enter Your Password!", u"كلمة المرور فارغة"));
    if (Constant::LoginType == QLatin1String("Reg") && RegPass->text().isEmpty())
        return ShowInputError(errorTitle,
                              Tr(u"Please Enter Your Password!", u"قم بكتابة كلمة مرور أسمك المسجل !"));
    // Only the boxes this login type shows are sent; a hidden box may hold a
    // saved password the user cannot see. What is sent travels as typed in
    // one line: a bar or line break would shift every later field.
    const bool roomBoxShown = Constant::LoginType == QLatin1String("Mem") || Constant::LoginType == QLatin1String("Reg");
    const bool nameBoxShown = Constant::LoginType == QLatin1String("Reg");
    const QString roomPassword = roomBoxShown ? MemberPass->text() : QString();
    const QString namePassword = nameBoxShown ? RegPass->text() : QString();
    // Passwords are refused, not cleaned as the name is, since a silently altered password would
    // no longer match. A box that is not shown gives an empty text and passes.
    for (const QString &text : {roomPassword, namePassword}) {
        if (text.contains(u'|') || text.contains(u'\r') || text.contains(u'\n'))
            return ShowInputError(errorTitle, Tr(u"A password cannot contain \"|\" or a line break!",
                                                 u"كلمة المرور لا يمكن أن تحتوي على \"|\" أو سطر جديد!"));
    }

    Constant::MemberPassword = roomPassword;
    Constant::RegPassword = namePassword;
    tmrproge->start();
    // Set before the room window opens, so a click that arrives during the opening is ignored.
    Constant::LoginStarted = QStringLiteral("YES");
    if (OpenRoomWindow)
        OpenRoomWindow();
}

void TLoginFrm::cancelbtnClick() { close(); }

void TLoginFrm::closeBtnClick() { close(); }

void TLoginFrm::buynmbtnClick()
{
    QDesktopServices::openUrl(QUrl(Constant::PanelRootUrl + QStringLiteral("/buy")));
}

// Takes the name as typed, without the cleaning done at login, and both password boxes whichever
// tab is chosen.
void TLoginFrm::savenameClick()
{
    SaveLogin(UserNEd->currentText(), MemberPass->text(), QString::number(m_iconIndex), RegPass->text());
}

void TLoginFrm::SaveLogin(const QString &userName, const QString &roomPassword, const QString &iconIndex,
                          const QString &namePassword)
{
    // Nothing is stored for an empty name, but SaveFinished still runs, so the list is reloaded
    // and the form ends up empty.
    if (userName.isEmpty()) {
        SaveFinished(userName, true);
        return;
    }
    // The list is refreshed once the keychain has answered, so reading the
    // login back cannot overtake its writing.
    m_typedPasswords = {roomPassword, namePassword};
    m_store->Save(userName, roomPassword, iconIndex, namePassword);
}

void TLoginFrm::SaveFinished(const QString &userName, bool ok)
{
    // Reloading selects the first saved name, so the saved one has to be put back afterwards.
    LoadSavedLogins();
    UserNEd->setEditText(userName);
    UserNEdChange();
    if (!ok) {
        // Tell the user, and keep what was typed: it is not stored anywhere.
        StatusLBL->setText(SavedLoginStore::KeychainUnavailableText());
        // Must follow UserNEdChange, which empties both boxes.
        MemberPass->setText(m_typedPasswords.first);
        RegPass->setText(m_typedPasswords.second);
    }
    m_typedPasswords = {};
}

// After the reload the box shows the first remaining name, or nothing if none is left.
void TLoginFrm::delnameClick()
{
    m_store->Remove(UserNEd->currentText());
    LoadSavedLogins();
}

void TLoginFrm::LoadSavedLogins()
{
    // Clearing and refilling the box would otherwise run UserNEdChange for passing texts and start
    // needless password requests. It is called once at the end instead, directly, so the blocker
    // does not stop it.
    const QSignalBlocker blocker(UserNEd);
    UserNEd->clear();
    UserNEd->setEditText(QString());
    const QStringList names = m_store->Names();
    if (!names.isEmpty()) {
        UserNEd->addItems(names);
        UserNEd->setCurrentIndex(0);
    }
    UserNEdChange();
}

// Brings icon and passwords in line with the name in the box. The passwords come later through
// passwordsLoaded, which drops them if the name has changed again.
void TLoginFrm::UserNEdChange()
{
    const QString name = UserNEd->currentText();
    // The passwordsLoaded handler skips empty passwords, so without this the previous name's
    // password would stay in the box.
    MemberPass->clear();
    RegPass->clear();
    // toInt gives 0 for a missing or unreadable number, and qBound pulls a stored index that is
    // too large back to the last icon.
    SetIconIndex(qBound(0, m_store->IconText(name).toInt(), UserIconCount - 1));
    if (m_store->Contains(name))
        m_store->LoadPasswords(name);
}
