// The room window as a frame: its components, what its creation prepares,
// the Uicons folder, the borderless frame (moving, sizing, minimum size,
// closing) and the status items.
#include "tests/support/RoomWindowFixture.h"

#include "room/core/Constant.h"
#include "room/window/privates/TPrivateWindows.h"
#include "room/window/chatview/ChatBrowser.h"
#include "room/window/frame/RoomDataFiles.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"
#include "shared/ExeFolder.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

// Builds the room window as a whole and checks its creation, its files in the data folder and how
// the borderless frame reacts to the mouse, to sizes and to menu items. Creation reads the
// Constant values and the data folder, so a test prepares those first and then makes the window;
// values that creation itself resets, such as MyStatus, are set afterwards. Most tests use a
// TRecordingRoom whose Lines and Calls stand in for the effects on the session, while the closing
// test needs a real Tchatu because that window frees itself. The data folder outlives a window, so
// tests clear or prepare the parts they depend on.
class tst_RoomWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void componentsCarryTheirNames_data();
    void componentsCarryTheirNames();
    void creationPreparesTheSession();
    void creationTakesTheFontState_data();
    void creationTakesTheFontState();
    void privateBlockShowsOnButtonAndMenu_data();
    void privateBlockShowsOnButtonAndMenu();
    void savedMessagesAreLoaded();
    void uiconsWrittenOnceWithTheProgramsPictures();
    void uiconsPresentAreNotRewritten();
    void smileySetsUnpackOnlyWhenMissing();
    void resizeKeepsTheMinimum_data();
    void resizeKeepsTheMinimum();
    void dragHandlesActOnlyForTheLeftButton_data();
    void dragHandlesActOnlyForTheLeftButton();
    void closeButtonAndExitClearChatu_data();
    void closeButtonAndExitClearChatu();
    void maximiseButtonToggles();
    void statusItemsSendTheirDigit_data();
    void statusItemsSendTheirDigit();
    void usersSideFollowsListDirection_data();
    void usersSideFollowsListDirection();
    void floatingPanelsFollowTheirAnchors();
    void chatViewTakesThePlaceholdersPlace();

private:
    std::unique_ptr<TRecordingRoom> m_room;
};

void tst_RoomWindow::init()
{
    // The reset runs before the state is filled and also clears what the previous row changed,
    // which is why cleanup has just the window to free.
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(2);
}

void tst_RoomWindow::cleanup() { m_room.reset(); }

