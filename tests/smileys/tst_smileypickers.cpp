// The smiley pickers over a stand-in room window: which picker shows where,
// the codes of their boxes, the S1 tabs, missing files, and the routing of
// a chosen code into the room's or the private window's message box.
#include "room/core/Constant.h"
#include "room/ui/MessageBoxText.h"
#include "room/window/smileys/RoomSmileys.h"
#include "room/window/smileys/SmileyBox.h"
#include "room/window/smileys/SmileyExtraction.h"
#include "room/window/smileys/SmileyPickers.h"

#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// A private chat window as far as the routing needs it.
class StandInPrivate : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString userid MEMBER userid)
public:
    // Its bar and button sit so that, inside the room's private container at (330, 40), the button
    // lands at (330 + 300, 40 + 500 + 4) = (630, 544), the anchor the private rows of
    // showsmileysfrm_data count from. Moving anything here shifts those expected places.
    StandInPrivate(const QString &id, QWidget *parent) : QWidget(parent), userid(id)
    {
        setGeometry(0, 0, 800, 540);
        auto *bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("ChatBarMenu"));
        bar->setGeometry(0, 500, 800, 40);
        Smilebtn = new QToolButton(bar);
        Smilebtn->setObjectName(QStringLiteral("Smilebtn"));
        Smilebtn->setGeometry(300, 4, 24, 24);
        EdMessage = new QLineEdit(bar);
        EdMessage->setObjectName(QStringLiteral("EdMessage"));
        EdMessage->setGeometry(340, 4, 400, 24);
    }
    // Q_INVOKABLE puts the method into the meta-object, so code that holds only the QWidget
    // pointer from the finder can still call it by name.
    Q_INVOKABLE void SmileySet(const QString &Smiley) { AppendToMessageBox(EdMessage, Smiley); }

    // Also readable as a dynamic-style property through the MEMBER declaration above, which is how
    // the finder compares ids without knowing the window's class.
    QString userid;
    QToolButton *Smilebtn = nullptr;
    QLineEdit *EdMessage = nullptr;
};

// A private window of an older kind: no SmileySet, only its box.
class PlainPrivate : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString userid MEMBER userid)
public:
    // Offers nothing but a child named EdMessage, so a code can reach this window only by looking
    // that box up by name.
    PlainPrivate(const QString &id, QWidget *parent) : QWidget(parent), userid(id)
    {
        EdMessage = new QLineEdit(this);
        EdMessage->setObjectName(QStringLiteral("EdMessage"));
    }
    QString userid;
    QLineEdit *EdMessage = nullptr;
};

// The room window: the message bar at the bottom with the smiley button and
// the message box, the private chats' container above it.
struct StandInRoom {
    // Owns the widgets below through Qt parentage; the raw pointers are mere shortcuts and go
    // stale once the window is destroyed.
    QWidget window;
    QWidget *ChatBarMenu = nullptr;
    QToolButton *Smilebtn = nullptr;
    QLineEdit *EdMessage = nullptr;
    QWidget *MainPrivateContain = nullptr;
    StandInPrivate *pm = nullptr;
    RoomSmileys *smileys = nullptr;

