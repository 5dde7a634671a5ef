// The lobby window against a small panel on a loopback port: the start
// chain, the answer dispatch, the room list's press zones and launch, the
// one room-list slot, settings and closing.
#include "PanelFixture.h"
#include "RoomStandIn.h"
#include "WebPanelServer.h"

#include "lobby/core/LobbyConstant.h"
#include "lobby/core/LobbyFiles.h"
#include "lobby/core/LobbyRoutines.h"
#include "lobby/core/PanelHttpClient.h"
#include "lobby/core/RoomLaunch.h"
#include "lobby/core/RoomRecord.h"
#include "lobby/window/CatForm.h"
#include "lobby/window/CategoryList.h"
#include "lobby/window/LobbyTree.h"
#include "lobby/window/Marquee.h"
#include "lobby/window/RoomList.h"
#include "lobby/window/RowPicture.h"
#include "room/core/LaunchArgument.h"
#include "shared/ExeFolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace LobbyConstant;

namespace {

// Builds one room as the panel sends it: 15 fields joined by '~', with no '~' at the end. Lists
// put a line break after it, while the answers for a single favourite add one more '~'. The last
// eight fields are the same for each room, so a test varies only the first seven.
QString RoomLine(const QString &account, const QString &name, const QString &cls, const QString &rate,
                 const QString &details, const QString &picture, const QString &online)
{
    return QStringList{account, name, cls, rate, details, picture, online, QStringLiteral("127.0.0.1"),
                       QStringLiteral("9330"), QStringLiteral("127.0.0.1"), QStringLiteral("9331"),
                       QStringLiteral("rtmp://127.0.0.1/live/"), QStringLiteral("15"), QStringLiteral("80"),
                       QStringLiteral("NEW")}
        .join(u'~');
}

// A missing resource gives empty bytes here, which shows up later as a picture that never arrives.
QByteArray ResourceBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A missing file and an empty one both read as empty bytes, so a test that must tell them apart
// asks QFile::exists() as well.
QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Keeps the model's row order, so comparing with a list checks the sorting along with the
// contents.
QStringList Accounts(const TRoomListModel *model)
{
    QStringList accounts;
    for (int i = 0; i < model->rowCount(); ++i)
        accounts.append(model->At(i)->FACCOUNT);
    return accounts;
}

} // namespace

// Each run gets a fresh panel, program folder and data folder from init(), opens the window
// through Open() and then checks three sides: the window's widgets and models, the requests the
// panel counted, and the files and processes left behind. ServeDemo() has to come before Open(),
// since an opened window starts asking at once, and so do the answers that replace parts of the
// demo's. Tests that hand in answers themselves first wait for the window's own requests to end.
class tst_CatForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // per row, with init() and cleanup() around each run.
    void componentsAreNamed_data();
    void componentsAreNamed();
    void startChainListsEverything();
    void firstRunChooser_data();
    void firstRunChooser();
    void languageMenuKeepsTheRoomClientsLines();
    void loadingPanelLeaves_data();
    void loadingPanelLeaves();
    void categoryAnswers_data();
    void categoryAnswers();
    void totalsAnswers_data();
    void totalsAnswers();
    void messageAnswers_data();
    void messageAnswers();
    void pressZones_data();
    void pressZones();
    void everyPressStartsOneMoreRoomClient();
    void favouritesView();
    void oneRoomListSlot_data();
    void oneRoomListSlot();
    void olderAnswersAreDropped();
    void clickGuard_data();
    void clickGuard();
    void closingWhileARequestHangs();
    void rowsArePainted();
    void demoServiceOfTheStandIn();

private:
    TCatForm *Open();
    void ServeDemo();
    void WriteSettings(const QStringList &lines);
    void WaitUntilListed(TCatForm *form, int rooms);
    void Answer(TCatForm *form, const QString &tag, const QString &text);

    std::unique_ptr<TPanelFixture> m_panel;
    std::unique_ptr<QTemporaryDir> m_programs;
    // A guarded pointer, because the window can go away before cleanup(): by closing itself or by
    // a test's own delete.
    QPointer<TCatForm> m_form;
};

// init() removes the whole data folder before each run. If this check fails, Qt Test runs none of
// the tests, so nothing is removed from a folder outside the home folder that was not chosen
// through XDG_DATA_HOME.
void tst_CatForm::initTestCase()
{
    QVERIFY(GetDataFolder().contains(QDir::homePath()) || qEnvironmentVariableIsSet("XDG_DATA_HOME"));
}

void tst_CatForm::init()
{
    // Settings or favourites left by one test would change the next: a saved language, for
    // example, keeps the chooser from showing.
    QDir(GetDataFolder()).removeRecursively();
    QDir().mkpath(GetDataFolder());
    // These are globals that live as long as the process, so removing the files does not reset
    // them.
    UiLanguage.clear();
    FontColor.clear();
    FontSize.clear();
    SetLobbyClock({});
    m_panel = std::make_unique<TPanelFixture>();
    // The address belongs to this run's panel, so it has to be set before Open() makes a window
    // that sends requests.
    SetPanelAddresses(m_panel->Root(), QStringLiteral("Vrnk"));
    m_programs = std::make_unique<QTemporaryDir>();
    QVERIFY(InstallRoomStandIn(m_programs->path()));
    qputenv("VARNESK_ROOM_RECORD", m_programs->filePath("starts.txt").toLocal8Bit());
    TPanelHttpClient::SetTimeouts(15000, 30000);
}

void tst_CatForm::cleanup()
{
    // The window goes before the panel it talks to. If it has already gone, the pointer is null
    // and the delete does nothing.
    delete m_form.data();
    m_panel.reset();
    // The clock set by clickGuard() refers to a local variable of that test, so it must not stay
    // in place for the next one.
    SetLobbyClock({});
}

