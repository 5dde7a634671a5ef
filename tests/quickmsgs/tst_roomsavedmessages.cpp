// Saved messages in the room window: its creation loads Msgs.dat, its own
// show builds the quote menu (a restore from minimised does not), the
// quote button opens the editor in the message bar's look, a picked
// message lands in EdMessage, and the window's end closes the editor.
#include "tests/support/RoomWindowFixture.h"

#include "room/core/Constant.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/quickmsgs/QuickMessages.h"
#include "room/window/quickmsgs/SavedMessagesFile.h"
#include "room/window/quickmsgs/TQfrm.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

// Runs the feature through a whole room window, using its own widgets. init fills the session,
// style and settings and removes the messages file, so a test that needs one calls WriteFile
// before NewRecordingRoom: the list is read while the room is being created. The list in Constant
// and the editor pointer Qfrm are shared beyond the room object, and cleanup therefore ends both
// the room and an editor still open.
class tst_RoomSavedMessages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void creationLoadsTheFile_data();
    void creationLoadsTheFile();
    void ownShowBuildsTheMenuOnce();
    void quoteButtonOpensTheEditor();
    void pickedMessageLandsInEdMessage();
    void destructionClosesTheEditor();

private:
    void WriteFile(const QByteArray &bytes);
    std::unique_ptr<TRecordingRoom> m_room;
};

void tst_RoomSavedMessages::init()
{
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(2);
    StoreRoomStyle(DemoStyleFields());
    StoreRoomSettings(DemoSettingsFields());
    QFile::remove(SavedMessagesFilePath());
}

void tst_RoomSavedMessages::cleanup()
{
    // The room goes first because its end closes the editor and clears Qfrm; the check below then
    // deletes only an editor that is still there.
    m_room.reset();
    if (Qfrm)
        delete Qfrm.data();
}

// Writes the bytes as they are, so the caller decides on mark and line breaks. The file is closed
// when the function returns, before a room can read it. A failed open leaves only this helper, not
// the calling test.
void tst_RoomSavedMessages::WriteFile(const QByteArray &bytes)
{
    QFile file(SavedMessagesFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void tst_RoomSavedMessages::creationLoadsTheFile_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("missing") << false << QByteArray() << QStringList();
    // The mark must not stick to "one", the blank line keeps its place as an empty entry, and the
    // final break adds no fourth entry.
    QTest::newRow("mark, CRLF") << true << QByteArray("\xEF\xBB\xBFone\r\n\r\nthree\r\n")
                                << QStringList{"one", "", "three"};
    QTest::newRow("no mark, LF") << true << QByteArray("one\n\nthree\n") << QStringList{"one", "", "three"};
    QTest::newRow("Arabic, no final break")
        << true << QString("مرحبا\r\nأهلا").toUtf8() << QStringList{"مرحبا", "أهلا"};
}

void tst_RoomSavedMessages::creationLoadsTheFile()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    if (present)
        WriteFile(bytes);
    m_room = NewRecordingRoom();
    // Even with no file the list must exist, empty rather than null, and the next line
    // dereferences it.
    QVERIFY(Constant::SavedMessages);
    QCOMPARE(*Constant::SavedMessages, lines);
}