    // The button ends up at (330 + 100, 600 + 4) = (430, 604) in window coordinates, from which
    // the expected picker places are worked out. The object names are repeated inside the private
    // window, so a lookup by name alone can meet two boxes.
    explicit StandInRoom(const QString &dataFolder)
    {
        window.setObjectName(QStringLiteral("chatu"));
        window.resize(1131, 672);
        ChatBarMenu = new QWidget(&window);
        ChatBarMenu->setObjectName(QStringLiteral("ChatBarMenu"));
        ChatBarMenu->setGeometry(330, 600, 800, 33);
        Smilebtn = new QToolButton(ChatBarMenu);
        Smilebtn->setObjectName(QStringLiteral("Smilebtn"));
        Smilebtn->setGeometry(100, 4, 24, 24);
        EdMessage = new QLineEdit(ChatBarMenu);
        EdMessage->setObjectName(QStringLiteral("EdMessage"));
        EdMessage->setGeometry(140, 4, 400, 24);
        MainPrivateContain = new QWidget(&window);
        MainPrivateContain->setObjectName(QStringLiteral("MainPrivateContain"));
        MainPrivateContain->setGeometry(330, 40, 800, 540);
        pm = new StandInPrivate(QStringLiteral("77"), MainPrivateContain);
        privates.append(pm);
        smileys = new RoomSmileys(&window, dataFolder);
        // The room window's private windows, looked up from the last.
        smileys->setPrivateWindowFinder([this](const QString &userId) -> QWidget * {
            // Searching backwards lets the window added last win when two carry the same id. No
            // match gives null, which the "window gone" and "other partner" rows rely on.
            for (auto it = privates.crbegin(); it != privates.crend(); ++it)
                if (*it && (*it)->property(PrivateWindowUserIdProperty).toString() == userId)
                    return *it;
            return nullptr;
        });
    }
    // What the finder searches, separate from widget ownership: taking a window out makes it
    // unfindable while the widget lives on under MainPrivateContain.
    QList<QWidget *> privates;
};

namespace {
// The casts bring the three picker types to one base so they fit in one list. With several pickers
// open it returns the first in the order S1, S2, S3. A picker counts only while the room window
// itself is shown, since isVisible needs visible ancestors.
SmileyPicker *Visible()
{
    for (SmileyPicker *picker :
         {static_cast<SmileyPicker *>(S1Frm), static_cast<SmileyPicker *>(S2Frm), static_cast<SmileyPicker *>(S3Frm)})
        if (picker && picker->isVisible())
            return picker;
    return nullptr;
}

// True for freed pickers as well as hidden ones, so tests that care about the difference check the
// global pointers too.
bool AllHidden() { return !Visible(); }

// One fixed size and one pixel format, so that comparing two images compares their pixels rather
// than how each was stored.
QImage Picture(const QIcon &icon) { return icon.pixmap(28, 28).toImage().convertToFormat(QImage::Format_ARGB32); }
} // namespace

class tst_SmileyPickers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsmileysfrm_data();
    void showsmileysfrm();
    void codes_data();
    void codes();
    void s1OffersNo193();
    void setChangeShowsNewPicker();
    void s1Tabs();
    void s2GroupPictures();
    void missingFiles();
    void hoverAnimates();
    void routing_data();
    void routing();
    void routingWithoutSmileySet();
    void arrangeFloatingPanels();
    void closedWithTheRoom();

private:
    // Declared before m_room so that the folder is removed only after the room using it is gone.
    QTemporaryDir m_data;
    std::unique_ptr<StandInRoom> m_room;
};

// Runs once and fills the shared picture folder. The extraction is started and then waited for,
// because the tests read the files straight away; if the wait fails, QtTest runs none of the test
// functions.
void tst_SmileyPickers::initTestCase()
{
    SmileyExtraction extraction;
    extraction.start(m_data.path(), 0);
    QVERIFY(extraction.waitForAll(30000));
}

// QtTest calls this before each test function and each data row. The Constant values are global
// and outlive a room, so they are set back here: set S1 and the room tab, which makes the room's
// box the target unless a test changes it.
void tst_SmileyPickers::init()
{
    Constant::RoomSmileySet = QStringLiteral("S1");
    Constant::RoomFrameColor = QStringLiteral("12AB34");
    Constant::PrivateTabActive = 0;
    Constant::ActivePrivateUserId = QStringLiteral("0");
    m_room = std::make_unique<StandInRoom>(m_data.path());
    m_room->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_room->window));
}

// The pickers are children of the room window, so they are closed while it still exists. The check
// comes directly after the call, with no event loop in between, so closePickers has to free them
// at once.
void tst_SmileyPickers::cleanup()
{
    m_room->smileys->closePickers();
    QVERIFY(!S1Frm && !S2Frm && !S3Frm);
    m_room.reset();
}