void tst_CatForm::ServeDemo()
{
    const QString root = m_panel->Root();
    // A category line is name, picture, rooms, users and Arabic name. The first one therefore
    // reads as 3 rooms and 40 users, which startChainListsEverything() checks field by field.
    m_panel->SetText("/pnl/chatcat.php", "Featured~" + root + "img/cat1.png~3~40~مميز\r\nMusic~" + root +
                                             "img/cat2.gif~1~5~موسيقى\r\n");
    m_panel->SetText("/pnl/chatcat.php?id=cu", "Music~" + root + "img/cat2.gif~1~5~موسيقى\r\n");
    // The rooms are sent with 5, 9 and "many" users, deliberately not in the order of display, so
    // that a list shown unsorted fails the tests.
    m_panel->SetText("/pnl/groomcat.php?ca=Featured",
                     RoomLine("a1", "Quiet Room", "NOR", "", "none", root + "img/a1.png", "5") + "\r\n" +
                         RoomLine("a2", "Late Night", "MALK", "R", "Adults only", root + "img/a2.png", "9") +
                         "\r\n" + RoomLine("a3", "Odd Count", "VIP", "", "", root + "img/a3.gif", "many") + "\r\n");
    m_panel->SetText("/pnl/groomcat.php?ca=Music",
                     RoomLine("m1", "Music Room", "NOR", "", "none", root + "img/a1.png", "2") + "\r\n");
    m_panel->SetText("/pnl/msg.php", "<b>Welcome</b> to the rooms\r\nSecond line\r\n");
    // The closing '~' matters: it makes three parts, the only form that totalsAnswers() expects to
    // be taken.
    m_panel->SetText("/pnl/gbur.php", "12~345~");
    m_panel->SetPicture("/img/cat1.png", TestPicture("PNG", 32, Qt::darkGreen));
    m_panel->SetPicture("/img/cat2.gif", ResourceBytes(":/lobby/Image3.gif"), "image/gif");
    // At 60 px this picture is stretched into the row, while the 40 px one below keeps its size.
    // rowsArePainted() finds them again by their colours.
    m_panel->SetPicture("/img/a1.png", TestPicture("PNG", 60, Qt::red));
    m_panel->SetPicture("/img/a2.png", TestPicture("PNG", 40, Qt::blue));
    m_panel->SetPicture("/img/a3.gif", ResourceBytes(":/lobby/Image3.gif"), "image/gif");
}

// The lines go by position, with the language first: 0 for English, 1 for Arabic. A test that
// writes no settings before Open() gets the language chooser instead.
void tst_CatForm::WriteSettings(const QStringList &lines) { QVERIFY(LobbyFiles::WriteLines(SettingsPath(), lines)); }

TCatForm *tst_CatForm::Open()
{
    auto *form = new TCatForm;
    form->RoomLauncher()->SetProgramFolder(m_programs->path());
    form->show();
    // Follows the latest window, which is the one cleanup() deletes.
    m_form = form;
    return form;
}

void tst_CatForm::WaitUntilListed(TCatForm *form, int rooms)
{
    // The lists arrive over the network and through the event loop, so the count is polled for up
    // to 10 seconds and not read once.
    QTRY_COMPARE_WITH_TIMEOUT(form->RoomModel()->rowCount(), rooms, 10000);
    // The right number of rows can be there while the list is still being fed, so both have to
    // hold before a test looks at the rows.
    QTRY_VERIFY(!form->RoomListFed());
}

// Hands a text straight to the window's answer handler without any request. The tag picks the kind
// of answer: CAT for categories, GLOBROOM for totals, MSG for messages. An empty text plays the
// part of a failed request.
void tst_CatForm::Answer(TCatForm *form, const QString &tag, const QString &text)
{
    QString t = tag;
    QString body = text;
    form->PanelDataReceived(nullptr, t, body);
}

