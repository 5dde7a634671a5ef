// The login window: launch argument, input checks, login types and icons,
// captions in both languages.
#include "LoginTestSupport.h"

#include "room/core/SettingsFile.h"
#include "room/ui/IconSets.h"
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

// Drives the login form through its named child widgets and checks the outcome in the widgets, in
// the Constant globals and in chatu, the pointer to the room window. Globals, settings file and
// room window outlive a form, so init() and cleanup() put them back around each test and each data
// row. A test that needs a certain language writes the settings file before it makes the form,
// because the form takes the language from there. Launch errors are collected in this list through
// a replaced hook, and launchArgument() compares them.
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
    void errorTextsFollowLanguage_data();
    void errorTextsFollowLanguage();
    void timersKeepTheirIntervals();
    void buyButtonOpensThePanel();
    void styleComesFromItsResource();
    void hidingStopsTheProgressBar();
    void titleLabelMovesWithTheLeftButton();
    void destroyingFreesTheSettingsLines();

private:
    // Owns the form under test. cleanup() empties it, so the reset() that installs a new form does
    // not meet one left by the previous row.
    std::unique_ptr<TLoginFrm> m_form;
};

void tst_LoginWindow::initTestCase()
{
    LoadShippedDeployment();
    // The hook is static, so this one assignment serves the forms of all tests here.
    TLoginFrm::ShowLaunchError = [](const QString &text) { g_launchErrors << text; };
}

void tst_LoginWindow::init()
{
    g_launchErrors.clear();
    QFile::remove(SettingsFilePath());
    // Without a settings file the form leaves this value alone, so tests that write none, such as
    // loginChecks(), expect English texts.
    Constant::UiLanguage = QStringLiteral("0");
    // Emptied so that a later "NO" or "YES" must have been written by the form under test.
    Constant::LoginStarted.clear();
    // A value no check writes: an error before the name is cleaned must
    // leave it alone.
    Constant::MyName = QStringLiteral("before");
}