void tst_SmileyPickers::showsmileysfrm_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<bool>("fromPrivate");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QPoint>("place");
    // Room button at (430, 604) in the room window, the message bar 33 high;
    // the private window's button at (630, 544).
    QTest::newRow("S1") << "S1" << false << "S1" << QPoint(430 - 35, 604 - 281 - 33);
    // Works out to (395, 358). With a height of 242 the bottom edge is at 600, the top of the
    // message bar, because the button sits 4 below it. S3 ends at the same edge: 365 + 235 = 600.
    QTest::newRow("S2") << "S2" << false << "S2" << QPoint(430 - 35, 604 - 242 - 4);
    QTest::newRow("S3") << "S3" << false << "S3" << QPoint(430 - 35, 604 - 235 - 4);
    // The same 33 is subtracted although the private window's bar is 40 high, so the offset does
    // not follow the bar the button stands in: 544 - 314 = 230.
    QTest::newRow("S1 private") << "S1" << true << "S1" << QPoint(630 - 35, 544 - 281 - 33);
    QTest::newRow("S3 private") << "S3" << true << "S3" << QPoint(630 - 35, 544 - 235 - 4);
    // For this and the two rows below no picker may even be created. The last one shows that the
    // set name is matched with its case.
    QTest::newRow("Disable") << "Disable" << false << "" << QPoint();
    QTest::newRow("empty") << "" << false << "" << QPoint();
    QTest::newRow("s1") << "s1" << false << "" << QPoint();
}

void tst_SmileyPickers::showsmileysfrm()
{
    QFETCH(QString, set);
    QFETCH(bool, fromPrivate);
    QFETCH(QString, shown);
    QFETCH(QPoint, place);
    Constant::RoomSmileySet = set;
    m_room->smileys->showsmileysfrm(fromPrivate ? m_room->pm->Smilebtn : m_room->Smilebtn);
    SmileyPicker *picker = Visible();
    if (shown.isEmpty()) {
        QVERIFY(!picker);
        QVERIFY(!S1Frm && !S2Frm && !S3Frm);
        return;
    }
    QVERIFY(picker);
    QCOMPARE(picker->setWord(), shown);
    // The picker is a child of the room window even when opened from a private window's button, so
    // its position below is in room window coordinates.
    QCOMPARE(picker->parentWidget(), &m_room->window);
    QCOMPARE(picker->pos(), place);
    // The colour set in init, "12AB34", is read as red, green and blue hex pairs without a leading
    // #.
    QCOMPARE(picker->SmContainer()->frameColor(), QColor(0x12, 0xAB, 0x34));
    if (shown == QLatin1String("S1"))
        QCOMPARE(S1Frm->tabBarColor(), QColor(0x12, 0xAB, 0x34));
    // Above everything else in the room window.
    QCOMPARE(m_room->window.children().last(), picker);
    QCOMPARE(picker->size(), shown == "S1" ? QSize(349, 314) : shown == "S2" ? QSize(390, 242) : QSize(476, 235));
}

void tst_SmileyPickers::codes_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("number");
    QTest::addColumn<QSize>("boxSize");
    // The first and last number of each S1 page of 48. Integer division finds the page: 48 gives
    // 47 / 48 + 1 = 1, while 49 gives 48 / 48 + 1 = 2.
    for (int n : {1, 48, 49, 96, 97, 144, 145, 192})
        QTest::addRow("S1 %d", n) << "S1" << (n - 1) / 48 + 1 << n << QSize(28, 28);
    // The ranges follow each other without a gap from 1 to 156, and both ends of each are tested,
    // so a box moved across a page border shows up here. The last value is the side of the square
    // boxes on that page.
    const struct {
        int first, last, page, size;
    } s2[] = {{1, 35, 1, 28}, {36, 80, 2, 35}, {81, 116, 3, 60}, {117, 149, 4, 60}, {150, 156, 5, 75}};
    for (const auto &p : s2)
        for (int n : {p.first, p.last})
            QTest::addRow("S2 %d", n) << "S2" << p.page << n << QSize(p.size, p.size);
    // The test has no page switch for S3, so its page stays 1.
    QTest::newRow("S3 1") << "S3" << 1 << 1 << QSize(48, 48);
    QTest::newRow("S3 32") << "S3" << 1 << 32 << QSize(48, 48);
}

