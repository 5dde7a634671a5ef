// Saved quick messages: Msgs.dat read and written, the quote menu, the
// editor, and a picked message landing in the room's message box.
#include "room/core/Constant.h"
#include "room/window/quickmsgs/QuickMessages.h"
#include "room/window/quickmsgs/SavedMessagesFile.h"
#include "room/window/quickmsgs/TQfrm.h"
#include "room/window/theme/VistaPanel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// The UTF-8 byte order mark. Loading takes files with or without it; the expected saved bytes
// start with it.
const QByteArray Mark("\xEF\xBB\xBF");

// Ends every line, the last one too: {"a", "b"} becomes "a\r\nb\r\n".
QByteArray Lines(const QStringList &lines, const char *end = "\r\n")
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + end;
    return bytes;
}

// Brings a list to the editor's twelve fields: five entries gain seven empty ones, and fourteen
// lose the last two.
QStringList Padded(QStringList fields)
{
    while (fields.size() < 12)
        fields << QString();
    return fields.mid(0, 12);
}

// The room window as far as this piece needs it: a message box; its show
// builds the menu, as the room window's does.
struct StandInRoom {
    QWidget window;
    QLineEdit *EdMessage = nullptr;
    QuickMessages *quick = nullptr;
    StandInRoom()
    {
        window.resize(600, 400);
        auto *layout = new QVBoxLayout(&window);
        EdMessage = new QLineEdit(&window);
        // The box is never passed to QuickMessages, which gets only the window, so a picked
        // message can reach it only by way of that window.
        EdMessage->setObjectName(QStringLiteral("EdMessage"));
        layout->addWidget(EdMessage);
        // Given the window alone, the piece supplies its own button and menu; adoptsRoomWidgets
        // covers the form that is handed both.
        quick = new QuickMessages(&window);
        layout->addWidget(quick->qoutbtn());
    }
    // The messages must be loaded before this call, since the menu is built from the list as it
    // stands now. Tests that need only the editor skip it.
    void show()
    {
        window.show();
        quick->loadSavedMsgList();
    }
};

// What the user reads in the menu, with & doubled; Texts gives what the same items insert.
QStringList Captions(const QuickMessages *quick)
{
    QStringList captions;
    for (QAction *item : quick->messageItems())
        captions << item->text();
    return captions;
}

QStringList Texts(const QuickMessages *quick)
{
    QStringList texts;
    for (QAction *item : quick->messageItems())
        texts << item->data().toString();
    return texts;
}
} // namespace

class tst_SavedMessages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void msgsTable_data();
    void msgsTable();
    void allFieldsEmpty();
    void lineBreakSavedAsBlank();
    void pickingMessage();
    void saveChangesFileNotMenu();
    void saveFailureKeepsMessages();
    void editorOpensThemedOnce();
    void editItemLanguage();
    void roomWindowCreationLoadsFile();
    void adoptsRoomWidgets();
};

void tst_SavedMessages::init()
{
    QFile::remove(SavedMessagesFilePath());
    // saveFailureKeepsMessages leaves a folder at this path, which QFile::remove does not delete;
    // without this call later tests could not write their file.
    QDir(SavedMessagesFilePath()).removeRecursively();
    // Back to null, not just empty: roomWindowCreationLoadsFile checks that loading creates the
    // list.
    Constant::SavedMessages.reset();
    Constant::UiLanguage = QStringLiteral("0");
    Constant::RoomFrameColor = QStringLiteral("3366CC");
    Constant::RoomBorderColor = QStringLiteral("112233");
    Constant::RoomChatStyle = QStringLiteral("Modern");
}

void tst_SavedMessages::cleanup()
{
    // The editor has no parent to delete it, so one left open would be found and reused by the
    // next test. Qfrm is null when a test has already closed it.
    if (Qfrm)
        delete Qfrm.data();
}