void tst_CatForm::componentsAreNamed_data()
{
    QTest::addColumn<QString>("name");
    // One row per name, so a component that loses its object name fails under that name while the
    // others are still checked.
    for (const char *name : {"TopMenu", "Logoimg", "minimizeM", "maxiIm", "CloseIM", "AppPNL", "Contain",
                             "ubbermenu", "GlobeBtn", "BAsicBtn", "FAVBTN", "PLINEL", "searchfield", "SearchEd",
                             "searchbtn", "marqueP", "PLINE", "MenuImage", "CatPanel", "CATVDT", "ROOMSPNL",
                             "ROOMSVD", "CountPnl", "USRIMG", "lblUser", "ROOMUIMG", "lblRoom", "langPnl", "lblLang",
                             "engbtn", "arbtn", "Loadingpnl", "Image3", "Timer1", "MainMenu", "l1", "E1", "N1", "B1",
                             "T1"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_CatForm::componentsAreNamed()
{
    QFETCH(QString, name);
    // Without the demo's answers no totals arrive, so the labels checked below still have their
    // starting texts.
    m_panel->SetText("/pnl/chatcat.php", "ERR");
    TCatForm *form = Open();
    QVERIFY(form->findChild<QObject *>(name));
    QCOMPARE(form->PNGIMGS.size(), 6);
    for (const QPixmap &picture : form->PNGIMGS)
        QCOMPARE(picture.size(), QSize(32, 32));
    QCOMPARE(form->lblRoom->text(), QStringLiteral("Rooms : "));
    QCOMPARE(form->lblUser->text(), QStringLiteral("Users : "));
    QCOMPARE(form->l1->title(), QStringLiteral("language"));
    // No settings were written, so no language is chosen yet and the search field has no hint.
    // firstRunChooser() checks the hint after a choice.
    QCOMPARE(form->SearchEd->placeholderText(), QString());
}

void tst_CatForm::startChainListsEverything()
{
    ServeDemo();
    // With a language on the first line the window goes straight to loading and leaves the chooser
    // hidden.
    WriteSettings({"0", "000000", "14", "", "", "", "NO", "NO", "NO", "NO"});
    TCatForm *form = Open();
    QVERIFY(form->Loadingpnl->isVisible());
    QVERIFY(!form->langPnl->isVisible());
    WaitUntilListed(form, 3);
    QTRY_COMPARE(form->lblRoom->text(), QStringLiteral("12 Rooms "));
    // Both labels are filled from the one answer "12~345~", so once the rooms text is there the
    // users text needs no wait of its own.
    QCOMPARE(form->lblUser->text(), QStringLiteral("345 Users "));
    QVERIFY(!form->Loadingpnl->isVisible());

    QCOMPARE(form->CategoryModel()->rowCount(), 2);
    QCOMPARE(form->CategoryModel()->At(0)->FCATNAME, QStringLiteral("Featured"));
    QCOMPARE(form->CategoryModel()->At(0)->FARCAT, QStringLiteral("مميز"));
    QCOMPARE(form->CategoryModel()->At(0)->FUSEROOMS, QStringLiteral("3"));
    QCOMPARE(form->CategoryModel()->At(0)->FUSERSCOUNT, QStringLiteral("40"));
    QVERIFY(form->CategoryModel()->At(0)->FCATIMAGE);
    // The second category's picture is a GIF, which has to stay animated and not be reduced to a
    // still.
    QVERIFY(form->CategoryModel()->At(1)->FCATIMAGE && form->CategoryModel()->At(1)->FCATIMAGE->Animated());
    // The fullest room first; a count that is not a number sorts as 0.
    QCOMPARE(Accounts(form->RoomModel()), (QStringList{"a2", "a1", "a3"}));
    // The number is used for sorting only; the text "many" is kept as the panel sent it, as the
    // next check shows.
    QCOMPARE(form->RoomModel()->At(2)->FonlineNum, 0);
    QCOMPARE(form->RoomModel()->At(2)->FOnline, QStringLiteral("many"));
    QCOMPARE(form->RoomModel()->At(1)->FroomImageURl, m_panel->Root() + "img/a1.png");
    // Row 1 is a1 with the 60 px picture, row 0 is a2 with the 40 px one: only the larger is
    // marked for stretching.
    QVERIFY(form->RoomModel()->At(1)->FROOMIMAGE && form->RoomModel()->At(1)->FROOMIMAGE->Stretched());
    QVERIFY(form->RoomModel()->At(0)->FROOMIMAGE && !form->RoomModel()->At(0)->FROOMIMAGE->Stretched());

    // Each line of the message answer becomes one item, and the plain text no longer has the <b>
    // tags.
    QTRY_COMPARE(form->marqueP->ItemCount(), 2);
    QCOMPARE(form->marqueP->ItemPlainText(0), QStringLiteral("Welcome to the rooms"));
    QVERIFY(!form->marqueP->RightToLeft());
    QVERIFY(form->marqueP->Active());
    QCOMPARE(form->marqueP->Interval(), 50);
    QCOMPARE(form->marqueP->Step(), 1);
    QCOMPARE(form->Timer1->interval(), 100);
    QVERIFY(form->Timer1->isActive());
    // The three buttons show which view is on by their picture numbers: 2 or 3 for the globe, 4 or
    // 5 for the basic set, 0 or 1 for the favourites. The even number is the chosen state, so here
    // the globe is on and the other two are off.
    QCOMPARE(form->GlobeBtn->property("picture").toInt(), 2);
    QCOMPARE(form->BAsicBtn->property("picture").toInt(), 5);
    QCOMPARE(form->FAVBTN->property("picture").toInt(), 1);
    QCOMPARE(form->windowTitle(), QStringLiteral("Category"));
    QCOMPARE(form->size(), QSize(1006, 633));

    // The chain: categories; then the first category's rooms, the messages
    // (asked once more) and the totals.
    QCOMPARE(m_panel->Count("GET", "/pnl/chatcat.php"), 1);
    QCOMPARE(m_panel->Count("GET", "/pnl/groomcat.php?ca=Featured"), 1);
    QTRY_COMPARE(m_panel->Count("GET", "/pnl/msg.php"), 2);
    QCOMPARE(m_panel->Count("GET", "/pnl/gbur.php"), 1);
    // Pictures fetched once each, and then only from the cache.
    QCOMPARE(m_panel->Count("GET", "/img/a1.png"), 1);
    // The cached file takes the last part of the picture's address as its name.
    QVERIFY(QFileInfo(CacheFolder() + "a1.png").isFile());
    // Ends with no request running, which also shows that the start chain comes to a stop by
    // itself.
    QTRY_COMPARE(form->RunningRequestCount(), 0);
}

void tst_CatForm::firstRunChooser_data()
{
    QTest::addColumn<bool>("arabic");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("loading");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("buy");
    QTest::addColumn<QString>("terms");
    QTest::newRow("English") << false << "Search" << "Loading..." << "Language" << "Buy Service" << "Terms";
    // The blanks around the Arabic loading text belong to it and are compared too.
    QTest::newRow("Arabic") << true << "بحث" << " جاري التحميل " << "اللغة" << "شراء خدمة" << "شروط الأستخدام";
}

void tst_CatForm::firstRunChooser()
{
    QFETCH(bool, arabic);
    ServeDemo();
    TCatForm *form = Open();
    // The loading panel lies above the chooser until the first rooms are there.
    QVERIFY(form->Loadingpnl->isVisible());
    QVERIFY(form->langPnl->isVisible());
    // Opening the window must not pick a language on its own; it stays empty until one of the two
    // buttons is pressed.
    QVERIFY(UiLanguage.isEmpty());
    QCOMPARE(form->lblLang->text(), QStringLiteral("Choose Language - أختر لغة"));
    // The rooms load behind the chooser without waiting for a choice, and their arrival hides only
    // the loading panel.
    WaitUntilListed(form, 3);
    QVERIFY(!form->Loadingpnl->isVisible());
    QVERIFY(form->langPnl->isVisible());

    QTest::mouseClick(arabic ? form->arbtn : form->engbtn, Qt::LeftButton);
    QVERIFY(!form->langPnl->isVisible());
    // The first choice writes a whole file of ten lines: the language, colour 000000, size 14,
    // three empty lines and four times NO, each ended by CR LF.
    QCOMPARE(ReadFile(SettingsPath()), QByteArray(arabic ? "1" : "0") +
                                           "\r\n000000\r\n14\r\n\r\n\r\n\r\nNO\r\nNO\r\nNO\r\nNO\r\n");
    QFETCH(QString, search);
    QFETCH(QString, loading);
    QFETCH(QString, language);
    QFETCH(QString, buy);
    QFETCH(QString, terms);
    QCOMPARE(form->SearchEd->placeholderText(), search);
    QCOMPARE(form->Loadingpnl->text(), loading);
    QCOMPARE(form->l1->title(), language);
    QCOMPARE(form->B1->text(), buy);
    QCOMPARE(form->T1->text(), terms);
    // The guarded pointer turns null here and Open() points it at the second window, so cleanup()
    // does not delete the first one twice.
    delete form;
    // The chooser does not come again.
    TCatForm *again = Open();
    QVERIFY(!again->langPnl->isVisible());
    QCOMPARE(UiLanguage, QString(arabic ? "1" : "0"));
    QCOMPARE(FontColor, QStringLiteral("000000"));
    QCOMPARE(FontSize, QStringLiteral("14"));
}

void tst_CatForm::languageMenuKeepsTheRoomClientsLines()
{
    ServeDemo();
    WriteSettings({"0", "FF0000", "18", "bold", "italic", "", "YES", "YES", "NO", "YES"});
    TCatForm *form = Open();
    WaitUntilListed(form, 3);
    // The room client rewrote its lines meanwhile: the lobby keeps the new ones.
    WriteSettings({"0", "FF0000", "18", "bold", "", "underline", "NO", "YES", "YES", "YES"});
    form->N1->trigger();
    // Only the first line goes from 0 to 1; the other nine are as the file had them just before
    // the menu was used.
    QCOMPARE(ReadFile(SettingsPath()),
             QByteArray("1\r\nFF0000\r\n18\r\nbold\r\n\r\nunderline\r\nNO\r\nYES\r\nYES\r\nYES\r\n"));
    QCOMPARE(form->T1->text(), QStringLiteral("شروط الأستخدام"));
    form->E1->trigger();
    QCOMPARE(ReadFile(SettingsPath()),
             QByteArray("0\r\nFF0000\r\n18\r\nbold\r\n\r\nunderline\r\nNO\r\nYES\r\nYES\r\nYES\r\n"));
    QCOMPARE(form->T1->text(), QStringLiteral("Terms"));
    // A short file gets the defaults for lines 3 to 9.
    WriteSettings({"0", "FF0000", "18"});
    form->N1->trigger();
    QCOMPARE(ReadFile(SettingsPath()), QByteArray("1\r\nFF0000\r\n18\r\n\r\n\r\n\r\nNO\r\nNO\r\nNO\r\nNO\r\n"));
}

// Each row is another way for the first room list to stay away. The loading panel must leave in
// all of them, or it would cover the window for good.
void tst_CatForm::loadingPanelLeaves_data()
{
    QTest::addColumn<QString>("categories"); // "" for the demo's
    QTest::addColumn<QString>("rooms");
    QTest::addColumn<int>("roomStatus");
    QTest::newRow("first category refused") << "" << "ERR" << 200;
    QTest::newRow("first category empty") << "" << "" << 200;
    QTest::newRow("first category without ~") << "" << "no rooms" << 200;
    // The body has a '~' and would pass as an answer by its form, so it is the status 500 that
    // makes this row a failure.
    QTest::newRow("first category request fails") << "" << "x~y" << 500;
    QTest::newRow("no category: refused") << "ERR" << "" << 200;
    // Both lines contain '~', so the answer is accepted as a list, but two fields are too few for
    // a category and no row is left.
    QTest::newRow("no category: every line short") << "a~b\r\nc~d" << "" << 200;
}

void tst_CatForm::loadingPanelLeaves()
{
    QFETCH(QString, categories);
    QFETCH(QString, rooms);
    QFETCH(int, roomStatus);
    ServeDemo();
    if (!categories.isEmpty())
        m_panel->SetText("/pnl/chatcat.php", categories);
    // Replaces the demo's answer for the same address, so it has to come after ServeDemo().
    m_panel->SetText("/pnl/groomcat.php?ca=Featured", rooms, roomStatus);
    WriteSettings({"0", "000000", "14"});
    TCatForm *form = Open();
    QTRY_VERIFY_WITH_TIMEOUT(!form->Loadingpnl->isVisible(), 10000);
    QCOMPARE(form->RoomModel()->rowCount(), 0);
}

void tst_CatForm::categoryAnswers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("ERR keeps the list") << "ERR" << QStringList{"Featured", "Music"};
    QTest::newRow("no ~ keeps the list") << "<html>oops</html>" << QStringList{"Featured", "Music"};
    QTest::newRow("failed keeps the list") << "" << QStringList{"Featured", "Music"};
    // The line "short" has too few fields and is left out, so three lines give two categories.
    QTest::newRow("valid replaces it") << "Sports~none~1~2~رياضة\r\nshort\r\nNews~none~3~4~أخبار"
                                       << QStringList{"Sports", "News"};
}

void tst_CatForm::categoryAnswers()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    ServeDemo();
    WriteSettings({"0", "000000", "14"});
    TCatForm *form = Open();
    WaitUntilListed(form, 3);
    // An answer from the start chain that came in after the one handed in below would overwrite
    // its result.
    QTRY_COMPARE(form->RunningRequestCount(), 0);
    Answer(form, "CAT", text);
    QTRY_COMPARE_WITH_TIMEOUT(form->CategoryModel()->rowCount(), int(names.size()), 5000);
    // The expected lists all have two names, as has the list shown before, so the count alone
    // cannot tell old from new. The pause lets a replacement finish before the names are read.
    QTest::qWait(100);
    QStringList shown;
    for (int i = 0; i < form->CategoryModel()->rowCount(); ++i)
        shown.append(form->CategoryModel()->At(i)->FCATNAME);
    QCOMPARE(shown, names);
}

void tst_CatForm::totalsAnswers_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rooms");
    QTest::addColumn<QString>("users");
    // The starting texts are the same in both languages, so a refused answer must leave exactly
    // these.
    const QString r0 = QStringLiteral("Rooms : ");
    const QString u0 = QStringLiteral("Users : ");
    QTest::newRow("two parts, English") << "0" << "12~345" << r0 << u0;
    // Split at '~' this gives "12", "345" and an empty third part. Two parts or four are refused,
    // even though the first two numbers are the same.
    QTest::newRow("three parts, English") << "0" << "12~345~" << "12 Rooms " << "345 Users ";
    QTest::newRow("four parts, English") << "0" << "12~345~6~" << r0 << u0;
    QTest::newRow("two parts, Arabic") << "1" << "12~345" << r0 << u0;
    QTest::newRow("three parts, Arabic") << "1" << "12~345~" << "12 غرفة " << "345 مستخدم ";
    QTest::newRow("four parts, Arabic") << "1" << "12~345~6~" << r0 << u0;
    QTest::newRow("ERR") << "0" << "ERR" << r0 << u0;
}