// Takes one number the whole way: open the picker, turn to its page, find the box, click it, and
// read the code in the room's message box. Number 49 must turn "hi " into "hi :49." and leave no
// picker visible.
void tst_SmileyPickers::codes()
{
    QFETCH(QString, set);
    QFETCH(int, page);
    QFETCH(int, number);
    QFETCH(QSize, boxSize);
    Constant::RoomSmileySet = set;
    m_room->EdMessage->setText(QStringLiteral("hi "));
    m_room->smileys->SmilebtnClick();
    SmileyPicker *picker = Visible();
    QVERIFY(picker);
    if (set == "S1")
        S1Frm->Sm1Group()->setCurrentIndex(page - 1);
    // The group buttons are not numbered like the pages. The list maps page to button, so page 3
    // picks entry 2 and clicks "ah5".
    if (set == "S2")
        S2Frm->findChild<QToolButton *>(QStringLiteral("ah") + QString::number(QList<int>{2, 4, 5, 3, 1}[page - 1]))
            ->click();
    // Looked up by object name and then compared with box(number), so both ways to a box have to
    // agree.
    SmileyBox *box = picker->findChild<SmileyBox *>(QStringLiteral("SM") + QString::number(number));
    QVERIFY(box);
    QCOMPARE(box, picker->box(number));
    QCOMPARE(box->size(), boxSize);
    QCOMPARE(box->tag(), number);
    QVERIFY(box->hasPicture());
    QCOMPARE(box->cursor().shape(), Qt::PointingHandCursor);
    // Inside a scroll area the box's parent is the content widget, then comes the viewport, then
    // the area itself, hence three steps. On other pages the cast gives null. Scrolling is a step
    // of its own because isVisible stays true for a box scrolled out of sight.
    if (auto *scroll = qobject_cast<QScrollArea *>(box->parentWidget()->parentWidget()->parentWidget()))
        scroll->ensureWidgetVisible(box);
    QVERIFY(box->isVisible());
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(m_room->EdMessage->text(), QStringLiteral("hi :%1.").arg(number));
    QVERIFY(AllHidden());
}

void tst_SmileyPickers::s1OffersNo193()
{
    m_room->smileys->SmilebtnClick();
    QVERIFY(S1Frm);
    QCOMPARE(S1Frm->boxes().size(), 192);
    // A number past the end must give null, not a wrong box: four pages of 48 stop at 192.
    QVERIFY(!S1Frm->box(193));
    QVERIFY(!S1Frm->findChild<SmileyBox *>(QStringLiteral("SM193")));
    // Pickers are created on demand, so opening S1 must not have built S2.
    QCOMPARE(S2Frm.data(), nullptr);
}

void tst_SmileyPickers::setChangeShowsNewPicker()
{
    m_room->smileys->SmilebtnClick();
    QTest::mouseClick(S1Frm->box(1), Qt::LeftButton);
    QVERIFY(AllHidden());
    // "UpdSmile" stored a new set: the next press shows its picker.
    Constant::RoomSmileySet = QStringLiteral("S2");
    m_room->smileys->SmilebtnClick();
    QCOMPARE(Visible(), S2Frm.data());
    QVERIFY(S1Frm && S1Frm->isHidden());
    QTest::mouseClick(S2Frm->box(2), Qt::LeftButton);
    // The message box is not cleared between the two picks, so the second code follows the first
    // although it came from another picker.
    QCOMPARE(m_room->EdMessage->text(), QStringLiteral(":1.:2."));
}