// Each row gives one file and its expected result at every stage. The menu drops blank lines,
// trims and skips repeats, while the fields keep each line's text and position, so the two lists
// often differ.
void tst_SavedMessages::msgsTable_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("captions"); // what the menu shows
    QTest::addColumn<QStringList>("texts");    // what an item inserts
    QTest::addColumn<QStringList>("fields");   // the editor's twelve fields
    QTest::addColumn<QByteArray>("saved");     // what "Save" writes unchanged

    const QStringList empty12 = Padded({});
    // Saving without a file writes the mark and twelve bare line breaks, 3 + 12 * 2 = 27 bytes.
    QTest::newRow("missing") << false << QByteArray() << QStringList() << QStringList() << empty12
                             << (Mark + Lines(empty12));

    const QStringList twelve = {"one", "", "three", "four", "", "six", "seven", "eight", "", "ten", "eleven", "twelve"};
    const QStringList nine = {"one", "three", "four", "six", "seven", "eight", "ten", "eleven", "twelve"};
    QTest::newRow("twelve lines, three blank")
        << true << (Mark + Lines(twelve)) << nine << nine << twelve << (Mark + Lines(twelve));
    QTest::newRow("without the mark") << true << Lines(twelve) << nine << nine << twelve << (Mark + Lines(twelve));
    // LF is accepted on reading, but saving always turns it into CRLF.
    QTest::newRow("LF line ends") << true << (Mark + Lines(twelve, "\n")) << nine << nine << twelve
                                  << (Mark + Lines(twelve));
    // chopped(2) takes off the last CRLF, so "twelve" ends the file and must still be read as a
    // full line.
    QTest::newRow("no final line break") << true << Lines(twelve).chopped(2) << nine << nine << twelve
                                         << (Mark + Lines(twelve));

    const QStringList five = {"a", "b", "c", "d", "e"};
    QTest::newRow("five lines") << true << (Mark + Lines(five)) << five << five << Padded(five)
                                << (Mark + Lines(Padded(five)));

    QStringList fourteen;
    for (int i = 1; i <= 14; ++i)
        fourteen << QStringLiteral("m%1").arg(i);
    // The menu lists all fourteen, but the editor holds only m1 to m12, so saving drops m13 and
    // m14 from file and list.
    QTest::newRow("fourteen lines") << true << (Mark + Lines(fourteen)) << fourteen << fourteen << fourteen.mid(0, 12)
                                    << (Mark + Lines(fourteen.mid(0, 12)));

    const QStringList arabic = {QStringLiteral("السلام عليكم"), QStringLiteral("مرحبا بكم")};
    QTest::newRow("Arabic") << true << Lines(arabic) << arabic << arabic << Padded(arabic)
                            << (Mark + Lines(Padded(arabic)));

    // Outer blanks are trimmed for the menu only; the fields and the saved file keep them.
    const QStringList blanks = {QStringLiteral("   Tom & Jerry  "), QStringLiteral("&x")};
    QTest::newRow("leading blanks and &")
        << true << (Mark + Lines(blanks)) << QStringList{"Tom && Jerry", "&&x"} << QStringList{"Tom & Jerry", "&x"}
        << Padded(blanks) << (Mark + Lines(Padded(blanks)));

    // " hi " trimmed equals "hi", so the menu lists it once. The editor still shows both lines and
    // saves both.
    const QStringList twice = {"hi", " hi ", "bye"};
    QTest::newRow("a message twice") << true << Lines(twice) << QStringList{"hi", "bye"} << QStringList{"hi", "bye"}
                                     << Padded(twice) << (Mark + Lines(Padded(twice)));
}

void tst_SavedMessages::msgsTable()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, fields);
    QFETCH(QByteArray, saved);

    if (present) {
        QFile out(SavedMessagesFilePath());
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The file object ends with this block, which flushes and closes it before the load below
        // reads the file.
        out.write(file);
    }
    QuickMessages::LoadSavedMessagesFile();
    QVERIFY(Constant::SavedMessages);

    StandInRoom room;
    room.show();
    QCOMPARE(Captions(room.quick), captions);
    // Compared apart from the captions because the two differ wherever a message holds an &.
    QCOMPARE(Texts(room.quick), texts);
    // "Edit" and a separator come first.
    QCOMPARE(room.quick->popQuote()->actions().first(), room.quick->Edit1());
    QVERIFY(room.quick->popQuote()->actions().at(1)->isSeparator());

    room.quick->qoutbtnClick();
    QVERIFY(Qfrm);
    QStringList shown;
    for (int n = 1; n <= 12; ++n)
        shown << Qfrm->edit(n)->text();
    QCOMPARE(shown, fields);

    // Taken before the click, since saving closes the editor and the test must follow the object
    // itself to its end.
    QPointer<TQfrm> editor = Qfrm;
    Qfrm->findChild<QPushButton *>(QStringLiteral("okbtn"))->click();
    QFile in(SavedMessagesFilePath());
    QVERIFY(in.open(QIODevice::ReadOnly));
    // Compared byte for byte, so the mark, the line ends and the number of lines are all checked.
    QCOMPARE(in.readAll(), saved);
    // After saving, the list holds exactly the twelve fields, whatever number of lines was loaded.
    QCOMPARE(*Constant::SavedMessages, fields);
    QTRY_VERIFY(!editor); // closed and freed
}