// Replaces the whole settings file, whose first line is the language: "0" is English, and other
// values give Arabic. The file is closed when the function returns, so a form made afterwards
// reads the complete content.
static void WriteSettingsFile(const QByteArray &content)
{
    QFile file(SettingsFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void tst_LoginWindow::cleanup()
{
    m_form.reset();
    // Stays null after a refused login, and deleting null does nothing. After an accepted one the
    // room window must go, since the refused rows of loginChecks() require that chatu is null.
    delete chatu.data();
}

void tst_LoginWindow::launchArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("twelve fields") << ValidLaunchArgument() << true;
    // Eleven tildes less one leaves ten, and ten separators make eleven empty fields, one short of
    // the twelve needed. The row fails on the number of fields, not on their content.
    QTest::newRow("eleven fields") << EncodeBase64(QString(11, '~').chopped(1)) << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("no tilde") << EncodeBase64("no separators here") << false;
}

void tst_LoginWindow::launchArgument()
{
    QFETCH(QString, argument);
    QFETCH(bool, accepted);
    // The language here is "1" while init() has set "0", so the value found afterwards tells
    // whether the file was read.
    WriteSettingsFile("1\r\n000000\r\n14\r\n");
    m_form.reset(NewLoginForm(argument));
    QCOMPARE(m_form->LaunchAccepted(), accepted);
    if (accepted) {
        QVERIFY(g_launchErrors.isEmpty());
        QCOMPARE(Constant::RoomName, QStringLiteral("Test Room"));
        // Still English although the language is now "1": the form has not been shown.
        // captionsFollowLanguage() finds the Arabic text of this label after show().
        QCOMPARE(Child<QLabel>(m_form.get(), "StatusLBL")->text(), QStringLiteral("Ready"));
        QCOMPARE(Constant::LoginStarted, QStringLiteral("NO"));
        QCOMPARE(Constant::UiLanguage, QStringLiteral("1"));
    } else {
        // In English whatever the language, and st.dat is not even read.
        QCOMPARE(g_launchErrors, QStringList{QStringLiteral("Error \n\rPlease Use A Valid Room URL")});
        QCOMPARE(Constant::UiLanguage, QStringLiteral("0"));
    }
}

// Rows come in pairs around each limit: 3 and 40 characters pass, 2 and 41 are refused. The two
// sent columns count for accepted rows alone; for refused rows loginChecks() expects both globals
// untouched, whatever stands here.
void tst_LoginWindow::loginChecks_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("roomPassword");
    QTest::addColumn<QString>("namePassword");
    QTest::addColumn<QString>("error"); // empty: accepted
    QTest::addColumn<QString>("storedName"); // MyName afterwards
    QTest::addColumn<QString>("sentRoom");   // MemberPassword when accepted
    QTest::addColumn<QString>("sentName");   // RegPassword when accepted
    const QString empty = QStringLiteral("UserName is Empty!");
    const QString tooShort = QStringLiteral("userName is Too Short!");
    const QString noPassword = QStringLiteral("Please Enter Your Password!");
    const QString badPassword = QStringLiteral("A password cannot contain \"|\" or a line break!");
    QTest::newRow("3 characters") << 0 << "abc" << "" << "" << "" << "abc" << "" << "";
    QTest::newRow("40 characters") << 0 << QString(40, 'x') << "" << "" << "" << QString(40, 'x') << "" << "";
    QTest::newRow("2 characters") << 0 << "ab" << "" << "" << tooShort << "ab" << "" << "";
    QTest::newRow("41 characters") << 0 << QString(41, 'x') << "" << ""
                                   << "userName is Too Big Max characters is 40!" << QString(41, 'x') << "" << "";
    // An empty box is refused before the name is cleaned and stored.
    QTest::newRow("empty") << 0 << "" << "" << "" << empty << "before" << "" << "";
    // Unlike the empty box, this text passes the first check. Without bars and breaks two blanks
    // remain, trimming leaves nothing, and that empty name is stored before the refusal, so MyName
    // is "" and not "before".
    QTest::newRow("only bars and breaks") << 0 << " |\r\n| " << "" << "" << empty << "" << "" << "";
    // The bar is taken out and its neighbours close up, while the blank inside the name stays:
    // "ab|c d" becomes "abc d".
    QTest::newRow("bar inside") << 0 << "ab|c d" << "" << "" << "" << "abc d" << "" << "";
    // Six characters as typed, two after trimming, so the lower limit applies to the cleaned name.
    QTest::newRow("blanks trimmed before counting") << 0 << "  ab  " << "" << "" << tooShort << "ab" << "" << "";
    QTest::newRow("control character at the end") << 0 << "ab\x01" << "" << "" << tooShort << "ab" << "" << "";
    QTest::newRow("tab and unit separator trimmed") << 0 << "\tabc\x1f" << "" << "" << "" << "abc" << "" << "";
    // Trimming does not touch U+00A0, and it counts as one character although it takes two bytes
    // in UTF-8, so the name reaches the minimum of three.
    QTest::newRow("no-break space is kept") << 0 << "ab\u00a0" << "" << "" << "" << "ab\u00a0" << "" << "";
    QTest::newRow("arabic name") << 0 << "أحمد" << "" << "" << "" << "أحمد" << "" << "";
    QTest::newRow("member without room password") << 1 << "member1" << "" << "" << noPassword << "member1" << "" << "";
    QTest::newRow("member with room password") << 1 << "member1" << "pw" << "" << "" << "member1" << "pw" << "";
    // For a registered name the name password is the required one: a room password alone is
    // refused here, and the next row passes without any.
    QTest::newRow("registered without name password") << 2 << "reg1" << "pw" << "" << noPassword << "reg1" << "" << "";
    QTest::newRow("registered with name password only") << 2 << "reg1" << "" << "np" << "" << "reg1" << "" << "np";
    // Passwords are sent as typed; the blanks around "pw" survive, unlike those around a name.
    QTest::newRow("registered with both") << 2 << "reg1" << " pw " << "np" << "" << "reg1" << " pw " << "np";
    QTest::newRow("password holding a bar") << 1 << "member1" << "p|w" << "" << badPassword << "member1" << "" << "";
    QTest::newRow("password holding a line break") << 2 << "reg1" << "" << "n\np" << badPassword << "reg1" << ""
                                                   << "";
    // The room password box is visible for registered names too, so its content is checked even
    // though it may be left empty.
    QTest::newRow("registered room password holding a break") << 2 << "reg1" << "p\rw" << "np" << badPassword
                                                              << "reg1" << "" << "";
    // A hidden box may hold a saved password the user cannot see: it is
    // neither checked nor sent.
    QTest::newRow("guest with hidden passwords holding bars") << 0 << "guest1" << "p|w" << "n|p" << "" << "guest1"
                                                              << "" << "";
    QTest::newRow("member with a hidden name password holding a break") << 1 << "member1" << "pw" << "n\np" << ""
                                                                        << "member1" << "pw" << "";
}