void tst_SmileyPickers::s1Tabs()
{
    m_room->smileys->SmilebtnClick();
    // Kept over the later hide and show, which is valid only because HideForms leaves the picker
    // and its tab bar alive.
    QTabBar *tabs = S1Frm->Sm1Group();
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->height(), 33);
    QVERIFY(!tabs->tabsClosable());
    QVERIFY(!tabs->isMovable());
    // As created: tab 1 bright, page 1 shown.
    QCOMPARE(S1Frm->tabPicture(0), 0);
    QVERIFY(S1Frm->page(1)->isVisible() && S1Frm->page(2)->isHidden());

    tabs->setCurrentIndex(2);
    // Tab i uses picture 2 * i when selected and 2 * i + 1 when dimmed. With index 2 selected that
    // gives 1, 3, 4 and 7.
    const QList<int> pictures = {1, 3, 4, 7};
    const char *names[] = {":/room/SG1dis.png", ":/room/SG2dis.png", ":/room/SG3.png", ":/room/SG4dis.png"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(S1Frm->tabPicture(i), pictures[i]);
        QCOMPARE(Picture(tabs->tabIcon(i)), Picture(QIcon(QString::fromLatin1(names[i]))));
        // Comparing with the next tab's picture, wrapping from the last to the first, keeps the
        // line above from passing when all pictures are blank or alike.
        QVERIFY(Picture(tabs->tabIcon(i)) != Picture(QIcon(QString::fromLatin1(names[(i + 1) % 4]))));
        QCOMPARE(S1Frm->page(i + 1)->isVisible(), i == 2);
    }
    // 97 is the first number of page 3 and 96 the last of page 2.
    QVERIFY(S1Frm->box(97)->isVisible());
    QVERIFY(!S1Frm->box(96)->isVisible());

    m_room->smileys->HideForms();
    QVERIFY(S1Frm && S1Frm->isHidden()); // hidden, not freed
    m_room->smileys->SmilebtnClick();
    // The selection lives in the hidden picker, so showing it again must not jump back to the
    // first tab.
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(S1Frm->tabPicture(2), 4);
    QVERIFY(S1Frm->page(3)->isVisible());
    QVERIFY(S1Frm->page(1)->isHidden());

    // The tab bar's own call for a tab losing the selection dims every tab.
    S1Frm->Sm1GroupTabSelected(2, false);
    for (int k = 1; k <= 4; ++k)
        QVERIFY(S1Frm->page(k)->isHidden());
    // The dimmed picture of index 2, 2 * 2 + 1 = 5, even though the tab bar still has that tab as
    // current.
    QCOMPARE(S1Frm->tabPicture(2), 5);
}

void tst_SmileyPickers::s2GroupPictures()
{
    Constant::RoomSmileySet = QStringLiteral("S2");
    m_room->smileys->SmilebtnClick();
    QCOMPARE(S2Frm->currentPage(), 1);
    // From the top: ah2, ah4, ah5, ah3, ah1 for pages 1 to 5.
    const QStringList order = {"ah2", "ah4", "ah5", "ah3", "ah1"};
    // Below any valid position, so a first button at y = 0 passes the strict comparison that
    // proves the order from top to bottom.
    int lastY = -1;
    for (int i = 0; i < 5; ++i) {
        auto *group = S2Frm->SMGROUPLIST()->findChild<QToolButton *>(order[i]);
        QVERIFY(group);
        QVERIFY(group->y() > lastY);
        lastY = group->y();
        group->click();
        QCOMPARE(S2Frm->currentPage(), i + 1);
    }
    QVERIFY(qobject_cast<QScrollArea *>(S2Frm->page(3)));
    QVERIFY(qobject_cast<QScrollArea *>(S2Frm->page(4)));
    // Shown again: the page shown last.
    m_room->smileys->HideForms();
    m_room->smileys->SmilebtnClick();
    // The loop above clicked "ah1" last, which is page 5.
    QCOMPARE(S2Frm->currentPage(), 5);
}

