// The login window: launch argument, input checks, login types and icons,
// captions in both languages.
#include "LoginTestSupport.h"

#include "room/ui/IconSets.h"
#include "room/core/SettingsFile.h"
#include "room/window/Tchatu.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

static QStringList g_launchErrors;

class tst_LoginWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void launchArgument_data();
    void launchArgument();
    void loginChecks_data();
    void loginChecks();
    void secondClickDoesNothing();
    void loginTypesResizeWindow();
    void iconChoiceWraps();
    void iconListTogglesAndPicks();
    void iconSetFollowsRoom_data();
    void iconSetFollowsRoom();
    void captionsFollowLanguage_data();
    void captionsFollowLanguage();
    void timersKeepTheirIntervals();
    void buyButtonOpensThePanel();

private:
    std::unique_ptr<TLoginFrm> m_form;
};

void tst_LoginWindow::initTestCase()
{
    LoadShippedDeployment();
    TLoginFrm::ShowLaunchError = [](const QString &text) { g_launchErrors << text; };
}

void tst_LoginWindow::init()
{
    g_launchErrors.clear();
    QFile::remove(SettingsFilePath());
    Constant::UiLanguage = QStringLiteral("0");
    Constant::LoginStarted.clear();
    Constant::MyName.clear();
}

void tst_LoginWindow::cleanup()
{
    m_form.reset();
    delete chatu.data();
}

void tst_LoginWindow::launchArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("twelve fields") << ValidLaunchArgument() << true;
    QTest::newRow("eleven fields") << EncodeBase64(QString(11, '~').chopped(1)) << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("no tilde") << EncodeBase64("no separators here") << false;
}

void tst_LoginWindow::launchArgument()
{
    QFETCH(QString, argument);
    QFETCH(bool, accepted);
    m_form.reset(NewLoginForm(argument));
    QCOMPARE(m_form->LaunchAccepted(), accepted);
    if (accepted) {
        QVERIFY(g_launchErrors.isEmpty());
        QCOMPARE(Constant::RoomName, QStringLiteral("Test Room"));
        QCOMPARE(Child<QLabel>(m_form.get(), "StatusLBL")->text(), QStringLiteral("Ready"));
        QCOMPARE(Constant::LoginStarted, QStringLiteral("NO"));
    } else {
        QCOMPARE(g_launchErrors, QStringList{QStringLiteral("Error \n\rPlease Use A Valid Room URL")});
    }
}

void tst_LoginWindow::loginChecks_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("roomPassword");
    QTest::addColumn<QString>("namePassword");
    QTest::addColumn<QString>("error"); // empty: accepted
    QTest::addColumn<QString>("storedName");
    const QString empty = QStringLiteral("UserName is Empty!");
    const QString noPassword = QStringLiteral("Please Enter Your Password!");
    const QString badPassword = QStringLiteral("A password cannot contain \"|\" or a line break!");
    QTest::newRow("3 characters") << 0 << "abc" << "" << "" << "" << "abc";
    QTest::newRow("40 characters") << 0 << QString(40, 'x') << "" << "" << "" << QString(40, 'x');
    QTest::newRow("2 characters") << 0 << "ab" << "" << "" << "userName is Too Short!" << "ab";
    QTest::newRow("41 characters") << 0 << QString(41, 'x') << "" << ""
                                   << "userName is Too Big Max characters is 40!" << QString(41, 'x');
    QTest::newRow("empty") << 0 << "" << "" << "" << empty << "";
    QTest::newRow("only bars and breaks") << 0 << " |\r\n| " << "" << "" << empty << "";
    QTest::newRow("bar inside") << 0 << "ab|c d" << "" << "" << "" << "abc d";
    QTest::newRow("blanks trimmed before counting") << 0 << "  ab  " << "" << "" << "userName is Too Short!" << "ab";
    QTest::newRow("arabic name") << 0 << "أحمد" << "" << "" << "" << "أحمد";
    QTest::newRow("member without room password") << 1 << "member1" << "" << "" << noPassword << "member1";
    QTest::newRow("member with room password") << 1 << "member1" << "pw" << "" << "" << "member1";
    QTest::newRow("registered without name password") << 2 << "reg1" << "pw" << "" << noPassword << "reg1";
    QTest::newRow("registered with name password only") << 2 << "reg1" << "" << "np" << "" << "reg1";
    QTest::newRow("password holding a bar") << 1 << "member1" << "p|w" << "" << badPassword << "member1";
    QTest::newRow("password holding a line break") << 2 << "reg1" << "" << "n\np" << badPassword << "reg1";
}