void tst_SavedMessages::allFieldsEmpty()
{
    QFile out(SavedMessagesFilePath());
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(Lines({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}));
    // The object lives on to the end of the test, so without this the buffered bytes might not be
    // in the file when it is loaded.
    out.close();
    QuickMessages::LoadSavedMessagesFile();
    StandInRoom room;
    room.quick->qoutbtnClick();
    for (int n = 1; n <= 12; ++n)
        Qfrm->edit(n)->clear();
    // Called directly because it returns whether the save worked, which a click on the button
    // cannot tell the test.
    QVERIFY(Qfrm->StoreSavedMessages());
    QFile in(SavedMessagesFilePath());
    QVERIFY(in.open(QIODevice::ReadOnly));
    // Empty fields are still written as lines, so each message keeps its field number when the
    // file is read again.
    QCOMPARE(in.readAll(), Mark + QByteArray("\r\n").repeated(12));
}

void tst_SavedMessages::lineBreakSavedAsBlank()
{
    QuickMessages::LoadSavedMessagesFile();
    StandInRoom room;
    room.quick->qoutbtnClick();
    // A break inside a message would split it in two and push later messages down a line. CRLF
    // must become one blank, not two, as the expected "first second third" shows.
    Qfrm->edit(1)->setText(QStringLiteral("first\r\nsecond\nthird"));
    QVERIFY(Qfrm->StoreSavedMessages());
    QCOMPARE(ReadSavedMessagesFile(SavedMessagesFilePath()).size(), 12);
    QCOMPARE(Constant::SavedMessages->first(), QStringLiteral("first second third"));
    QCOMPARE(ReadSavedMessagesFile(SavedMessagesFilePath()).first(), QStringLiteral("first second third"));
}

void tst_SavedMessages::pickingMessage()
{
    QFile out(SavedMessagesFilePath());
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(Lines({"  world & co"}));
    out.close();
    QuickMessages::LoadSavedMessagesFile();
    StandInRoom room;
    room.show();
    QVERIFY(QTest::qWaitForWindowExposed(&room.window));
    // Declared after the room and so destroyed before it, which takes it off the window; the
    // window would otherwise try to delete an object on the stack.
    QWidget other(&room.window);
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.setFocus();
    // Makes sure the focus starts elsewhere, so that the last check proves the pick moved it.
    QCOMPARE(room.window.focusWidget(), &other);
    room.EdMessage->setText(QStringLiteral("Hello"));
    // Selects "el". Inserting at the caret would give "Hworld & colo"; the message must go to the
    // end instead.
    room.EdMessage->setSelection(1, 2); // caret in the middle, text selected
    QCOMPARE(room.quick->messageItems().size(), 1);
    room.quick->messageItems().first()->trigger();
    // The leading blanks of the file's line are gone, and no blank is put between the old text and
    // the message.
    QCOMPARE(room.EdMessage->text(), QStringLiteral("Helloworld & co"));
    QCOMPARE(room.EdMessage->cursorPosition(), int(room.EdMessage->text().size()));
    QVERIFY(!room.EdMessage->hasSelectedText());
    QCOMPARE(room.window.focusWidget(), room.EdMessage);
}