void tst_RoomSavedMessages::ownShowBuildsTheMenuOnce()
{
    WriteFile("\xEF\xBB\xBF  Hi & bye \r\n\r\nSee you\r\n");
    m_room = NewRecordingRoom();
    QMenu *menu = m_room->Menus().popQuote;
    QCOMPARE(menu->actions().size(), 2); // "Edit", a separator
    m_room->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_room.get()));
    // Three lines give two items: the blank one is left out of the menu, though it keeps its place
    // in the list.
    const QList<QAction *> items = m_room->SavedMessagesPiece().messageItems();
    QCOMPARE(items.size(), 2);
    // A single & in a menu text marks a shortcut letter, so the caption doubles it, while the
    // item's data keeps the text to insert.
    QCOMPARE(items.at(0)->text(), QStringLiteral("Hi && bye"));
    QCOMPARE(items.at(0)->data().toString(), QStringLiteral("Hi & bye"));
    QCOMPARE(menu->actions().at(2), items.at(0));

    // Saved in the editor: file and SavedMessages change, the menu does not,
    // and a minimise and restore adds nothing.
    m_room->Menus().Item(QStringLiteral("Edit1"))->trigger();
    QVERIFY(Qfrm);
    // Fields count from 1 and the list from 0. The blank second line keeps its place, so field 3
    // held "See you" and its new text is found at index 2 below.
    Qfrm->edit(3)->setText(QStringLiteral("New one"));
    Qfrm->okbtnClick();
    QCOMPARE(Constant::SavedMessages->value(2), QStringLiteral("New one"));
    m_room->showMinimized();
    QCoreApplication::processEvents();
    m_room->showMaximized();
    QCoreApplication::processEvents();
    QCOMPARE(m_room->SavedMessagesPiece().messageItems().size(), 2);
}

void tst_RoomSavedMessages::quoteButtonOpensTheEditor()
{
    m_room = NewRecordingRoom();
    ApplyLoginSequence(*m_room);
    TRoomFrame &frame = m_room->Frame();
    QCOMPARE(frame.qoutbtn->menu(), m_room->Menus().popQuote);
    // In this mode a click on the button itself emits clicked, and only the arrow part opens the
    // menu.
    QCOMPARE(frame.qoutbtn->popupMode(), QToolButton::MenuButtonPopup);
    QVERIFY(frame.qoutbtn->width() > frame.savebtn->width()); // room for the arrow
    frame.qoutbtn->click();
    QVERIFY(Qfrm && Qfrm->isVisible());
    // Without a parent the editor is a window of its own, and deleting the room's widgets does not
    // delete it.
    QCOMPARE(Qfrm->parentWidget(), nullptr);
    const TVistaPanel *strip = Qfrm->ProfileBottomPanel();
    QCOMPARE(strip->PanelStyle(), frame.ChatBarMenu->PanelStyle());
    QCOMPARE(strip->Colors(), frame.ChatBarMenu->Colors());
    QCOMPARE(strip->FrameColor(), frame.ChatBarMenu->FrameColor());
    // name() gives a form like "#3366cc"; the upper case and the dropped # match the bare digits
    // kept in RoomFrameColor.
    QCOMPARE(Qfrm->Prflbg()->palette().color(QPalette::Window).name().toUpper().mid(1),
             Constant::RoomFrameColor.toUpper());
}

void tst_RoomSavedMessages::pickedMessageLandsInEdMessage()
{
    WriteFile("Good morning\r\n");
    m_room = NewRecordingRoom();
    m_room->show();
    QLineEdit *box = m_room->Frame().EdMessage;
    box->setText(QStringLiteral("Hello, "));
    // With everything selected, a plain insert would replace "Hello, ". The expected text shows
    // that the message is appended instead.
    box->selectAll();
    m_room->SavedMessagesPiece().messageItems().first()->trigger();
    QCOMPARE(box->text(), QStringLiteral("Hello, Good morning"));
    QVERIFY(!box->hasSelectedText());
    QCOMPARE(box->cursorPosition(), int(box->text().size()));
    QCOMPARE(m_room->focusWidget(), box);
    QVERIFY(m_room->Lines.isEmpty()); // nothing is sent
}

void tst_RoomSavedMessages::destructionClosesTheEditor()
{
    m_room = NewRecordingRoom();
    m_room->Frame().qoutbtn->click();
    // A second pointer is needed because Qfrm is already null right after the room's end, while
    // the window object itself may live until the event loop frees it.
    QPointer<TQfrm> editor = Qfrm;
    QVERIFY(editor);
    m_room.reset();
    QVERIFY(!Qfrm);
    QTRY_VERIFY(!editor);
}

QTEST_MAIN(tst_RoomSavedMessages)
#include "tst_roomsavedmessages.moc"