void tst_SmileyPickers::missingFiles()
{
    // A folder of its own, as the shared one must stay complete for the other tests. It is
    // declared before the room and so outlives it.
    QTemporaryDir data;
    for (const char *set : {"S2", "S3"})
        QVERIFY(QDir().mkpath(data.path() + "/Smileys/" + set));
    // Leaves out 5 on the first page and 40 on the second; 5 is added later, 40 stays away to the
    // end.
    for (int n = 1; n <= 156; ++n)
        if (n != 5 && n != 40)
            QFile::copy(QStringLiteral(":/Smileys/S2/%1.gif").arg(n),
                        data.path() + QStringLiteral("/Smileys/S2/%1.gif").arg(n));
    // 3 stays missing, while 4 is written below as a file that exists but cannot be decoded. Both
    // must end as a box without a picture.
    for (int n = 1; n <= 32; ++n)
        if (n != 3 && n != 4)
            QFile::copy(QStringLiteral(":/Smileys/S3/%1.gif").arg(n),
                        data.path() + QStringLiteral("/Smileys/S3/%1.gif").arg(n));
    QFile broken(data.path() + "/Smileys/S3/4.gif");
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("GIF89a broken");
    // Closed before the room is built, so the bytes are on disk when the picker reads them.
    broken.close();

    StandInRoom room(data.path());
    room.window.show();
    Constant::RoomSmileySet = QStringLiteral("S3");
    room.smileys->SmilebtnClick();
    QVERIFY(S3Frm);
    QVERIFY(!S3Frm->box(3)->hasPicture());
    QVERIFY(!S3Frm->box(4)->hasPicture());
    QVERIFY(S3Frm->box(5)->hasPicture() && S3Frm->box(32)->hasPicture());
    // Hovering an empty box does nothing; the later boxes still animate.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(S3Frm->box(4), &enter);
    QVERIFY(!S3Frm->box(4)->isAnimating());
    QCoreApplication::sendEvent(S3Frm->box(5), &enter);
    QVERIFY(S3Frm->box(5)->isAnimating());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(S3Frm->box(5), &leave);
    // The code comes from the box's number, not from its picture, so an empty box can still be
    // chosen.
    QTest::mouseClick(S3Frm->box(4), Qt::LeftButton);
    QCOMPARE(room.EdMessage->text(), QStringLiteral(":4."));

    Constant::RoomSmileySet = QStringLiteral("S2");
    room.smileys->SmilebtnClick();
    QVERIFY(!S2Frm->box(5)->hasPicture());
    QVERIFY(S2Frm->box(6)->hasPicture());
    QCoreApplication::sendEvent(S2Frm->box(5), &enter);
    QCoreApplication::sendEvent(S2Frm->box(5), &leave);
    QTest::mouseClick(S2Frm->box(5), Qt::LeftButton);
    QCOMPARE(room.EdMessage->text(), QStringLiteral(":4.:5."));

    // Written since: the next show fills the empty box.
    QVERIFY(QFile::copy(QStringLiteral(":/Smileys/S2/5.gif"), data.path() + "/Smileys/S2/5.gif"));
    room.smileys->SmilebtnClick();
    QVERIFY(S2Frm->box(5)->hasPicture());
    QVERIFY(!S2Frm->box(40)->hasPicture());
    // These pickers belong to the local room, which dies at the end of this function. Closing them
    // here frees them while it is alive.
    room.smileys->closePickers();
}

void tst_SmileyPickers::hoverAnimates()
{
    Constant::RoomSmileySet = QStringLiteral("S2");
    m_room->smileys->SmilebtnClick();
    SmileyBox *box = S2Frm->box(1);
    QVERIFY(!box->isAnimating()); // a loaded GIF stands still
    // The events are sent straight to the box, so the test does not depend on where the real mouse
    // pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(box, &enter);
    QVERIFY(box->isAnimating());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(box, &leave);
    QVERIFY(!box->isAnimating());
    // S1 pictures never animate.
    Constant::RoomSmileySet = QStringLiteral("S1");
    m_room->smileys->SmilebtnClick();
    QCoreApplication::sendEvent(S1Frm->box(1), &enter);
    QVERIFY(!S1Frm->box(1)->isAnimating());
}