void tst_SavedMessages::saveChangesFileNotMenu()
{
    QFile out(SavedMessagesFilePath());
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(Lines({"alpha", "beta"}));
    out.close();
    QuickMessages::LoadSavedMessagesFile();
    StandInRoom room;
    room.show();
    QVERIFY(QTest::qWaitForWindowExposed(&room.window));
    // The inner brackets keep the commas of the list from being read as further arguments of the
    // macro.
    QCOMPARE(Texts(room.quick), (QStringList{"alpha", "beta"}));

    room.quick->Edit1()->trigger();
    QVERIFY(Qfrm);
    Qfrm->edit(3)->setText(QStringLiteral("gamma"));
    Qfrm->okbtnClick();
    QCOMPARE(ReadSavedMessagesFile(SavedMessagesFilePath()), Padded({"alpha", "beta", "gamma"}));
    QCOMPARE(*Constant::SavedMessages, Padded({"alpha", "beta", "gamma"}));
    // The open menu still shows the old messages, because saving does not rebuild it; only the
    // next loadSavedMsgList brings in "gamma".
    QCOMPARE(Texts(room.quick), (QStringList{"alpha", "beta"}));
    // Built again, nothing is listed twice.
    room.quick->loadSavedMsgList();
    QCOMPARE(Texts(room.quick), (QStringList{"alpha", "beta", "gamma"}));
}

void tst_SavedMessages::saveFailureKeepsMessages()
{
    Constant::SavedMessages = std::make_unique<QStringList>(QStringList{"kept"});
    // A folder cannot be opened for writing as a file, so the save fails without relying on access
    // rights.
    QVERIFY(QDir().mkpath(SavedMessagesFilePath())); // a folder where the file goes
    StandInRoom room;
    room.quick->qoutbtnClick();
    Qfrm->edit(1)->setText(QStringLiteral("changed"));
    QVERIFY(!Qfrm->StoreSavedMessages());
    // The list may change only once the file is written; otherwise the session would show messages
    // that are not stored.
    QCOMPARE(*Constant::SavedMessages, QStringList{"kept"});
    // The typed text stays in the field, so a failed save does not cost the user the edit.
    QCOMPARE(Qfrm->edit(1)->text(), QStringLiteral("changed"));
}