void tst_CatForm::totalsAnswers()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(QString, rooms);
    QFETCH(QString, users);
    // No panel at all: only the answer handed in counts.
    m_panel->SetText("/pnl/chatcat.php", "ERR");
    WriteSettings({language, "000000", "14"});
    TCatForm *form = Open();
    QTRY_COMPARE(form->RunningRequestCount(), 0);
    Answer(form, "GLOBROOM", text);
    QCOMPARE(form->lblRoom->text(), rooms);
    QCOMPARE(form->lblUser->text(), users);
    // Plain text keeps markup in a panel's answer from being interpreted by the label.
    QCOMPARE(form->lblRoom->textFormat(), Qt::PlainText);
}

void tst_CatForm::messageAnswers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("rtl");
    QTest::newRow("ERR changes nothing") << "ERR" << QStringList{"first", "second"} << false;
    // One Arabic line is enough to turn the whole marquee, although the second item is Latin.
    QTest::newRow("Arabic runs right to left")
        << "أهلا بكم في الغرف\r\n<b>Welcome</b>" << QStringList{"أهلا بكم في الغرف", "Welcome"} << true;
    QTest::newRow("Latin runs left to right") << "Hello\nWorld" << QStringList{"Hello", "World"} << false;
    QTest::newRow("failed: the items stay, left to right") << "" << QStringList{"first", "second"} << false;
    // The picture tag is dropped and the text on its two sides joins up, so no local file named in
    // a message is opened.
    QTest::newRow("pictures load nothing") << "a<img src=\"file:///etc/hostname\">b" << QStringList{"ab"} << false;
}