void tst_SmileyPickers::routing_data()
{
    QTest::addColumn<int>("tabActive");
    QTest::addColumn<QString>("activeId");
    QTest::addColumn<bool>("privatePresent");
    QTest::addColumn<QString>("roomBefore");
    QTest::addColumn<QString>("privateBefore");
    QTest::addColumn<QString>("roomAfter");
    QTest::addColumn<QString>("privateAfter");
    QTest::addColumn<QString>("focused"); // "room", "private" or ""

    QTest::newRow("room tab") << 0 << "0" << true << "abc"
                              << "xy"
                              << "abc:5."
                              << "xy"
                              << "room";
    QTest::newRow("room tab, empty box") << 0 << "0" << true << ""
                                         << ""
                                         << ":5."
                                         << ""
                                         << "room";
    QTest::newRow("room tab, private gone") << 0 << "0" << false << "abc"
                                            << "xy"
                                            << "abc:5."
                                            << "xy"
                                            << "room";
    // Only the value 1 means the private tab. Here a private window with the matching id is
    // present and the code still goes to the room.
    QTest::newRow("tab flag 2 is the room") << 2 << "77" << true << "abc"
                                            << "xy"
                                            << "abc:5."
                                            << "xy"
                                            << "room";
    QTest::newRow("private tab") << 1 << "77" << true << "abc"
                                 << "xy"
                                 << "abc"
                                 << "xy:5."
                                 << "private";
    QTest::newRow("private tab, empty box") << 1 << "77" << true << "abc"
                                            << ""
                                            << "abc"
                                            << ":5."
                                            << "private";
    // When no window is found the code is dropped: neither box changes, it does not fall back to
    // the room's box, and the focus stays where it was.
    QTest::newRow("private tab, window gone") << 1 << "77" << false << "abc"
                                              << "xy"
                                              << "abc"
                                              << "xy"
                                              << "";
    QTest::newRow("private tab, other partner") << 1 << "78" << true << "abc"
                                                << "xy"
                                                << "abc"
                                                << "xy"
                                                << "";
}

void tst_SmileyPickers::routing()
{
    QFETCH(int, tabActive);
    QFETCH(QString, activeId);
    QFETCH(bool, privatePresent);
    QFETCH(QString, roomBefore);
    QFETCH(QString, privateBefore);
    QFETCH(QString, roomAfter);
    QFETCH(QString, privateAfter);
    QFETCH(QString, focused);

    Constant::PrivateTabActive = tabActive;
    Constant::ActivePrivateUserId = activeId;
    // Empties only the finder's list; the widget stays alive, so its box can still be checked for
    // being unchanged.
    if (!privatePresent)
        m_room->privates.clear();
    // Holds the focus beforehand, so the rows that expect no routing can tell that nobody took it.
    QWidget elsewhere(&m_room->window);
    elsewhere.setFocusPolicy(Qt::StrongFocus);
    elsewhere.show();
    elsewhere.setFocus();
    // The caret in the middle with a selection: the code still goes last.
    m_room->EdMessage->setText(roomBefore);
    // Selects the "a" of "abc", where a plain insert would give ":5.bc" instead of "abc:5.". The
    // qMin keeps the length at 0 for an empty box.
    m_room->EdMessage->setSelection(0, qMin(1, int(roomBefore.size())));
    m_room->pm->EdMessage->setText(privateBefore);
    m_room->pm->EdMessage->setCursorPosition(0);

    m_room->smileys->showsmileysfrm(tabActive == 1 ? m_room->pm->Smilebtn : m_room->Smilebtn);
    QVERIFY(Visible());
    // Called directly instead of through a box, which keeps this test to the routing alone.
    m_room->smileys->setSmiley(QStringLiteral(":5."));

    QCOMPARE(m_room->EdMessage->text(), roomAfter);
    QCOMPARE(m_room->pm->EdMessage->text(), privateAfter);
    QLineEdit *box = focused == "room" ? m_room->EdMessage : focused == "private" ? m_room->pm->EdMessage : nullptr;
    if (box) {
        QCOMPARE(box->cursorPosition(), int(box->text().size()));
        QVERIFY(!box->hasSelectedText());
        // focusWidget names the child that last asked for the focus in this window, so the check
        // holds even when the window is not the active one.
        QCOMPARE(m_room->window.focusWidget(), box);
    } else {
        QCOMPARE(m_room->window.focusWidget(), &elsewhere);
    }
    QVERIFY(AllHidden());
    QVERIFY(S1Frm); // hidden, not freed
}