void tst_LoginWindow::loginChecks()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QString, roomPassword);
    QFETCH(QString, namePassword);
    QFETCH(QString, error);
    QFETCH(QString, storedName);
    QFETCH(QString, sentRoom);
    QFETCH(QString, sentName);
    m_form.reset(NewLoginForm());
    m_form->show();
    // The tab decides which password boxes are visible, and with that which passwords are checked
    // and sent.
    Child<QTabBar>(m_form.get(), "LoginTab")->setCurrentIndex(tab);
    Child<QComboBox>(m_form.get(), "UserNEd")->setEditText(name);
    Child<QLineEdit>(m_form.get(), "MemberPass")->setText(roomPassword);
    Child<QLineEdit>(m_form.get(), "RegPass")->setText(namePassword);
    // Markers that no row sends. A refused login must leave them, while an accepted guest login
    // overwrites both with empty text.
    Constant::MemberPassword = QStringLiteral("unset");
    Constant::RegPassword = QStringLiteral("unset");
    QTest::mouseClick(Child<QPushButton>(m_form.get(), "loginbtn"), Qt::LeftButton);

    auto *panel = Child<QFrame>(m_form.get(), "ErrorPNL");
    // Compared for refused rows as well, because the cleaned name is stored before its length is
    // judged: "ab" ends up in MyName and is then refused.
    QCOMPARE(Constant::MyName, storedName);
    if (error.isEmpty()) {
        QVERIFY(!panel->isVisible());
        QVERIFY(chatu);
        QCOMPARE(Constant::LoginStarted, QStringLiteral("YES"));
        QCOMPARE(Constant::MemberPassword, sentRoom);
        QCOMPARE(Constant::RegPassword, sentName);
        QVERIFY(Child<QTimer>(m_form.get(), "tmrproge")->isActive());
    } else {
        QVERIFY(panel->isVisible());
        QCOMPARE(Child<QLabel>(m_form.get(), "ERRORLBL")->text(), QStringLiteral("Error"));
        QCOMPARE(Child<QLabel>(m_form.get(), "lblerrormsg")->text(), error);
        QVERIFY(!chatu);
        QCOMPARE(Constant::LoginStarted, QStringLiteral("NO"));
        QCOMPARE(Constant::MemberPassword, QStringLiteral("unset"));
        QCOMPARE(Constant::RegPassword, QStringLiteral("unset"));
        // The error panel stays until it is confirmed, and the button must close it again.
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
    // A QPointer turns null when its object is deleted, so the comparison below also notices a
    // room window that was destroyed and replaced by another one.
    QPointer<Tchatu> room = chatu;
    QVERIFY(room);
    // A name that would now be refused shows nothing and changes nothing.
    Child<QComboBox>(m_form.get(), "UserNEd")->setEditText("");
    QTest::mouseClick(login, Qt::LeftButton);
    QCOMPARE(chatu.data(), room.data());
    QVERIFY(!Child<QFrame>(m_form.get(), "ErrorPNL")->isVisible());
    QCOMPARE(Constant::MyName, QStringLiteral("first"));
}

// Checks that the window grows by exactly the rows a login type shows. Guest has none, Member adds
// the room password row, and Registered adds the name password row and the buy button as well.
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
    // The buy button is visible now but adds no height of its own.
    QCOMPARE(m_form->height(), guestHeight + roomRow->height() + nameRow->height());

    // Goes straight from Registered to Guest, so both rows have to be taken off in one step.
    tabs->setCurrentIndex(0);
    QCOMPARE(Constant::LoginType, QStringLiteral("Gue"));
    QCOMPARE(m_form->height(), guestHeight);
    // Every control stays inside the window.
    for (QWidget *child : m_form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Hidden rows are passed over; their geometry may lie outside the smaller window.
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
    // The 45 icons are numbered 0 to 44, so a step back from 0 lands on 44, and the next step
    // forward returns to 0.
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
    // The text of an item is its own index, so the last of the 45 reads "44".
    QCOMPARE(list->item(44)->text(), QStringLiteral("44"));
    // Taken before the list unfolds, as the base for both height checks.
    const int height = m_form->height();
    QTest::mouseClick(Child<QPushButton>(m_form.get(), "ProfileimageBtn"), Qt::LeftButton);
    QVERIFY(list->isVisible());
    const int grown = m_form->height() - height;
    QVERIFY(grown > 0);
    list->setCurrentRow(17);
    // setCurrentRow() merely moves the selection; the handler called here takes the selected row
    // over as the chosen icon.
    m_form->listiconsClick();
    QCOMPARE(m_form->IconIndex(), 17);
    // Changing the login type folds the list away again.
    Child<QTabBar>(m_form.get(), "LoginTab")->setCurrentIndex(1);
    QVERIFY(!list->isVisible());
    // The base height plus the room password row and nothing more: the height gained by the list
    // has been given back in full.
    QCOMPARE(m_form->height(), height + Child<QWidget>(m_form.get(), "psspnl")->height());
    QCOMPARE(m_form->IconIndex(), 17);
}