void tst_CatForm::messageAnswers()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QFETCH(bool, rtl);
    m_panel->SetText("/pnl/chatcat.php", "ERR");
    // The window asks for messages at the start as well; with ERR those add no items to the ones
    // handed in below.
    m_panel->SetText("/pnl/msg.php", "ERR");
    WriteSettings({"0", "000000", "14"});
    TCatForm *form = Open();
    QTRY_COMPARE(form->RunningRequestCount(), 0);
    Answer(form, "MSG", "first\r\nsecond");
    // A single Arabic letter between two Latin answers. If the direction stuck after one Arabic
    // answer, the check for left to right below would fail.
    Answer(form, "MSG", "\u0645");
    Answer(form, "MSG", "first\r\nsecond");
    QVERIFY(!form->marqueP->RightToLeft());
    Answer(form, "MSG", text);
    QStringList shown;
    for (int i = 0; i < form->marqueP->ItemCount(); ++i)
        shown.append(form->marqueP->ItemPlainText(i));
    QCOMPARE(shown, items);
    QCOMPARE(form->marqueP->RightToLeft(), rtl);
    // The pointer over the line stops it; leaving starts it again.
    QVERIFY(form->marqueP->Active());
    // The handlers are called directly, so the result does not depend on where the real pointer
    // is.
    form->marquePMouseEnter();
    QVERIFY(!form->marqueP->Active());
    form->marquePMouseLeave();
    QVERIFY(form->marqueP->Active());
}

// The zones are measured from the right edge: 1 to 40 is the star, 41 to 50 does nothing and 51
// onwards launches. The rows stand on both sides of each border, so moving a border by one pixel
// fails a row.
void tst_CatForm::pressZones_data()
{
    QTest::addColumn<int>("fromRight"); // X = W - fromRight
    QTest::addColumn<QString>("outcome");
    QTest::newRow("W-1 toggles") << 1 << "star";
    QTest::newRow("W-40 toggles") << 40 << "star";
    QTest::newRow("W-41 nothing") << 41 << "nothing";
    QTest::newRow("W-45 nothing") << 45 << "nothing";
    QTest::newRow("W-50 nothing") << 50 << "nothing";
    QTest::newRow("W-51 launches") << 51 << "launch";
    // 1006 is the width of the whole window, so the subtraction falls to 1 or below for the
    // narrower list and qMax() makes it x = 1.
    QTest::newRow("left edge launches") << 1006 << "launch";
}

void tst_CatForm::pressZones()
{
    QFETCH(int, fromRight);
    QFETCH(QString, outcome);
    ServeDemo();
    WriteSettings({"0", "000000", "14"});
    TCatForm *form = Open();
    WaitUntilListed(form, 3);
    QSignalSpy launched(form, &TCatForm::RoomLaunched);
    // The distance counts from the width of the whole view, although the press is sent to its
    // viewport.
    const int W = form->ROOMSVD->width();
    const int x = qMax(1, W - fromRight);
    const int y = LobbyRowHeight + LobbyRowHeight / 2; // the second row: a1
    TROOMDATACLASS *room = form->RoomModel()->At(1);
    QCOMPARE(room->FACCOUNT, QStringLiteral("a1"));
    // The press is what acts: the other tests send no release at all and still get their star or
    // launch.
    QTest::mousePress(form->ROOMSVD->viewport(), Qt::LeftButton, {}, QPoint(x, y));
    QTest::mouseRelease(form->ROOMSVD->viewport(), Qt::LeftButton, {}, QPoint(x, y));
    // Leaves a moment for a launch that should not happen to show itself before the checks for
    // "nothing".
    QTest::qWait(50);
    const QString record = m_programs->filePath("starts.txt");
    if (outcome == u"star") {
        QCOMPARE(room->FFAVORIT, QStringLiteral("YES"));
        // The star is saved at once, one account per line, not when the window closes.
        QCOMPARE(ReadFile(FavouritesPath()), QByteArray("a1\r\n"));
        // The other button toggles too, and back.
        QTest::mousePress(form->ROOMSVD->viewport(), Qt::RightButton, {}, QPoint(x, y));
        QCOMPARE(room->FFAVORIT, QStringLiteral("NO"));
        QCOMPARE(ReadFile(FavouritesPath()), QByteArray());
        QVERIFY(launched.isEmpty());
    } else if (outcome == u"nothing") {
        // The mark is empty until the star is first pressed; after that it moves between YES and
        // NO. An untouched room is therefore not the same as one taken off the list.
        QVERIFY(room->FFAVORIT.isEmpty());
        QVERIFY(!QFile::exists(FavouritesPath()));
        QVERIFY(launched.isEmpty());
        QVERIFY(!QFile::exists(record));
    } else {
        QCOMPARE(launched.size(), 1);
        QVERIFY(room->FFAVORIT.isEmpty());
        // The signal comes from this process, but the record is written by the new one, so the
        // test has to wait for it.
        QTRY_COMPARE(ReadRoomStarts(record).size(), 1);
        const RoomStart start = ReadRoomStarts(record).first();
        // The room client must be a direct child of the lobby; a start through a shell or a
        // detached start would show another parent.
        QCOMPARE(start.ppid, QCoreApplication::applicationPid());
        // The whole room travels in one argument. It is then read back with the room client's own
        // parser, so both ends have to agree on its form.
        QCOMPARE(start.arguments, QStringList{BuildRoomLaunchArgument(*room)});
        const auto read = ParseLaunchArgument(start.arguments.first());
        QVERIFY(read.has_value());
        QCOMPARE(read->Account, QStringLiteral("a1"));
        QCOMPARE(read->RoomImageUrl, m_panel->Root() + "img/a1.png");
        QCOMPARE(read->Details, QStringLiteral("none"));
        QTRY_COMPARE(form->RoomLauncher()->RunningCount(), 0);
    }
}