void tst_SmileyPickers::routingWithoutSmileySet()
{
    // Appended after the usual private window and owned by the container. No picker is opened
    // here, so setSmiley must work without one.
    auto *plain = new PlainPrivate(QStringLiteral("90"), m_room->MainPrivateContain);
    m_room->privates.append(plain);
    Constant::PrivateTabActive = 1;
    Constant::ActivePrivateUserId = QStringLiteral("90");
    plain->EdMessage->setText(QStringLiteral("yo"));
    m_room->smileys->setSmiley(QStringLiteral(":12."));
    QCOMPARE(plain->EdMessage->text(), QStringLiteral("yo:12."));
    QCOMPARE(m_room->EdMessage->text(), QString());
    // The room's own box is found past the private windows' boxes of the
    // same name.
    QCOMPARE(m_room->smileys->roomMessageBox(), m_room->EdMessage);
    QCOMPARE(m_room->smileys->smilebtn(), m_room->Smilebtn);
    QCOMPARE(m_room->smileys->chatBarMenu(), m_room->ChatBarMenu);
}

void tst_SmileyPickers::arrangeFloatingPanels()
{
    // Opening one picker does not hide the others, so after the loop all three stand open, each
    // placed by the private window's button.
    for (const char *set : {"S1", "S2", "S3"}) {
        Constant::RoomSmileySet = QString::fromLatin1(set);
        m_room->smileys->showsmileysfrm(m_room->pm->Smilebtn);
    }
    m_room->Smilebtn->move(200, 4); // the room window was resized: (530, 604)
    m_room->smileys->ArrangeFloatingPanels();
    // All three follow the room's button now, though they were opened from the private one. The
    // new x is 330 + 200 - 35 = 495; the heights stay as in showsmileysfrm_data.
    QCOMPARE(S1Frm->pos(), QPoint(530 - 35, 604 - 281 - 33));
    QCOMPARE(S2Frm->pos(), QPoint(530 - 35, 604 - 242 - 4));
    QCOMPARE(S3Frm->pos(), QPoint(530 - 35, 604 - 235 - 4));
    QVERIFY(S3Frm->isVisible() && S1Frm->isVisible());
    m_room->smileys->HideForms();
    QVERIFY(AllHidden());
    QVERIFY(S1Frm && S2Frm && S3Frm);
}

void tst_SmileyPickers::closedWithTheRoom()
{
    m_room->smileys->SmilebtnClick();
    // A second guarded pointer to the same object tells a real deletion from a global that was
    // merely cleared.
    QPointer<TS1Frm> s1 = S1Frm;
    QVERIFY(s1);
    m_room->smileys->closePickers();
    QVERIFY(!s1 && !S1Frm);
    // Closing one by itself frees it too.
    m_room->smileys->SmilebtnClick();
    QVERIFY(S1Frm);
    S1Frm->close();
    // close() may free the picker only when control returns to the event loop, so this polls,
    // unlike the immediate check after closePickers.
    QTRY_VERIFY(!S1Frm);
}

QTEST_MAIN(tst_SmileyPickers)
#include "tst_smileypickers.moc"