void tst_LoginWindow::iconSetFollowsRoom_data()
{
    QTest::addColumn<QString>("iconSet");
    QTest::addColumn<int>("side");
    QTest::newRow("NEW") << "NEW" << 28;
    QTest::newRow("old") << "OLD" << 24;
    // The comparison is exact, so anything but "NEW" in capitals selects the set of 24 pixel
    // icons.
    QTest::newRow("lower-case new is the old set") << "new" << 24;
}

void tst_LoginWindow::iconSetFollowsRoom()
{
    QFETCH(QString, iconSet);
    QFETCH(int, side);
    m_form.reset(NewLoginForm(ValidLaunchArgument(iconSet)));
    auto *list = Child<QListWidget>(m_form.get(), "listicons");
    QCOMPARE(list->iconSize(), QSize(side, side));
    // For an icon without a picture the size list is empty and value(0) returns an invalid size,
    // so the check fails instead of reading past the end.
    QCOMPARE(list->item(3)->icon().availableSizes().value(0), QSize(side, side));
    // The pictures are the program's own icons, not stand-ins.
    const QImage expected(side == 28 ? QStringLiteral(":/Uicons/U3.png") : QStringLiteral(":/Uicons/M3.png"));
    // Needed before the comparison: two images that both failed to load would compare as equal.
    QVERIFY(!expected.isNull());
    // A picture that went through a pixmap can come back in another pixel format than the loaded
    // file, so both sides are converted to one format first.
    QCOMPARE(UserIcon(side == 28, 3).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void tst_LoginWindow::captionsFollowLanguage_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("component");
    QTest::addColumn<int>("tab"); // a tab of LoginTab, or -1
    QTest::addColumn<QString>("caption");
    // Holds both languages of a caption side by side, so that one table entry yields an English
    // and an Arabic row.
    struct Caption {
        const char *component;
        int tab;
        const char16_t *english;
        const char16_t *arabic;
    };
    const Caption captions[] = {
        {"errorokbtn", -1, u"Ok", u"تم"},
        {"lgnlbl", -1, u"Varnesk - Login", u"Varnesk - دخول"},
        {"buynmbtn", -1, u"Buy NickName", u"أشتري أسم"},
        {"cancelbtn", -1, u"Cancel", u"ألغاء"},
        {"loginbtn", -1, u"Login", u"دخول"},
        {"LoginTab", 0, u"Guest", u"زائر"},
        {"LoginTab", 1, u"Member", u"عضو"},
        {"LoginTab", 2, u"Registered", u"مسجل"},
        {"lblUserName", -1, u"UserName : ", u"الأسم : "},
        {"lblNamepass", -1, u"Name Password : ", u"كلمة مرور : "},
        {"lblroompass", -1, u"Room Password : ", u"كلمة مرور الغرفة : "},
        {"StatusLBL", -1, u"Ready", u"الأتصال جاهز"},
    };
    for (const Caption &c : captions) {
        // Adds the tab number to keep row names distinct, for example "LoginTab2" for the third
        // tab. Components with tab -1 keep their plain name.
        const QString row = QString::fromLatin1(c.component) + (c.tab < 0 ? QString() : QString::number(c.tab));
        QTest::newRow(qPrintable("English " + row)) << QByteArray("0\r\n000000\r\n14\r\n") << c.component << c.tab
                                                    << QString::fromUtf16(c.english);
        QTest::newRow(qPrintable("Arabic " + row)) << QByteArray("1\r\n000000\r\n14\r\n") << c.component << c.tab
                                                   << QString::fromUtf16(c.arabic);
    }
    QTest::newRow("any other value is Arabic") << QByteArray("7\r\n000000\r\n14\r\n") << "loginbtn" << -1
                                               << QStringLiteral("دخول");
    // The empty array tells captionsFollowLanguage() to write no file at all, which is a different
    // case from a file without content.
    QTest::newRow("no settings file is Arabic") << QByteArray() << "loginbtn" << -1 << QStringLiteral("دخول");
}

void tst_LoginWindow::captionsFollowLanguage()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, component);
    QFETCH(int, tab);
    QFETCH(QString, caption);
    // Needed for the row without a settings file: the "0" set by init() would stay in force and
    // give English captions.
    Constant::UiLanguage.clear(); // as at the start of the program
    if (!settings.isEmpty())
        WriteSettingsFile(settings);
    m_form.reset(NewLoginForm());
    // Comes before the captions are read, since the status label gets its translated text no
    // earlier than this.
    m_form->show();
    QWidget *widget = Child<QWidget>(m_form.get(), component.toLatin1().constData());
    // A tab's caption belongs to the bar and is found by index; labels and buttons hold their own,
    // so for them the widget type decides.
    if (tab >= 0)
        QCOMPARE(qobject_cast<QTabBar *>(widget)->tabText(tab), caption);
    else if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), caption);
    else
        QCOMPARE(qobject_cast<QPushButton *>(widget)->text(), caption);
}