void tst_LoginWindow::loginChecks()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QString, roomPassword);
    QFETCH(QString, namePassword);
    QFETCH(QString, error);
    QFETCH(QString, storedName);
    m_form.reset(NewLoginForm());
    m_form->show();
    Child<QTabBar>(m_form.get(), "LoginTab")->setCurrentIndex(tab);
    Child<QComboBox>(m_form.get(), "UserNEd")->setEditText(name);
    Child<QLineEdit>(m_form.get(), "MemberPass")->setText(roomPassword);
    Child<QLineEdit>(m_form.get(), "RegPass")->setText(namePassword);
    QTest::mouseClick(Child<QPushButton>(m_form.get(), "loginbtn"), Qt::LeftButton);

    auto *panel = Child<QFrame>(m_form.get(), "ErrorPNL");
    if (error.isEmpty()) {
        QVERIFY(!panel->isVisible());
        QVERIFY(chatu);
        QCOMPARE(Constant::LoginStarted, QStringLiteral("YES"));
        QCOMPARE(Constant::MyName, storedName);
        QCOMPARE(Constant::MemberPassword, roomPassword);
        QCOMPARE(Constant::RegPassword, namePassword);
        QVERIFY(Child<QTimer>(m_form.get(), "tmrproge")->isActive());
    } else {
        QVERIFY(panel->isVisible());
        QCOMPARE(Child<QLabel>(m_form.get(), "ERRORLBL")->text(), QStringLiteral("Error"));
        QCOMPARE(Child<QLabel>(m_form.get(), "lblerrormsg")->text(), error);
        QVERIFY(!chatu);
        QCOMPARE(Constant::LoginStarted, QStringLiteral("NO"));
        QCOMPARE(Constant::MyName, storedName.isEmpty() ? Constant::MyName : storedName);
        QTest::mouseClick(Child<QPushButton>(m_form.get(), "errorokbtn"), Qt::LeftButton);
        QVERIFY(!panel->isVisible());
    }
}

void tst_LoginWindow::secondClickDoesNothing()
{
    m_form.reset(NewLoginForm());
    m_form->show();
    Child<QComboBox>(m_form.get(), "UserNEd")->setEditText("first");
    auto *login = Child<QPushButton>(m_form.get(), "loginbtn");
    QTest::mouseClick(login, Qt::LeftButton);
    QPointer<Tchatu> room = chatu;
    QVERIFY(room);
    // A name that would now be refused shows nothing and changes nothing.
    Child<QComboBox>(m_form.get(), "UserNEd")->setEditText("");
    QTest::mouseClick(login, Qt::LeftButton);
    QCOMPARE(chatu.data(), room.data());
    QVERIFY(!Child<QFrame>(m_form.get(), "ErrorPNL")->isVisible());
    QCOMPARE(Constant::MyName, QStringLiteral("first"));
}

void tst_LoginWindow::loginTypesResizeWindow()
{
    m_form.reset(NewLoginForm());
    m_form->show();
    auto *tabs = Child<QTabBar>(m_form.get(), "LoginTab");
    auto *roomRow = Child<QWidget>(m_form.get(), "psspnl");
    auto *nameRow = Child<QWidget>(m_form.get(), "regpasPnl");
    auto *buy = Child<QPushButton>(m_form.get(), "buynmbtn");
    const int guestHeight = m_form->height();
    QCOMPARE(guestHeight, 248);
    QCOMPARE(m_form->width(), 354);
    QCOMPARE(Constant::LoginType, QStringLiteral("Gue"));
    QVERIFY(!roomRow->isVisible() && !nameRow->isVisible() && !buy->isVisible());

    tabs->setCurrentIndex(1);
    QCOMPARE(Constant::LoginType, QStringLiteral("Mem"));
    QVERIFY(roomRow->isVisible() && !nameRow->isVisible() && !buy->isVisible());
    QCOMPARE(m_form->height(), guestHeight + roomRow->height());

    tabs->setCurrentIndex(2);
    QCOMPARE(Constant::LoginType, QStringLiteral("Reg"));
    QVERIFY(roomRow->isVisible() && nameRow->isVisible() && buy->isVisible());
    QCOMPARE(m_form->height(), guestHeight + roomRow->height() + nameRow->height());

    tabs->setCurrentIndex(0);
    QCOMPARE(Constant::LoginType, QStringLiteral("Gue"));
    QCOMPARE(m_form->height(), guestHeight);
    // Every control stays inside the window.
    for (QWidget *child : m_form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisible())
            QVERIFY2(m_form->rect().contains(child->geometry()), qPrintable(child->objectName()));
    }
}

void tst_LoginWindow::iconChoiceWraps()
{
    m_form.reset(NewLoginForm());
    m_form->show();
    QCOMPARE(m_form->IconIndex(), 0);
    QTest::mouseClick(Child<QPushButton>(m_form.get(), "Prevbtn"), Qt::LeftButton);
    QCOMPARE(m_form->IconIndex(), 44);
    QTest::mouseClick(Child<QPushButton>(m_form.get(), "NextBtn"), Qt::LeftButton);
    QCOMPARE(m_form->IconIndex(), 0);
    QTest::mouseClick(Child<QPushButton>(m_form.get(), "NextBtn"), Qt::LeftButton);
    QCOMPARE(m_form->IconIndex(), 1);
}