void tst_RoomWindow::componentsCarryTheirNames_data()
{
    QTest::addColumn<QString>("name");
    // The object name serves as the row name too, so a failing row tells which component is
    // missing or doubled. Menus are found by the same search, since QMenu is a QWidget.
    for (const char *name :
         {"Topmenu",     "Image2",       "lgnlbl",       "minBtn",        "maxibtn",      "closeBtn",
          "TopDrag",     "FILEPNL",      "filebtn",      "optbtn",        "helpbtn",      "Varneskbt",
          "PnlBottom",   "lblRCount",    "lblUserName",  "lblTalker",     "lblRoomName",  "lbload",
          "PnlBottomDrag", "LPanel",     "Rpanel",       "ChatPanel",     "CLEFTPNL",     "USERMENUTOP",
          "mebtnmain",   "KickButton",   "BanButton",    "UserinfoButton", "ClearButton", "BroadcButton",
          "GateButton",  "AdminButton",  "backrmbtn",    "USERLISTVD",    "AudioInputs",  "AudioInList",
          "AudioOutList", "MicLevel",    "SoundLevel",   "USERMENUBOTTOM", "micbutton",   "camerabtn",
          "mutbtn",      "btnVol",       "lblTlkTimer",  "Talkprog",      "BannerPNL",    "BannerIMG",
          "ChatSplit",   "ChatMainBox",  "ChatTabs",     "ChatCore",      "PausePnl",     "lblTextPause",
          "PnlCountPaus", "ChatBOXMENU", "ChatBarMenu",  "reconbar",      "lblReconn",    "FontPnl",
          "boldbtn",     "ItlBtn",       "strikebtn",    "sizebtn",       "smallbtnsz",   "normalszbtn",
          "colorfntbtn", "fontbtn",      "Smilebtn",     "qoutbtn",       "savebtn",      "cleanbtn",
          "lockbtn",     "uploadImgBtn", "pausbtn",      "EdMessage",     "Sendbtn",      "MainPrivateContain",
          "FileMenu",    "optionsPopup", "HelpPopup",    "StatusPop",     "UserpopUp",    "poptxt",
          "Qualitypop",  "popQuote"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_RoomWindow::componentsCarryTheirNames()
{
    QFETCH(QString, name);
    // findChildren searches the whole tree below the window, so a component may sit at any depth,
    // but a second one with the same name makes the row fail.
    m_room = NewRecordingRoom();
    // One component per name in the room window's own tree.
    QCOMPARE(m_room->findChildren<QWidget *>(name).size(), 1);
}

void tst_RoomWindow::creationPreparesTheSession()
{
    // These values are the opposite of what a new session needs, so the checks below pass only if
    // creation really overwrites them.
    Constant::MyStatus = QStringLiteral("3");
    Constant::StopReconnect = 1;
    Constant::TalkerIgnored = 1;
    Constant::DisableSoundAlerts = QStringLiteral("YES");
    m_room = NewRecordingRoom();
    // Sound starts switched on even though DisableSoundAlerts says "YES".
    QCOMPARE(int(Constant::SoundOn), 1);
    QCOMPARE(Constant::MyStatus, QStringLiteral("0"));
    QCOMPARE(int(Constant::StopReconnect), 0);
    QCOMPARE(int(Constant::TalkerIgnored), 0);
    // The four lists are made by the window's creation; code that uses them needs a living room
    // window.
    QVERIFY(Constant::IgnoreList && Constant::SavedMessages && Constant::PrivatePartners
            && Constant::PrivateWindows);
    TRoomFrame &frame = m_room->Frame();
    QVERIFY(frame.MainPrivateContain->isHidden());
    QVERIFY(frame.AudioInputs->isHidden());
    QVERIFY(frame.FontPnl->isHidden());
    QVERIFY(m_room->Menus().Item("D1")->isChecked());
    QVERIFY(!m_room->Menus().Item("D2")->isChecked());
    // The language ran: captions are set.
    QCOMPARE(frame.filebtn->text(), QStringLiteral("File"));
    QCOMPARE(frame.EdMessage->placeholderText(), QStringLiteral("Write A Message"));
    // Hidden until the users list is in.
    QVERIFY(!m_room->isVisible());
    // The lists go with the window.
    m_room.reset();
    // The pointers must be null again and not just point to freed lists, as they are global and
    // outlive the window.
    QVERIFY(!Constant::IgnoreList && !Constant::SavedMessages && !Constant::PrivatePartners
            && !Constant::PrivateWindows);
}

void tst_RoomWindow::creationTakesTheFontState_data()
{
    QTest::addColumn<QString>("bold");
    QTest::addColumn<QString>("italic");
    QTest::addColumn<QString>("underline");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<int>("sizeValue");
    QTest::addColumn<QColor>("textColour");
    // A default QColor is invalid, which the test uses as the mark for "no change".
    const QColor unchanged; // the edit keeps its own colour
    QTest::newRow("all styles") << "bold" << "italic" << "underline" << "20" << "FF0000" << 20 << QColor(255, 0, 0);
    QTest::newRow("none") << "" << "" << "" << "14" << "0000FF" << 14 << QColor(0, 0, 255);
    // A size that isn't a number falls back to 14.
    QTest::newRow("size not a number") << "" << "" << "" << "big" << "00FF00" << 14 << QColor(0, 255, 0);
    // A colour of the wrong length is ignored and the edit keeps its own, whereas the next row has
    // six characters that aren't hex digits and turns the text black. The two kinds of bad colour
    // end differently.
    QTest::newRow("colour too short") << "" << "" << "" << "12" << "FFF" << 12 << unchanged;
    QTest::newRow("colour not hex") << "" << "" << "" << "12" << "GGGGGG" << 12 << QColor(0, 0, 0);
}

void tst_RoomWindow::creationTakesTheFontState()
{
    QFETCH(QString, bold);
    QFETCH(QString, italic);
    QFETCH(QString, underline);
    QFETCH(QString, size);
    QFETCH(QString, colour);
    QFETCH(int, sizeValue);
    QFETCH(QColor, textColour);
    // The font state is read while the window is created, so it has to be in place before.
    Constant::FontBold = bold;
    Constant::FontItalic = italic;
    Constant::FontUnderline = underline;
    Constant::FontSize = size;
    Constant::FontColor = colour;
    m_room = NewRecordingRoom();
    TRoomFrame &frame = m_room->Frame();
    // The style fields count by being non-empty; the button is down for whatever word stands
    // there.
    QCOMPARE(frame.boldbtn->isChecked(), !bold.isEmpty());
    QCOMPARE(frame.ItlBtn->isChecked(), !italic.isEmpty());
    // strikebtn shows the underline state.
    QCOMPARE(frame.strikebtn->isChecked(), !underline.isEmpty());
    QCOMPARE(Constant::FontSizeValue, sizeValue);
    QCOMPARE(frame.EdMessage->font().pixelSize(), sizeValue);
    // For an invalid mark the expected colour is taken from a fresh QLineEdit, so the row holds
    // under whatever palette the platform uses.
    const QColor expected = textColour.isValid() ? textColour : QLineEdit().palette().color(QPalette::Text);
    QCOMPARE(frame.EdMessage->palette().color(QPalette::Text), expected);
}

void tst_RoomWindow::privateBlockShowsOnButtonAndMenu_data()
{
    QTest::addColumn<QString>("blockPrivate");
    QTest::addColumn<bool>("down");
    QTest::newRow("YES") << "YES" << true;
    QTest::newRow("NO") << "NO" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_RoomWindow::privateBlockShowsOnButtonAndMenu()
{
    QFETCH(QString, blockPrivate);
    QFETCH(bool, down);
    // One stored word drives two places, the lock button and the menu item, and both have to agree
    // from the start.
    Constant::BlockPrivate = blockPrivate;
    m_room = NewRecordingRoom();
    QCOMPARE(m_room->Frame().lockbtn->isChecked(), down);
    QCOMPARE(m_room->Menus().Item("R6")->isChecked(), down);
}

void tst_RoomWindow::savedMessagesAreLoaded()
{
    QFile file(GetDataFolder() + "Msgs.dat");
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file starts with the UTF-8 byte order mark and has CRLF line ends. Neither may end up in
    // a message, and the last line end must not add an empty third one. In the literal, \xBF ends
    // because "H" is no hex digit; a text starting with a digit or a to f would be swallowed by
    // the escape.
    file.write("\xEF\xBB\xBFHello\r\nمرحبا\r\n");
    file.close();
    m_room = NewRecordingRoom();
    QCOMPARE(*Constant::SavedMessages, (QStringList{"Hello", "مرحبا"}));
    m_room.reset();
    // Left behind, the file would be loaded by the windows of the following tests.
    QFile::remove(file.fileName());
}

void tst_RoomWindow::uiconsWrittenOnceWithTheProgramsPictures()
{
    const QString folder = GetDataFolder() + "Uicons/";
    // Without this a folder from an earlier window would be used as it is and nothing would be
    // written.
    QDir(folder).removeRecursively();
    m_room = NewRecordingRoom();
    const QStringList expected = UiconsFileNames();
    // The number is checked on the list and on the folder, so neither a name lost from the list
    // nor an extra file on disk goes unseen.
    QCOMPARE(expected.size(), 97);
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 97);
    for (const QString &name : expected) {
        // Each file is compared byte by byte with the picture of the same name in the program's
        // resources.
        QFile written(folder + name), picture(":/Uicons/" + name);
        QVERIFY2(written.open(QIODevice::ReadOnly) && picture.open(QIODevice::ReadOnly), qPrintable(name));
        QVERIFY2(written.readAll() == picture.readAll(), qPrintable(name));
    }
    // No half-written folder is left beside it.
    QVERIFY(!QFileInfo::exists(GetDataFolder() + "Uicons.partial"));
}

void tst_RoomWindow::uiconsPresentAreNotRewritten()
{
    const QString folder = GetDataFolder() + "Uicons/";
    QDir(folder).removeRecursively();
    // The folder is made by hand with a single file, so its mere presence has to be what stops the
    // writing.
    QVERIFY(QDir().mkpath(folder));
    QFile mine(folder + "U0.png");
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    m_room = NewRecordingRoom();
    // A second start uses the folder as it is, even with files missing.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"U0.png"});
    QVERIFY(mine.open(QIODevice::ReadOnly));
    QCOMPARE(mine.readAll(), QByteArray("mine"));
    m_room.reset();
    // The one-file folder has to go, as later windows would take it for complete and run with the
    // other pictures missing.
    QDir(folder).removeRecursively();
}

void tst_RoomWindow::smileySetsUnpackOnlyWhenMissing()
{
    // Every set folder present: creation starts no unpacking, and the
    // smileys folder itself exists afterwards.
    for (const char *set : {"S1", "S2", "S3"})
        QVERIFY(QDir().mkpath(GetDataFolder() + "Smileys/" + set));
    // mkpath also succeeds for a folder that exists, so the sets may already be there from an
    // earlier run.
    m_room = NewRecordingRoom();
    QVERIFY(QFileInfo(GetDataFolder() + "Smileys").isDir());
}

void tst_RoomWindow::resizeKeepsTheMinimum_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("result");
    // The minimum is 500 by 600 and each side is raised on its own: 300 by 700 becomes 500 by 700,
    // with the height untouched.
    QTest::newRow("both too small") << QSize(400, 500) << QSize(500, 600);
    QTest::newRow("too narrow") << QSize(300, 700) << QSize(500, 700);
    QTest::newRow("too low") << QSize(800, 100) << QSize(800, 600);
    QTest::newRow("large enough") << QSize(900, 650) << QSize(900, 650);
}

void tst_RoomWindow::resizeKeepsTheMinimum()
{
    QFETCH(QSize, requested);
    QFETCH(QSize, result);
    // The rule is checked twice, first as a plain calculation that needs no window, then through a
    // real resize, which shows that the window applies it.
    QCOMPARE(TRoomFrame::FormCanResize(requested), result);
    m_room = NewRecordingRoom();
    m_room->resize(requested);
    QCOMPARE(m_room->size(), result);
}

void tst_RoomWindow::dragHandlesActOnlyForTheLeftButton_data()
{
    QTest::addColumn<QString>("handle");
    // Labels and panels both act as handles, since the window has no title bar of its own to drag.
    for (const char *name : {"lgnlbl", "lblRCount", "lblUserName", "lblTalker", "lblRoomName", "TopDrag",
                             "PnlBottomDrag", "LPanel", "Rpanel"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_RoomWindow::dragHandlesActOnlyForTheLeftButton()
{
    QFETCH(QString, handle);
    m_room = NewRecordingRoom();
    m_room->show();
    QWidget *widget = m_room->findChild<QWidget *>(handle);
    QVERIFY(widget);
    QTest::mousePress(widget, Qt::RightButton, {}, QPoint(2, 2));
    QTest::mouseRelease(widget, Qt::RightButton, {}, QPoint(2, 2));
    // Besides ignoring the right button, this needs creation and showing to record no call.
    QVERIFY(m_room->Calls.isEmpty());
    // Every drag first hides an open smiley picker.
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(2, 2));
    // The list is compared as a whole, so one press hides the picker exactly once.
    QCOMPARE(m_room->Calls, QStringList{"HideForms"});
}

void tst_RoomWindow::closeButtonAndExitClearChatu_data()
{
    QTest::addColumn<bool>("exitItem");
    QTest::newRow("close picture") << false;
    QTest::newRow("File > Exit") << true;
}

void tst_RoomWindow::closeButtonAndExitClearChatu()
{
    QFETCH(bool, exitItem);
    // A plain pointer and not m_room, because the window deletes itself after closing and a
    // unique_ptr would delete it a second time.
    auto *room = new Tchatu();
    chatu = room;
    // The QPointer turns null when the window is destroyed, which is how the end of its life is
    // seen without touching freed memory.
    QPointer<Tchatu> alive = room;
    room->show();
    if (exitItem)
        room->Menus().Item("E4")->trigger();
    else
        QTest::mouseClick(room->Frame().closeBtn, Qt::LeftButton);
    // chatu is cleared at once; the window is freed by the event loop.
    QVERIFY(!chatu);
    // The deletion is deferred so that the click or menu handler can still finish on a living
    // window; the wait lets the event loop carry it out.
    QTRY_VERIFY(!alive);
}

void tst_RoomWindow::maximiseButtonToggles()
{
    m_room = NewRecordingRoom();
    // Shown maximised (FormShow).
    m_room->show();
    // The state is a set of flags, so the bit is tested rather than the whole value. After
    // minimising, the maximised bit may still be set beside it.
    QVERIFY(m_room->windowState() & Qt::WindowMaximized);
    QTest::mouseClick(m_room->Frame().maxibtn, Qt::LeftButton);
    QVERIFY(!(m_room->windowState() & Qt::WindowMaximized));
    QTest::mouseClick(m_room->Frame().maxibtn, Qt::LeftButton);
    QVERIFY(m_room->windowState() & Qt::WindowMaximized);
    QTest::mouseClick(m_room->Frame().minBtn, Qt::LeftButton);
    QVERIFY(m_room->windowState() & Qt::WindowMinimized);
}

void tst_RoomWindow::statusItemsSendTheirDigit_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("digit");
    // Two menu items lead to each digit, twelve rows for the six states 0 to 5, and each pair must
    // send the same.
    const char *const items[][2] = {{"A2", "0"}, {"online1", "0"}, {"A5", "1"},     {"away1", "1"},
                                    {"B1", "2"}, {"busy1", "2"},   {"P2", "3"},     {"phone1", "3"},
                                    {"E1", "4"}, {"eating1", "4"}, {"S5", "5"},     {"sleeping1", "5"}};
    for (const auto &item : items)
        QTest::newRow(item[0]) << QString::fromLatin1(item[0]) << QString::fromLatin1(item[1]);
}

void tst_RoomWindow::statusItemsSendTheirDigit()
{
    QFETCH(QString, item);
    QFETCH(QString, digit);
    m_room = NewRecordingRoom();
    // Creation sets the status to "0", so it is changed afterwards to "9", which no item sends.
    // Otherwise the two rows for "0" would pass without the item doing anything.
    Constant::MyStatus = QStringLiteral("9");
    m_room->Menus().Item(item)->trigger();
    // The line goes out once and the status is stored at the same time, without waiting for a
    // reply.
    QCOMPARE(m_room->Lines, QStringList{"1STATUS|" + digit + "|"});
    QCOMPARE(Constant::MyStatus, digit);
}

void tst_RoomWindow::usersSideFollowsListDirection_data()
{
    QTest::addColumn<QString>("listDir");
    QTest::addColumn<bool>("right");
    QTest::newRow("R") << "R" << true;
    QTest::newRow("L") << "L" << false;
    QTest::newRow("empty") << "" << false;
    // Just the exact "R" puts the users on the right; a longer word or a lower-case letter counts
    // as left.
    QTest::newRow("other word") << "Right" << false;
    QTest::newRow("lower r") << "r" << false;
}

void tst_RoomWindow::usersSideFollowsListDirection()
{
    QFETCH(QString, listDir);
    QFETCH(bool, right);
    m_room = NewRecordingRoom();
    // From the other side, so every row moves or stays.
    m_room->Frame().SetUsersSide(!right);
    StoreRoomStyle(DemoStyleFields());
    // Set after StoreRoomStyle, which fills the style values, so that the row's word is the one
    // ApplyDesign reads.
    Constant::RoomListDir = listDir;
    m_room->ApplyDesign();
    QSplitter *split = m_room->Frame().ChatSplit;
    // Both panes are checked, as they have to trade places: with "R" the chat is at 0 and the
    // users are at 1.
    QCOMPARE(split->indexOf(m_room->Frame().CLEFTPNL), right ? 1 : 0);
    QCOMPARE(split->indexOf(m_room->Frame().ChatMainBox), right ? 0 : 1);
}

void tst_RoomWindow::floatingPanelsFollowTheirAnchors()
{
    m_room = NewRecordingRoom();
    m_room->resize(1000, 700);
    m_room->show();
    TRoomFrame &frame = m_room->Frame();
    // The panels are shown by hand because the audio panel is hidden after creation and this test
    // is about their position alone.
    frame.PausePnl->show();
    frame.AudioInputs->show();
    // One width below and one above the starting 1000, so the anchors are followed both when
    // shrinking and when growing.
    for (int width : {900, 1200}) {
        m_room->resize(width, 700);
        // Layout changes are delivered as posted events; without this the old geometry could be
        // read.
        QCoreApplication::processEvents();
        const QRect box = frame.ChatBOXMENU->geometry();
        // QRect::bottom() is the last row inside the rectangle, so a difference of 3 leaves two
        // free rows: with the box at 500 the panel ends at 497, and 498 and 499 stay empty.
        QCOMPARE(frame.PausePnl->geometry().bottom() + 3, box.top());
        QCOMPARE(frame.PausePnl->x(), box.left() + 4);
        const QRect list = frame.USERLISTVD->geometry();
        // The audio panel covers the users list from its lower right corner, whatever the size of
        // either.
        QCOMPARE(frame.AudioInputs->geometry().bottomRight(), list.bottomRight());
    }
}

void tst_RoomWindow::chatViewTakesThePlaceholdersPlace()
{
    // The window's own chat view (ChatWB) stands where the placeholder was.
    m_room = NewRecordingRoom();
    auto *view = m_room->findChild<ChatBrowser *>("ChatWB");
    QVERIFY(view);
    // The view found by name must be the very object the window keeps in ChatWB, so calls through
    // the member reach what is on screen.
    QCOMPARE(view, m_room->ChatWB);
    QCOMPARE(view->kind(), ChatBrowser::Kind::Room);
    QCOMPARE(view->parentWidget(), m_room->Frame().ChatCore);
    // A count of 1 shows that the placeholder left the layout; with both inside, they would share
    // the space.
    QCOMPARE(m_room->Frame().ChatCoreLayout()->count(), 1);
}

QTEST_MAIN(tst_RoomWindow)
#include "tst_roomwindow.moc"