// Each refusal appears in both languages, with the title checked along with the message. The
// inputs match the refused cases of loginChecks_data(), which covers the stored values instead.
void tst_LoginWindow::errorTextsFollowLanguage_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("roomPassword");
    QTest::addColumn<QString>("namePassword");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    const QByteArray english("0\r\n000000\r\n14\r\n");
    const QByteArray arabic("1\r\n000000\r\n14\r\n");
    const QString en = QStringLiteral("Error");
    const QString ar = QStringLiteral("خطأ");
    QTest::newRow("English empty name") << english << 0 << "" << "" << "" << en << "UserName is Empty!";
    QTest::newRow("Arabic empty name") << arabic << 0 << "" << "" << "" << ar << "رجاء كتابة أسمك!";
    // Two bars are not an empty box, yet nothing is left after cleaning, and the user gets the
    // same message as for an empty one.
    QTest::newRow("English cleaned to nothing") << english << 0 << "||" << "" << "" << en << "UserName is Empty!";
    QTest::newRow("Arabic cleaned to nothing") << arabic << 0 << "||" << "" << "" << ar << "رجاء كتابة أسمك!";
    QTest::newRow("English too short") << english << 0 << "ab" << "" << "" << en << "userName is Too Short!";
    QTest::newRow("Arabic too short") << arabic << 0 << "ab" << "" << "" << ar
                                      << "اسمك يجب أن يكون ثلاثة أحرف أو أكثر!";
    QTest::newRow("English too long") << english << 0 << QString(41, 'x') << "" << "" << en
                                      << "userName is Too Big Max characters is 40!";
    QTest::newRow("Arabic too long") << arabic << 0 << QString(41, 'x') << "" << "" << ar
                                     << "الأسم يجب أن لا يزيد عن 40 حرف!";
    QTest::newRow("English member password") << english << 1 << "abc" << "" << "" << en
                                             << "Please Enter Your Password!";
    QTest::newRow("Arabic member password") << arabic << 1 << "abc" << "" << "" << ar << "كلمة المرور فارغة";
    QTest::newRow("English name password") << english << 2 << "abc" << "" << "" << en
                                           << "Please Enter Your Password!";
    // Arabic has separate texts for a missing room password and a missing name password, where
    // English uses one sentence for both. With both boxes empty, the text about the name password
    // must appear.
    QTest::newRow("Arabic name password") << arabic << 2 << "abc" << "" << "" << ar
                                          << "قم بكتابة كلمة مرور أسمك المسجل !";
    QTest::newRow("English bar in a password") << english << 1 << "abc" << "a|b" << "" << en
                                               << "A password cannot contain \"|\" or a line break!";
    QTest::newRow("Arabic bar in a password") << arabic << 1 << "abc" << "a|b" << "" << ar
                                              << "كلمة المرور لا يمكن أن تحتوي على \"|\" أو سطر جديد!";
}

void tst_LoginWindow::errorTextsFollowLanguage()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QString, roomPassword);
    QFETCH(QString, namePassword);
    QFETCH(QString, title);
    QFETCH(QString, message);
    // Has to come before the form is made, which is when the language is read.
    WriteSettingsFile(settings);
    m_form.reset(NewLoginForm());
    m_form->show();
    Child<QTabBar>(m_form.get(), "LoginTab")->setCurrentIndex(tab);
    Child<QComboBox>(m_form.get(), "UserNEd")->setEditText(name);
    Child<QLineEdit>(m_form.get(), "MemberPass")->setText(roomPassword);
    Child<QLineEdit>(m_form.get(), "RegPass")->setText(namePassword);
    // Calls the handler directly; the path through a real mouse click is covered by loginChecks().
    m_form->loginbtnClick();
    QVERIFY(Child<QFrame>(m_form.get(), "ErrorPNL")->isVisible());
    QCOMPARE(Child<QLabel>(m_form.get(), "ERRORLBL")->text(), title);
    QCOMPARE(Child<QLabel>(m_form.get(), "lblerrormsg")->text(), message);
}