void tst_CatForm::everyPressStartsOneMoreRoomClient()
{
    // Also: over a row, the star's zone shows the hand cursor.
    ServeDemo();
    WriteSettings({"0", "000000", "14"});
    TCatForm *form = Open();
    WaitUntilListed(form, 3);
    QWidget *viewport = form->ROOMSVD->viewport();
    // Builds the move event by hand and calls the handler, so the cursor's shape does not depend
    // on the real pointer.
    auto moveTo = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        form->ROOMSVDMouseMove(&move);
    };
    moveTo(QPoint(form->ROOMSVD->width() - 20, LobbyRowHeight / 2));
    QCOMPARE(viewport->cursor().shape(), Qt::PointingHandCursor);
    moveTo(QPoint(200, LobbyRowHeight / 2));
    QCOMPARE(viewport->cursor().shape(), Qt::ArrowCursor);
    // Away from the rows the cursor stays as it was.
    moveTo(QPoint(form->ROOMSVD->width() - 20, LobbyRowHeight * 4));
    // The point lies in the star's zone but below the last of the three rows. Checking the zone
    // without checking for a row would show the hand here.
    QCOMPARE(viewport->cursor().shape(), Qt::ArrowCursor);
    const QPoint at(20, LobbyRowHeight / 2);
    // Two presses on the same room with no pause: neither a running client nor the time between
    // presses may hold back the second start.
    QTest::mousePress(form->ROOMSVD->viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(form->ROOMSVD->viewport(), Qt::LeftButton, {}, at);
    const QString record = m_programs->filePath("starts.txt");
    QTRY_COMPARE(ReadRoomStarts(record).size(), 2);
    const QList<RoomStart> starts = ReadRoomStarts(record);
    QCOMPARE(starts[0].arguments, starts[1].arguments);
    QVERIFY(starts[0].pid != starts[1].pid);
    // The records are written before the clients end, so having two of them does not yet mean that
    // both processes are gone.
    QTRY_COMPARE(form->RoomLauncher()->RunningCount(), 0);
    QVERIFY(!ProcessAlive(starts[0].pid));
    QVERIFY(!ProcessAlive(starts[1].pid));
}

void tst_CatForm::favouritesView()
{
    ServeDemo();
    const QString root = m_panel->Root();
    // Favourites are asked for one account at a time, each at its own address, and each answer
    // holds a single room.
    m_panel->SetText("/pnl/groomfav.php?ca=a1",
                     RoomLine("a1", "Quiet Room", "NOR", "", "none", root + "img/a1.png", "5") + "~");
    // An account the panel no longer knows: it must add no row and must not stop the ones after
    // it.
    m_panel->SetText("/pnl/groomfav.php?ca=gone", "ERR");
    m_panel->SetText("/pnl/groomfav.php?ca=m1",
                     RoomLine("m1", "Music Room", "NOR", "", "none", root + "img/a2.png", "7") + "~");
    WriteSettings({"0", "000000", "14"});
    TCatForm *form = Open();
    WaitUntilListed(form, 3);

    // No favourites: the button changes nothing.
    form->FAVBTN->click();
    // The favourites button stays in its off state, and the category's three rooms stay listed.
    QCOMPARE(form->FAVBTN->property("picture").toInt(), 1);
    QCOMPARE(form->RoomModel()->rowCount(), 3);

    // Star a1 in the category view; starring twice adds no second line.
    const int W = form->ROOMSVD->width();
    // The middle of the second row. That row holds a1 in the category view and again in the
    // favourites view, where m1 with 7 users stands above it, so the same point serves for both
    // presses.
    const QPoint star(W - 20, LobbyRowHeight + LobbyRowHeight / 2);
    QTest::mousePress(form->ROOMSVD->viewport(), Qt::LeftButton, {}, star);
    QCOMPARE(ReadFile(FavouritesPath()), QByteArray("a1\r\n"));
    // These go into the list in memory only, not into the file. The view shows m1 all the same, so
    // it is the list in memory that counts.
    FavouriteAccounts.append("gone");
    FavouriteAccounts.append("m1");
    form->FAVBTN->click();
    QCOMPARE(form->GlobeBtn->property("picture").toInt(), 3);
    QCOMPARE(form->BAsicBtn->property("picture").toInt(), 5);
    QCOMPARE(form->FAVBTN->property("picture").toInt(), 0);
    // Three accounts are asked for and one answers ERR, which leaves two rows.
    WaitUntilListed(form, 2);
    QCOMPARE(Accounts(form->RoomModel()), (QStringList{"m1", "a1"}));
    QCOMPARE(form->RoomModel()->At(1)->FFAVORIT, QStringLiteral("YES"));
    // Un-starring in the favourites view keeps the row until the view is loaded again.
    QTest::mousePress(form->ROOMSVD->viewport(), Qt::LeftButton, {}, star);
    QCOMPARE(form->RoomModel()->At(1)->FFAVORIT, QStringLiteral("NO"));
    QCOMPARE(form->RoomModel()->rowCount(), 2);
    // The account leaves the saved favourites at once, although its row is still shown; the order
    // of the others does not change.
    QCOMPARE(FavouriteAccounts, (QStringList{"gone", "m1"}));
}

// Both orders are tried, since the one room list is fed by two kinds of loading and either may be
// the one that is replaced.
void tst_CatForm::oneRoomListSlot_data()
{
    QTest::addColumn<bool>("favouritesLast");
    QTest::newRow("favourites while rooms load") << true;
    QTest::newRow("rooms while favourites load") << false;
}