void tst_SavedMessages::editorOpensThemedOnce()
{
    QuickMessages::LoadSavedMessagesFile();
    StandInRoom room;
    room.quick->qoutbtn()->click();
    QVERIFY(Qfrm);
    // Kept to prove below that opening again reuses this window, and that both the button and the
    // "Edit" item lead to it.
    QPointer<TQfrm> first = Qfrm;
    QVERIFY(first->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(first->parentWidget(), nullptr);
    QCOMPARE(first->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Saved Messages"));
    QCOMPARE(first->findChild<QPushButton *>(QStringLiteral("CloseProfile"))->text(), QStringLiteral("Close"));
    QCOMPARE(first->findChild<QPushButton *>(QStringLiteral("okbtn"))->text(), QStringLiteral("Save"));
    QVERIFY(first->findChild<QWidget *>(QStringLiteral("Pclosebtn")));
    QCOMPARE(first->Prflbg()->palette().color(QPalette::Window), QColor(0x33, 0x66, 0xCC));
    // Without the room's message bar the strip takes the room's style.
    QCOMPARE(first->ProfileBottomPanel()->PanelStyle(), TVistaPanel::TPanelStyle::Gradient);
    QCOMPARE(first->ProfileBottomPanel()->Colors()[0], QColor(Qt::white));
    QCOMPARE(first->ProfileBottomPanel()->Colors()[3], QColor(0x33, 0x66, 0xCC));
    QCOMPARE(first->ProfileBottomPanel()->FrameColor(), QColor(0x11, 0x22, 0x33));

    // Opened again: the same window, themed anew.
    Constant::RoomFrameColor = QStringLiteral("AA0000");
    Constant::RoomChatStyle = QStringLiteral("Classic");
    room.quick->Edit1()->trigger();
    QCOMPARE(Qfrm.data(), first.data());
    // The colours changed while the editor was open, so each opening must read them again and not
    // only the first.
    QCOMPARE(first->Prflbg()->palette().color(QPalette::Window), QColor(0xAA, 0, 0));
    QCOMPARE(first->ProfileBottomPanel()->PanelStyle(), TVistaPanel::TPanelStyle::Flat);
    QCOMPARE(first->ProfileBottomPanel()->Colors()[0], QColor(0xAA, 0, 0));

    // With the room's bar: its look exactly.
    TVistaPanel bar;
    bar.SetColors(Qt::red, Qt::green, Qt::blue, Qt::yellow);
    bar.SetFrameColor(Qt::cyan);
    // From here the bar's look takes the place of the one derived from RoomChatStyle; index 2 is
    // the third colour set above, blue.
    room.quick->setChatBarMenu(&bar);
    room.quick->qoutbtnClick();
    QCOMPARE(first->ProfileBottomPanel()->Colors()[2], QColor(Qt::blue));
    QCOMPARE(first->ProfileBottomPanel()->FrameColor(), QColor(Qt::cyan));

    // Closing by the picture frees it, unsaved edits lost.
    first->edit(1)->setText(QStringLiteral("unsaved"));
    first->findChild<QToolButton *>(QStringLiteral("Pclosebtn"))->click();
    QTRY_VERIFY(!Qfrm);
    // init removed the file and nothing here saves, so a file at this point could only come from
    // closing the editor.
    QVERIFY(!QFile::exists(SavedMessagesFilePath()));
}

void tst_SavedMessages::editItemLanguage()
{
    StandInRoom room;
    QCOMPARE(room.quick->Edit1()->text(), QStringLiteral("Edit"));
    QCOMPARE(room.quick->Edit1()->objectName(), QStringLiteral("Edit1"));
    // Changed after the item was made, so it is ApplyLanguage that has to renew the caption of the
    // existing action.
    Constant::UiLanguage = QStringLiteral("1");
    room.quick->ApplyLanguage();
    QCOMPARE(room.quick->Edit1()->text(), QStringLiteral("تعديل"));
    QCOMPARE(room.quick->qoutbtn()->menu(), room.quick->popQuote());
    QCOMPARE(room.quick->popQuote()->objectName(), QStringLiteral("popQuote"));
}

void tst_SavedMessages::roomWindowCreationLoadsFile()
{
    // Created when missing; a present list is filled anew from the file.
    QCOMPARE(Constant::SavedMessages, nullptr);
    QuickMessages::LoadSavedMessagesFile();
    QVERIFY(Constant::SavedMessages && Constant::SavedMessages->isEmpty());
    QFile out(SavedMessagesFilePath());
    QVERIFY(out.open(QIODevice::WriteOnly));
    // Two lines with a final break must give two entries, not a third empty one.
    out.write(Mark + "x\r\ny\r\n");
    out.close();
    QuickMessages::LoadSavedMessagesFile();
    QCOMPARE(*Constant::SavedMessages, (QStringList{"x", "y"}));
}

void tst_SavedMessages::adoptsRoomWidgets()
{
    // The room window's own button and menu ("Edit1", a separator) are used.
    QWidget window;
    // Button and menu are stack objects declared after their parent window, so they are destroyed
    // first and the window never deletes them.
    QToolButton button(&window);
    QMenu menu(&window);
    QAction *edit = menu.addAction(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    menu.addSeparator();
    // Set directly, since loadSavedMsgList builds from the list and needs no file.
    Constant::SavedMessages = std::make_unique<QStringList>(QStringList{"one"});
    auto *quick = new QuickMessages(&window, &button, &menu);
    QCOMPARE(quick->qoutbtn(), &button);
    QCOMPARE(quick->popQuote(), &menu);
    QCOMPARE(quick->Edit1(), edit);
    QCOMPARE(button.menu(), &menu);
    QCOMPARE(button.popupMode(), QToolButton::MenuButtonPopup);
    quick->loadSavedMsgList();
    // "Edit", the separator and the one message: the piece adds no second pair of its own to a
    // menu it is given.
    QCOMPARE(menu.actions().size(), 3);
    // The action existed before QuickMessages did, so an open editor shows that the constructor
    // connected it.
    edit->trigger();
    QVERIFY(Qfrm);
}

QTEST_MAIN(tst_SavedMessages)
#include "tst_savedmessages.moc"