void tst_LoginWindow::timersKeepTheirIntervals()
{
    m_form.reset(NewLoginForm());
    QCOMPARE(Child<QTimer>(m_form.get(), "Timer1")->interval(), 10);
    // The fade-in timer already runs on a new form, while the progress timer waits for an accepted
    // login.
    QVERIFY(Child<QTimer>(m_form.get(), "Timer1")->isActive());
    QCOMPARE(Child<QTimer>(m_form.get(), "tmrproge")->interval(), 80);
    QVERIFY(!Child<QTimer>(m_form.get(), "tmrproge")->isActive());
    // The fade-in reaches full opacity in 51 steps and stops.
    for (int i = 0; i < 51; ++i)
        m_form->Timer1Timer();
    // The steps were called directly, which saves waiting about 51 x 10 ms = 510 ms. The handler
    // itself has to stop the timer at the last step.
    QVERIFY(!Child<QTimer>(m_form.get(), "Timer1")->isActive());
    QCOMPARE(m_form->windowOpacity(), 1.0);
}

// Receives the addresses the program asks the desktop to open, so that no browser starts.
// QDesktopServices finds the receiving method by its name at run time, so open() must remain a
// slot taking a QUrl, and the class needs Q_OBJECT.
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
    // Diverts the http scheme alone, so the panel address in the deployment settings must use http
    // for the click to be caught.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    m_form.reset(NewLoginForm());
    m_form->show();
    // The buy button is visible on the Registered tab, the third one.
    Child<QTabBar>(m_form.get(), "LoginTab")->setCurrentIndex(2);
    QTest::mouseClick(Child<QPushButton>(m_form.get(), "buynmbtn"), Qt::LeftButton);
    // Done before the comparison, because a failing QCOMPARE leaves the function at once and the
    // handler would then still point to the destroyed catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(Constant::PanelRootUrl + "/buy")});
}

void tst_LoginWindow::styleComesFromItsResource()
{
    m_form.reset(NewLoginForm());
    QVERIFY(m_form->styleSheet().contains(QStringLiteral("QPushButton#loginbtn")));
    QVERIFY(m_form->styleSheet().contains(QStringLiteral("QLabel#TopBar")));
    // The bar has no style of its own, so its look comes from the QLabel#TopBar rule in the sheet
    // of the form.
    QVERIFY(Child<QLabel>(m_form.get(), "TopBar")->styleSheet().isEmpty());
}

void tst_LoginWindow::hidingStopsTheProgressBar()
{
    m_form.reset(NewLoginForm());
    m_form->show();
    Child<QComboBox>(m_form.get(), "UserNEd")->setEditText("someone");
    // An accepted login is what starts the progress timer, so the name above must be long enough
    // to pass.
    m_form->loginbtnClick();
    auto *progress = Child<QTimer>(m_form.get(), "tmrproge");
    QVERIFY(progress->isActive());
    m_form->hide();
    QVERIFY(!progress->isActive());
}

void tst_LoginWindow::titleLabelMovesWithTheLeftButton()
{
    m_form.reset(NewLoginForm());
    m_form->show();
    // The handler's result tells whether it took the press, and a right click must be declined.
    QVERIFY(!m_form->lgnlblMouseDown(Qt::RightButton));
    QVERIFY(m_form->lgnlblMouseDown(Qt::LeftButton));
}

void tst_LoginWindow::destroyingFreesTheSettingsLines()
{
    WriteSettingsFile("0\r\n000000\r\n14\r\n");
    m_form.reset(NewLoginForm());
    QVERIFY(Constant::SettingsLines);
    // The line break at the end of the file adds no fourth, empty line.
    QCOMPARE(Constant::SettingsLines->size(), 3);
    // Destroys the form now instead of in cleanup(), so that the effect of its destructor on the
    // shared settings lines can be checked.
    m_form.reset();
    QVERIFY(!Constant::SettingsLines);
}

QTEST_MAIN(tst_LoginWindow)
#include "tst_loginwindow.moc"