void tst_CatForm::oneRoomListSlot()
{
    QFETCH(bool, favouritesLast);
    ServeDemo();
    const QString root = m_panel->Root();
    // Slow pictures keep a loader busy.
    QStringList slowRooms;
    // Six rooms s0 to s5 and six favourites f0 to f5, so the first letter of an account tells
    // which loading a row came from. Each picture is held back for 150 ms, which leaves time to
    // start the second loading while the first is at work.
    for (int i = 0; i < 6; ++i) {
        TPanelFixture::Reply slow;
        slow.contentType = "image/png";
        slow.body = TestPicture("PNG", 10, Qt::gray);
        slow.delayMs = 150;
        m_panel->Set(QStringLiteral("/img/slow%1.png").arg(i), slow);
        slowRooms.append(RoomLine(QStringLiteral("s%1").arg(i), "Slow", "NOR", "", "none",
                                  root + QStringLiteral("img/slow%1.png").arg(i), "1"));
        m_panel->SetText(QStringLiteral("/pnl/groomfav.php?ca=f%1").arg(i),
                         RoomLine(QStringLiteral("f%1").arg(i), "Fav", "NOR", "", "none",
                                  root + QStringLiteral("img/slow%1.png").arg(i), "1") +
                             "~");
    }
    m_panel->SetText("/pnl/groomcat.php?ca=Slow", slowRooms.join("\r\n"));
    // Written before Open(), so the window has the favourites from its start.
    LobbyFiles::WriteLines(FavouritesPath(), {"f0", "f1", "f2", "f3", "f4", "f5"});
    WriteSettings({"0", "000000", "14"});
    TCatForm *form = Open();
    WaitUntilListed(form, 3);
    QTest::qWait(700); // past the click guard

    if (favouritesLast) {
        form->LoadRooms("Slow");
        // Waits for the first slow room, so the click below lands in the middle of the loading and
        // not before it or after it.
        QTRY_VERIFY_WITH_TIMEOUT(form->RoomModel()->rowCount() >= 1 && form->RoomModel()->At(0)->FACCOUNT.startsWith(u's'), 10000);
        form->FAVBTN->click();
        // The list must end with exactly the six rows of the later loading; a row from the earlier
        // one would break the count or the check of the letters.
        QTRY_VERIFY_WITH_TIMEOUT(!form->RoomListFed() && form->RoomModel()->rowCount() == 6, 20000);
        for (const QString &a : Accounts(form->RoomModel()))
            QVERIFY2(a.startsWith(u'f'), qPrintable(a));
    } else {
        form->FAVBTN->click();
        QTRY_VERIFY_WITH_TIMEOUT(form->RoomModel()->rowCount() >= 1, 10000);
        form->LoadRooms("Slow");
        // Also waits for the requests to end, so that a late favourites answer has had its chance
        // to spoil the list.
        QTRY_VERIFY_WITH_TIMEOUT(!form->RoomListFed() && form->RoomModel()->rowCount() == 6
                                     && form->RunningRequestCount() == 0, 20000);
        for (const QString &a : Accounts(form->RoomModel()))
            QVERIFY2(a.startsWith(u's'), qPrintable(a));
    }
}

void tst_CatForm::olderAnswersAreDropped()
{
    ServeDemo();
    // The first category's rooms answer late; the second's at once.
    TPanelFixture::Reply late;
    late.body = (RoomLine("late", "Late", "NOR", "", "none", "none", "1") + "\r\n").toUtf8();
    late.delayMs = 1500;
    // The fixture is given the plain address, while the loop at the end looks at the raw one that
    // was sent.
    m_panel->Set("/pnl/groomcat.php?ca=Slow & Late", late);
    WriteSettings({"0", "000000", "14"});
    TCatForm *form = Open();
    WaitUntilListed(form, 3);
    QTRY_COMPARE(form->RunningRequestCount(), 0);
    // The second call follows before the first can be answered, so the older answer arrives about
    // 1.5 seconds after the list it no longer belongs to.
    form->LoadRooms("Slow & Late");
    form->LoadRooms("Music");
    // Waiting for the list alone would pass before the late answer is in. Only when no request
    // runs has it been received and dropped.
    QTRY_COMPARE_WITH_TIMEOUT(form->RunningRequestCount(), 0, 5000);
    WaitUntilListed(form, 1);
    QCOMPARE(Accounts(form->RoomModel()), QStringList{"m1"});
    // The value went out percent-encoded.
    bool encoded = false;
    // An unencoded '&' would end the value after "Slow " and ask for another category.
    for (const TPanelFixture::Request &r : m_panel->Requests())
        encoded |= r.rawTarget == "/pnl/groomcat.php?ca=Slow%20%26%20Late";
    QVERIFY(encoded);
}

// The two distances lie on either side of the 600 ms guard: 500 is within it, 700 is past it.
void tst_CatForm::clickGuard_data()
{
    QTest::addColumn<int>("apart");
    QTest::addColumn<int>("requests");
    QTest::newRow("500 ms apart: the second is ignored") << 500 << 1;
    QTest::newRow("700 ms apart: both reload") << 700 << 2;
}

void tst_CatForm::clickGuard()
{
    QFETCH(int, apart);
    QFETCH(int, requests);
    ServeDemo();
    qint64 now = 50000;
    // Set before the window opens, so the start time and the clicks are measured by the same
    // clock. The function reads the variable by reference, so adding to it moves the time without
    // waiting.
    SetLobbyClock([&] { return now; });
    WriteSettings({"0", "000000", "14"});
    TCatForm *form = Open();
    WaitUntilListed(form, 3);
    QTRY_COMPARE(form->RunningRequestCount(), 0);
    // Clicks in the first 600 ms after the start are ignored too.
    form->GlobeBtn->click();
    QTest::qWait(50);
    // Still the one request from the start, so the click sent nothing.
    QCOMPARE(m_panel->Count("GET", "/pnl/chatcat.php"), 1);
    // Moves past the guard of the start, so the next click counts as the first of the pair.
    now += 1000;
    // Drops the requests of the start, so the count at the end holds only what the two clicks
    // caused.
    m_panel->ClearRequests();
    form->BAsicBtn->click();
    QCOMPARE(form->BAsicBtn->property("picture").toInt(), 4);
    now += apart;
    // The second click goes to another button, so the guard is shown to be shared by both and not
    // kept for each.
    form->GlobeBtn->click();
    QTRY_COMPARE(form->RunningRequestCount(), 0);
    // The two buttons ask at different addresses, so the sum is the number of clicks that went
    // through.
    QCOMPARE(m_panel->Count("GET", "/pnl/chatcat.php?id=cu") + m_panel->Count("GET", "/pnl/chatcat.php"),
             requests);
}

void tst_CatForm::closingWhileARequestHangs()
{
    TPanelFixture::Reply hang;
    hang.hang = true;
    m_panel->Set("/pnl/chatcat.php", hang);
    m_panel->Set("/pnl/msg.php", hang);
    TCatForm *form = Open();
    // Both requests must have reached the panel before the window closes; otherwise there would be
    // nothing left hanging to test.
    QTRY_COMPARE(m_panel->CountAll(), 2);
    QElapsedTimer timer;
    timer.start();
    form->close(); // deletes itself
    QTRY_VERIFY(m_form.isNull());
    // Two seconds is far below the timeouts set in init(), so a window that waited for its
    // requests to run out would fail.
    QVERIFY2(timer.elapsed() < 2000, QByteArray::number(timer.elapsed()).constData());
    // The global pointer to the window must be cleared as well, or later code would use a deleted
    // window.
    QVERIFY(CatForm == nullptr);
}