void tst_LoginWindow::iconListTogglesAndPicks()
{
    m_form.reset(NewLoginForm());
    m_form->show();
    auto *list = Child<QListWidget>(m_form.get(), "listicons");
    QCOMPARE(list->count(), 45);
    QCOMPARE(list->item(44)->text(), QStringLiteral("44"));
    const int height = m_form->height();
    QTest::mouseClick(Child<QPushButton>(m_form.get(), "ProfileimageBtn"), Qt::LeftButton);
    QVERIFY(list->isVisible());
    const int grown = m_form->height() - height;
    QVERIFY(grown > 0);
    list->setCurrentRow(17);
    m_form->listiconsClick();
    QCOMPARE(m_form->IconIndex(), 17);
    // Changing the login type folds the list away again.
    Child<QTabBar>(m_form.get(), "LoginTab")->setCurrentIndex(1);
    QVERIFY(!list->isVisible());
    QCOMPARE(m_form->height(), height + Child<QWidget>(m_form.get(), "psspnl")->height());
    QCOMPARE(m_form->IconIndex(), 17);
}

void tst_LoginWindow::iconSetFollowsRoom_data()
{
    QTest::addColumn<QString>("iconSet");
    QTest::addColumn<int>("side");
    QTest::newRow("NEW") << "NEW" << 28;
    QTest::newRow("old") << "OLD" << 24;
    QTest::newRow("lower-case new is the old set") << "new" << 24;
}

void tst_LoginWindow::iconSetFollowsRoom()
{
    QFETCH(QString, iconSet);
    QFETCH(int, side);
    m_form.reset(NewLoginForm(ValidLaunchArgument(iconSet)));
    auto *list = Child<QListWidget>(m_form.get(), "listicons");
    QCOMPARE(list->iconSize(), QSize(side, side));
    QCOMPARE(list->item(3)->icon().availableSizes().value(0), QSize(side, side));
    // The pictures are the program's own icons, not stand-ins.
    const QImage expected(side == 28 ? QStringLiteral(":/Uicons/U3.png") : QStringLiteral(":/Uicons/M3.png"));
    QVERIFY(!expected.isNull());
    QCOMPARE(UserIcon(side == 28, 3).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void tst_LoginWindow::captionsFollowLanguage_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("guestTab");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("shortName");
    QTest::newRow("English") << QByteArray("0\r\n000000\r\n14\r\n") << "Login" << "Guest" << "Ready"
                             << "userName is Too Short!";
    QTest::newRow("Arabic") << QByteArray("1\r\n000000\r\n14\r\n") << "دخول" << "زائر" << "الأتصال جاهز"
                            << "اسمك يجب أن يكون ثلاثة أحرف أو أكثر!";
}

void tst_LoginWindow::captionsFollowLanguage()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, login);
    QFETCH(QString, guestTab);
    QFETCH(QString, status);
    QFETCH(QString, shortName);
    QFile file(SettingsFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(settings);
    file.close();
    m_form.reset(NewLoginForm());
    m_form->show();
    QCOMPARE(Child<QPushButton>(m_form.get(), "loginbtn")->text(), login);
    QCOMPARE(Child<QTabBar>(m_form.get(), "LoginTab")->tabText(0), guestTab);
    QCOMPARE(Child<QLabel>(m_form.get(), "StatusLBL")->text(), status);
    Child<QComboBox>(m_form.get(), "UserNEd")->setEditText("ab");
    m_form->loginbtnClick();
    QCOMPARE(Child<QLabel>(m_form.get(), "lblerrormsg")->text(), shortName);
}

void tst_LoginWindow::timersKeepTheirIntervals()
{
    m_form.reset(NewLoginForm());
    QCOMPARE(Child<QTimer>(m_form.get(), "Timer1")->interval(), 10);
    QVERIFY(Child<QTimer>(m_form.get(), "Timer1")->isActive());
    QCOMPARE(Child<QTimer>(m_form.get(), "tmrproge")->interval(), 80);
    QVERIFY(!Child<QTimer>(m_form.get(), "tmrproge")->isActive());
    // The fade-in reaches full opacity in 51 steps and stops.
    for (int i = 0; i < 51; ++i)
        m_form->Timer1Timer();
    QVERIFY(!Child<QTimer>(m_form.get(), "Timer1")->isActive());
    QCOMPARE(m_form->windowOpacity(), 1.0);
}

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

void tst_LoginWindow::buyButtonOpensThePanel()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    m_form.reset(NewLoginForm());
    m_form->show();
    Child<QTabBar>(m_form.get(), "LoginTab")->setCurrentIndex(2);
    QTest::mouseClick(Child<QPushButton>(m_form.get(), "buynmbtn"), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(Constant::PanelRootUrl + "/buy")});
}

QTEST_MAIN(tst_LoginWindow)
#include "tst_loginwindow.moc"