void tst_CatForm::rowsArePainted()
{
    ServeDemo();
    WriteSettings({"0", "000000", "14"});
    TCatForm *form = Open();
    WaitUntilListed(form, 3);
    // A selected row may be drawn in other colours than the ones compared here.
    form->ROOMSVD->clearSelection();
    // No row under the pointer (a hot row is drawn blended).
    QCursor::setPos(form->mapToGlobal(QPoint(2, 2)));
    // The pointer can take a moment to move, so the picture is taken only once it is outside the
    // list.
    QTRY_VERIFY(!form->ROOMSVD->viewport()->rect().contains(form->ROOMSVD->viewport()->mapFromGlobal(QCursor::pos())));
    const QImage rooms = form->ROOMSVD->grab().toImage();
    // Row 0: adult MALK room, #FFBBBB; its 40 px picture at (0, 10).
    QCOMPARE(QColor(rooms.pixel(500, 3)), QColor(0xFF, 0xBB, 0xBB));
    // The 40 px picture covers x 0 to 39 and y 10 to 49, so this point is at its centre.
    QCOMPARE(QColor(rooms.pixel(20, 30)), QColor(Qt::blue));
    // Row 1: the 60 px picture stretched into 53 x 52 from (0, 1).
    QCOMPARE(QColor(rooms.pixel(50, LobbyRowHeight + 3)), QColor(Qt::red));
    QCOMPARE(QColor(rooms.pixel(500, LobbyRowHeight + 3)), QColor(Qt::white));
    // The grid line under each row.
    QCOMPARE(QColor(rooms.pixel(500, LobbyRowHeight - 1)), QColor(0xB4, 0xB4, 0xB4));
    const QImage categories = form->CATVDT->grab().toImage();
    // "Featured" has its highlight colour; its picture at (6, ...).
    QCOMPARE(QColor(categories.pixel(290, 3)), QColor(0xF3, 0xFC, 0x49));
    QCOMPARE(QColor(categories.pixel(290, LobbyRowHeight + 3)), QColor(Qt::white));
}

void tst_CatForm::demoServiceOfTheStandIn()
{
    // The web panel stand-in with the demo service the run command serves.
    WebPanelServer panel({QStringLiteral(VARNESK_SOURCE_DIR "/tools/web-panel/fixtures"),
                          QStringLiteral(VARNESK_SOURCE_DIR "/resources")});
    QString error;
    QVERIFY2(panel.start(&error), qPrintable(error));
    // Replaces the address set in init(), again before the window opens, so this test talks to the
    // other server and not to the fixture.
    SetPanelAddresses(panel.url("/"), QStringLiteral("Vrnk"));
    WriteSettings({"0", "000000", "14"});
    TCatForm *form = Open();
    WaitUntilListed(form, 4);
    QTRY_COMPARE(form->lblRoom->text(), QStringLiteral("11 Rooms "));
    QCOMPARE(form->lblUser->text(), QStringLiteral("82 Users "));
    QCOMPARE(form->CategoryModel()->rowCount(), 5);
    // Each category must have got its picture; the message names the one that did not.
    for (int i = 0; i < 5; ++i)
        QVERIFY2(form->CategoryModel()->At(i)->FCATIMAGE, qPrintable(form->CategoryModel()->At(i)->FCATNAME));
    QCOMPARE(Accounts(form->RoomModel()), (QStringList{"demo", "ashab", "latenight", "poetry"}));
    for (int i = 0; i < 4; ++i)
        QVERIFY2(form->RoomModel()->At(i)->FROOMIMAGE, qPrintable(form->RoomModel()->At(i)->FACCOUNT));
    // The rooms point at the room server stand-in's demo room.
    const TROOMDATACLASS *demo = form->RoomModel()->At(0);
    QCOMPARE(demo->FROOMNAME, QStringLiteral("Demo Room"));
    QCOMPARE(demo->FCHATSERVER, QStringLiteral("127.0.0.1"));
    QCOMPARE(demo->FCHATPORT, QStringLiteral("9330"));
    QCOMPARE(demo->FAudioPort, QStringLiteral("9330"));
    QVERIFY(demo->FroomImageURl.startsWith(panel.url("/Smileys/")));
    QTRY_COMPARE(form->marqueP->ItemCount(), 3);
    QVERIFY(form->marqueP->RightToLeft());
    // A picture costs two requests, one HEAD and one GET. The total of 2 is checked again at the
    // end to show that no more followed.
    QCOMPARE(panel.requestCount("/Smileys/S2/90.gif", "HEAD"), 1);
    QCOMPARE(panel.requestCount("/Smileys/S2/90.gif", "GET"), 1);

    // The basic set, then a category of its.
    QTest::qWait(700);
    form->BAsicBtn->click();
    // The basic set has two categories in place of five, so the count shows that the list was
    // replaced and not added to.
    QTRY_COMPARE(form->CategoryModel()->rowCount(), 2);
    QTRY_COMPARE(Accounts(form->RoomModel()), (QStringList{"lounge", "sahra", "coffee"}));
    WaitUntilListed(form, 3);

    // A favourite comes back from the panel by its account; pictures come
    // from the cache now.
    FavouriteAccounts = QStringList{"demo", "nosuchroom"};
    form->FAVBTN->click();
    // Two accounts are asked for, but the unknown one brings no row.
    WaitUntilListed(form, 1);
    QCOMPARE(form->RoomModel()->At(0)->FACCOUNT, QStringLiteral("demo"));
    // No star was pressed in this test; the mark comes from the account being in the favourites.
    QCOMPARE(form->RoomModel()->At(0)->FFAVORIT, QStringLiteral("YES"));
    QCOMPARE(panel.requestCount("/Smileys/S2/90.gif"), 2);
    // One request for each account, the unknown one included.
    QCOMPARE(panel.requestCount("/pnl/groomfav.php"), 2);
}

// Starts a QApplication, which the widgets need, before running the tests. The .moc file has to be
// included below because the test class is declared in a source file and not in a header.
QTEST_MAIN(tst_CatForm)
#include "tst_catform.moc"
