// The room window's text chat over its widgets: the send button and Enter
// with every refusal and the cleaning, a click into the message box, the
// font panel and st.dat, the room's lines through the dispatcher (message,
// picture, clear, ignored senders, the mention sound, the taskbar), the
// local clears and saving, quoting a name, and posting a picture to the web
// panel stand-in.
#include "TextChatRoom.h"
#include "WebPanelServer.h"

#include "room/core/Constant.h"
#include "room/core/SettingsFile.h"
#include "room/window/chatview/ChatButtons.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/textchat/RoomTextChat.h"
#include "room/window/textchat/TextStyleButtons.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"
#include "shared/Base64.h"
#include "shared/ExeFolder.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Counts the key presses that reach a widget (a key the box leaves alone
// goes on to its parent).
class TKeyWatch : public QObject
{
public:
    // Installs itself as the widget's event filter. The widget does not own the watch, so it may
    // live on a test's stack, because Qt drops a filter when the filter object is destroyed.
    explicit TKeyWatch(QWidget *widget) { widget->installEventFilter(this); }
    int Returns = 0;

protected:
    // Returning false lets the watched widget handle the event as usual, so counting changes
    // nothing. Only events delivered to that widget arrive here: a key its child accepts is not
    // seen, one the child ignores is.
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Key_Return alone is counted. The keypad's Key_Enter is a different key code and leaves
        // Returns as it was, which matters for the counts in enterKey.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return)
            ++Returns;
        return false;
    }
};

// The folder as a file URL with its closing slash, so that an expected fragment can hold
// "%1U3.png" and become a full address by plain replacement.
QString Uicons() { return QUrl::fromLocalFile(GetDataFolder() + QStringLiteral("Uicons/")).toString(); }

// A GULIST/Join line of the 26 user fields.
QString UserLine(const char *word, const QString &name, const QString &id)
{
    // Unset fields stay empty but keep their separators. For "Sami" and "21" the line starts
    // "GULIST|Sami|Member|21|4|503|008029|" and goes on with empty fields up to the 26th. The id
    // in field 2 is what the tests later hand to FindUserNode.
    QStringList fields(26);
    fields[0] = name;
    fields[1] = QStringLiteral("Member");
    fields[2] = id;
    fields[3] = QStringLiteral("4");
    fields[4] = QStringLiteral("503");
    fields[5] = QStringLiteral("008029");
    return QString::fromLatin1(word) + u'|' + fields.join(u'|') + u'|';
}

} // namespace

// QtTest calls init and cleanup around every test and every data row, so each row gets its own
// room and session. The panel server is the one object shared by the whole run, and what it has
// stored carries over from row to row.
class tst_RoomTextChat : public QObject
{
    Q_OBJECT
    WebPanelServer m_panel;
    // Filled by init and emptied by cleanup. Room() and Box() dereference it unchecked, so they
    // may be used only between the two.
    std::unique_ptr<TTextChatRoom> m_room;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sendButton_data();
    void sendButton();
    void enterKey();
    void clickIntoTheBox();
    void fontPanel();
    void fontColour();
    void roomLines_data();
    void roomLines();
    void ignoredSenderLeavesNoTrace();
    void mentionSound_data();
    void mentionSound();
    void taskbarWhileMinimised();
    void clears();
    void saveTextChat();
    void quoteName();
    void pictureUpload_data();
    void pictureUpload();
    void pictureRefusedByPolicy();

private:
    TTextChatRoom &Room() { return *m_room; }
    QLineEdit *Box() { return m_room->Frame().EdMessage; }
};

// Runs once, before the first init, which needs the server's address. If the server does not
// start, the failed check here makes QtTest skip all the tests instead of running them without a
// panel.
void tst_RoomTextChat::initTestCase()
{
    QString error;
    QVERIFY2(m_panel.start(&error), qPrintable(error));
}

// The order counts: the session is reset and filled first, then single values are overridden, then
// the room is built on that state and logged in, and last the recordings are emptied.
void tst_RoomTextChat::init()
{
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(0);
    StoreRoomStyle(DemoStyleFields(true));
    StoreRoomSettings(DemoSettingsFields());
    Constant::RoomTextPolicy = QStringLiteral("All");
    // The colour that ends each sent line in the expectations, as in "1msg|hi|1F34F1|", and that
    // the colour dialog must open with.
    Constant::FontColor = QStringLiteral("1F34F1");
    Constant::PanelRootUrl = m_panel.url();
    Constant::PanelUserAgent = QStringLiteral("Test");
    m_room = std::make_unique<TTextChatRoom>();
    // m_room owns the window. With the attribute left on, closing the window would delete it and
    // the unique_ptr would delete it a second time.
    m_room->setAttribute(Qt::WA_DeleteOnClose, false);
    chatu = m_room.get();
    ApplyLoginSequence(*m_room);
    // A fixed clock makes the time in a fragment predictable: 21:41 is rendered as "09:41 - pm" in
    // roomLines_data.
    m_room->TextChat().SetClock([] { return QTime(21, 41); });
    // Drops what the login sequence recorded, so that the tests can compare the complete lists and
    // notice a line or call too many.
    m_room->Lines.clear();
    m_room->Calls.clear();
}

// Also runs after a failed test. The hooks are emptied because the tests' lambdas capture local
// variables by reference, and those are gone once the test function has returned.
void tst_RoomTextChat::cleanup()
{
    TRoomTextChat::SetPictureDialogRunner({});
    TRoomTextChat::SetTaskbarAlert({});
    TTextStyleButtons::SetColorDialogRunner({});
    SetChatSaveDialogRunner({});
    m_room.reset();
    ResetRoomSession();
}

// One row is one press of the send button. An empty "line" means nothing may be sent and an empty
// "notice" means no system line may appear.
void tst_RoomTextChat::sendButton_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("muted");
    QTest::addColumn<QString>("policy");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("left"); // the box afterwards

    // The outer spaces are trimmed, the angle brackets become entities and the ampersand is
    // dropped, which leaves two spaces before "you". Removing ampersands after the escaping would
    // break the entities.
    QTest::newRow("sent") << "0" << "NO" << "All" << 0 << "  hello <all> & you  " << "1msg|hello &lt;all&gt;  you|1F34F1|"
                          << "" << "";
    // A mute empties the box, whereas a refusal by the room's policy, in the rows below, leaves
    // the text there.
    QTest::newRow("muted") << "0" << "YES" << "All" << 0 << "hello" << "" << " Your Text is Muted ! " << "";
    QTest::newRow("muted, Arabic") << "1" << "YES" << "All" << 0 << "hello" << "" << " أنت ممنوع من الكتابة ! " << "";
    QTest::newRow("members only") << "0" << "NO" << "Member" << 0 << "hello" << ""
                                  << " Text Chat is Available Only To Members And Admins " << "hello";
    QTest::newRow("members only, member") << "0" << "NO" << "Member" << 1 << "hello" << "1msg|hello|1F34F1|" << ""
                                          << "";
    QTest::newRow("admins only, Arabic") << "1" << "NO" << "Admins" << 1 << "hello" << ""
                                         << " الرسائل متاحة فقط للمشرفين" << "hello";
    // Level 9 is refused as well: "Disable" does not look at the level, while "Member" lets level
    // 1 through.
    QTest::newRow("disabled") << "0" << "NO" << "Disable" << 9 << "hello" << "" << " Text Chat is Disabled "
                              << "hello";
    QTest::newRow("empty") << "0" << "NO" << "All" << 0 << "" << "" << "" << "";
    // 240 characters is the longest text that is sent. One more, in the next row, and the text is
    // dropped without a notice and the box is emptied.
    QTest::newRow("240") << "0" << "NO" << "All" << 0 << QString(240, u'x') << "1msg|" + QString(240, u'x') + "|1F34F1|"
                         << "" << "";
    QTest::newRow("241 dropped") << "0" << "NO" << "All" << 0 << QString(241, u'x') << "" << "" << "";
    // The bar and both quotes are removed by the cleaning; the bar also separates the fields of a
    // line. Nothing is left to send, yet the box keeps what was typed.
    QTest::newRow("cleans to nothing") << "0" << "NO" << "All" << 0 << "|'\"|" << "" << "" << "|'\"|";
    QTest::newRow("Arabic") << "1" << "NO" << "All" << 0 << "أهلاً وسهلاً يا شباب" << "1msg|أهلاً وسهلاً يا شباب|1F34F1|"
                            << "" << "";
}

void tst_RoomTextChat::sendButton()
{
    QFETCH(QString, language);
    QFETCH(QString, muted);
    QFETCH(QString, policy);
    QFETCH(int, level);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(QString, notice);
    QFETCH(QString, left);
    Constant::UiLanguage = language;
    Constant::TextMuted = muted;
    Constant::RoomTextPolicy = policy;
    Constant::MyLevel = level;
    // The button may be disabled by the policy; its handler still holds.
    Box()->setText(typed);
    Room().TextChat().SendbtnClick();
    // Compares the whole list, so a refused text that was sent in addition to its notice fails
    // here.
    QCOMPARE(Room().Lines, line.isEmpty() ? QStringList() : QStringList{line});
    QCOMPARE(Room().Calls.filter(QStringLiteral("AddSystemLine|")),
             notice.isEmpty() ? QStringList() : QStringList{"AddSystemLine||" + notice + "|"});
    if (!notice.isEmpty()) {
        // The notice is a system line with empty names.
        QCOMPARE(Room().Fragments().size(), 1);
        QVERIFY(Room().Fragments().constFirst().contains("<B></B> " + notice + " <B></B>"));
    }
    QCOMPARE(Box()->text(), left);
}

void tst_RoomTextChat::enterKey()
{
    // The watch sits on the bar around the message box, where a key press ends up when the box
    // does not accept it.
    TKeyWatch watch(Room().Frame().ChatBarMenu);
    Room().show();
    // A written text: sent, the key used up.
    Box()->setText(QStringLiteral("hi"));
    QTest::keyClick(Box(), Qt::Key_Return);
    QCOMPARE(Room().Lines, QStringList{"1msg|hi|1F34F1|"});
    QCOMPARE(watch.Returns, 0);
    // This press meets an empty box too, but the watch does not count Key_Enter. The count of 1
    // below therefore comes from the following Return alone.
    QTest::keyClick(Box(), Qt::Key_Enter);
    QCOMPARE(Room().Lines.size(), 1); // the box is empty now
    // An empty box: nothing sent, the key goes on.
    QTest::keyClick(Box(), Qt::Key_Return);
    QCOMPARE(Room().Lines.size(), 1);
    QCOMPARE(watch.Returns, 1);
    // A refused text still takes the key.
    Constant::RoomTextPolicy = QStringLiteral("Disable");
    Box()->setText(QStringLiteral("hi"));
    QTest::keyClick(Box(), Qt::Key_Return);
    QCOMPARE(watch.Returns, 1);
    QCOMPARE(Box()->text(), QStringLiteral("hi"));
    QCOMPARE(Room().Calls.filter("AddSystemLine|").size(), 1);
    // The send button is the same.
    Constant::RoomTextPolicy = QStringLiteral("All");
    // A simulated click on a disabled button does nothing, so the button is enabled by hand. The
    // box still holds the "hi" refused a moment ago, and that is what the click sends.
    Room().Frame().Sendbtn->setEnabled(true);
    QTest::mouseClick(Room().Frame().Sendbtn, Qt::LeftButton);
    QCOMPARE(Room().Lines.last(), QStringLiteral("1msg|hi|1F34F1|"));
}

void tst_RoomTextChat::clickIntoTheBox()
{
    Room().show();
    TRoomFrame &frame = Room().Frame();
    // The font panel open: the click closes it and writes st.dat.
    QFile::remove(SettingsFilePath());
    QTest::mouseClick(frame.fontbtn, Qt::LeftButton);
    QVERIFY(frame.FontPnl->isVisible());
    QTest::mouseClick(frame.boldbtn, Qt::LeftButton);
    QTest::mouseClick(frame.normalszbtn, Qt::LeftButton);
    // The style buttons change the values in memory; the file, removed at the start, must not come
    // back before the panel closes.
    QVERIFY(!QFile::exists(SettingsFilePath()));
    Room().Calls.clear();
    QTest::mouseClick(Box(), Qt::LeftButton);
    QVERIFY(!frame.FontPnl->isVisible());
    const QStringList lines = ReadSettingsLines(SettingsFilePath());
    QCOMPARE(lines.size(), 10);
    // Behind the first line stand the colour, the size, and the bold, italic and underline words.
    // One step up from 14 gives "15", bold was switched on, and the other two are empty because
    // they are off.
    QCOMPARE(lines.mid(1, 5), (QStringList{"1F34F1", "15", "bold", "", ""}));
    QCOMPARE(Room().Calls, QStringList{"HideForms"});
    // Closed already: only the floating windows hide.
    QFile::remove(SettingsFilePath());
    QTest::mouseClick(Box(), Qt::LeftButton);
    // The calls were not cleared in between: the first entry is from the click that closed the
    // panel, the second from this one.
    QCOMPARE(Room().Calls, (QStringList{"HideForms", "HideForms"}));
    QVERIFY(!QFile::exists(SettingsFilePath()));
    // The font button closes it as well, and stores.
    QTest::mouseClick(frame.fontbtn, Qt::LeftButton);
    // The first click opens the panel and this second one closes it. The file was removed and
    // checked to be absent before, so finding it afterwards proves that these clicks wrote it.
    QTest::mouseClick(frame.fontbtn, Qt::LeftButton);
    QVERIFY(!frame.FontPnl->isVisible());
    QVERIFY(QFile::exists(SettingsFilePath()));
}

void tst_RoomTextChat::fontPanel()
{
    using namespace Constant;
    TTextStyleButtons &style = Room().TextStyle();
    TRoomFrame &frame = Room().Frame();
    // Each row ties a click handler to the Constant value it switches, the word stored there and
    // the button showing the state. The value is held by pointer, so the loop reads it afresh
    // after each click.
    const struct {
        void (TTextStyleButtons::*click)();
        QString *value;
        const char *word;
        TGlassButton *button;
    } toggles[] = {{&TTextStyleButtons::boldbtnClick, &FontBold, "bold", frame.boldbtn},
                   {&TTextStyleButtons::ItlBtnClick, &FontItalic, "italic", frame.ItlBtn},
                   {&TTextStyleButtons::strikebtnClick, &FontUnderline, "underline", frame.strikebtn}};
    for (const auto &t : toggles) {
        QCOMPARE(*t.value, QString());
        (style.*t.click)();
        QCOMPARE(*t.value, QString::fromLatin1(t.word));
        QVERIFY(t.button->isChecked());
        (style.*t.click)();
        QCOMPARE(*t.value, QString());
        QVERIFY(!t.button->isChecked());
    }
    // Size: 14 from the start, one step down to 10, up to 40.
    QCOMPARE(FontSizeValue, 14);
    // Four steps bring 14 down to 10; the other six must be held at the lower limit.
    for (int i = 0; i < 10; ++i)
        style.smallbtnszClick();
    QCOMPARE(FontSizeValue, 10);
    QCOMPARE(FontSize, QStringLiteral("10"));
    QCOMPARE(Box()->font().pixelSize(), 10);
    // Thirty steps lead from 10 to 40 and ten more must not pass it. The number, its text form and
    // the font of the message box have to stay in step.
    for (int i = 0; i < 40; ++i)
        style.normalszbtnClick();
    QCOMPARE(FontSizeValue, 40);
    QCOMPARE(FontSize, QStringLiteral("40"));
    QCOMPARE(Box()->font().pixelSize(), 40);
    style.sizebtnClick();
    QCOMPARE(FontSize, QStringLiteral("14"));
    QCOMPARE(Box()->font().pixelSize(), 14);
    // The buttons of the panel are wired.
    frame.FontPnl->show();
    QTest::mouseClick(frame.ItlBtn, Qt::LeftButton);
    QCOMPARE(FontItalic, QStringLiteral("italic"));
    QTest::mouseClick(frame.smallbtnsz, Qt::LeftButton);
    // One step down from the 14 that sizebtnClick restored.
    QCOMPARE(FontSize, QStringLiteral("13"));
    // Every line this client renders takes the own style; the sender's colour.
    FontUnderline = QStringLiteral("underline");
    // The italic and the 13 pixels come from the clicks above. font-weight is empty because the
    // bold toggle ended switched off, and the E60000 in the line gives the colour.
    Room().ProcessServerLine(QStringLiteral("msg|Sam|Guest|1|hi|E60000||"));
    QVERIFY(Room().Fragments().constLast().contains(
        "style=\"font-family:Tahoma; font-style: italic; font-weight: ; text-decoration:underline; font-size:13px;"
        "color:#E60000;\">hi</DIV>"));
}

void tst_RoomTextChat::fontColour()
{
    QString shown;
    // The runner takes the place of showing the dialog: it receives the prepared QColorDialog and
    // returns the user's choice, so the test never waits for input.
    TTextStyleButtons::SetColorDialogRunner([&](QColorDialog &crlFnt) {
        shown = crlFnt.objectName() + u' ' + crlFnt.currentColor().name();
        return QColor(0x12, 0xab, 0xef);
    });
    QTest::mouseClick(Room().Frame().colorfntbtn, Qt::LeftButton);
    QCOMPARE(shown, QStringLiteral("crlFnt #1f34f1"));
    // The stored form is upper case without the leading "#", ready to go into a sent line as it
    // is.
    QCOMPARE(Constant::FontColor, QStringLiteral("12ABEF"));
    QCOMPARE(Box()->palette().color(QPalette::Text), QColor(0x12, 0xab, 0xef));
    Box()->setText(QStringLiteral("x"));
    Room().TextChat().SendbtnClick();
    QCOMPARE(Room().Lines, QStringList{"1msg|x|12ABEF|"});
    // Cancelled: nothing changes.
    TTextStyleButtons::SetColorDialogRunner([](QColorDialog &) { return QColor(); });
    // The runner now returns a default QColor, which is invalid; that is how a cancelled dialog is
    // told from a chosen colour.
    Room().TextStyle().colorfntbtnClick();
    QCOMPARE(Constant::FontColor, QStringLiteral("12ABEF"));
}

// Each row gives a chat style, a line from the server and the exact fragment it must add. Classic
// stands for the branch taken when the style is not Modern.
void tst_RoomTextChat::roomLines_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("fragment"); // "" for none; %1 the Uicons folder's address
    const QString pic = EncodeBase64(QStringLiteral("http://127.0.0.1:9/p.png"));
    // The number 3 selects U3.png and GOLD adds P.png after the name. The code ":5." becomes a
    // picture in the text, but the link's udata keeps it as it was written.
    QTest::newRow("msg, Modern")
        << "Modern" << "msg|Mona|Admin|3|Welcome :5.|1F34F1|GOLD|"
        << "<div class=\"Q2\"><img class=\"p\" src=\"%1U3.png\" /><DIV class=\"ti\">09:41 - pm</DIV>"
           "<DIV class=\"n2\"><SPAN><a href=\"txt://\" udata=\"Mona : Welcome :5.\" style=\"text-decoration: none; "
           "border: 0; color: #000000;\">Mona  <IMG alt=\"\" src=\"%1P.png\"></a></SPAN></DIV><DIV class=\"t2\" "
           "style=\"font-family:Tahoma; font-style: ; font-weight: ; text-decoration:; font-size:14px;"
           "color:#1F34F1;\">Welcome %2</DIV></DIV></DIV>";
    QTest::newRow("msg, other style")
        << "Classic" << "msg|Mona|Admin|3|hi|1F34F1||"
        << "<div class=\"e2\"><span> <a href=\"txt://\" udata=\"Mona : hi\" style=\"text-decoration: none; "
           "border: 0; color: #1F34F1;\"> <IMG class=\"p\"  SRC=\"%1U3.png\" > <p style=\"font-size:14px;"
           "color:#1F34F1;\"> Mona</p> </a></span><p style=\"font-family:Tahoma; font-style: ; font-weight: ; "
           "text-decoration:; font-size:14px;color:#1F34F1;\">hi</p></div>";
    QTest::newRow("Upmsg, Modern")
        << "Modern" << "Upmsg|Sam|Member|7|" + pic + "|008029|PRIME|"
        << "<div class=\"Q1\"><img class=\"p\" src=\"%1U7.png\" /><DIV class=\"ti\">09:41 - pm</DIV>"
           "<DIV class=\"n2\"><SPAN>Sam  <IMG alt=\"\" src=\"%1PR.png\"></SPAN></DIV><DIV class=\"t2\"><img  src=\""
           "http://127.0.0.1:9/p.png\" border=\"0\"  width=\"250\" height=\"250\"></DIV></DIV></DIV>";
    QTest::newRow("Upmsg, other style")
        << "Classic" << "Upmsg|Sam|Member|7|" + pic + "|008029||"
        << "<div class=\"e1\"><span> <IMG class=\"p\"  SRC=\"%1U7.png\" border=\"0\" alt=\"Sam\"> <p style=\""
           "font-size:14px;color:#008029;\"> Sam</p> </span><p><img src=\"http://127.0.0.1:9/p.png\" border=\"0\"  "
           "width=\"250\" height=\"250\"></p></div>";
    // The decoded address contains "http" but does not begin with it, so a test for the word
    // anywhere in the address would wrongly let it through.
    QTest::newRow("Upmsg, not http(s)") << "Modern" << "Upmsg|Sam|Member|7|" + EncodeBase64("file:///etc/http") + "|0||"
                                        << "";
    QTest::newRow("Upmsg, not Base64 of an address") << "Modern" << "Upmsg|Sam|Member|7|%%%%|008029||" << "";
    // Splitting at the bars gives 7 parts here, against 8 for a complete message whose last field
    // is empty, such as one ending in "1F34F1||". A line that short is dropped.
    QTest::newRow("msg, short line") << "Modern" << "msg|Mona|Admin|3|hi|1F34F1|" << "";
    QTest::newRow("Upmsg, short line") << "Modern" << "Upmsg|Sam|Member|7|" + pic + "|" << "";
    QTest::newRow("ClearText, Modern") << "Modern" << "ClearText|Hala|"
                                       << "<DIV class=AA2><IMG class=\"p\" src=\"%1Alert.png\"><DIV class=\"t3\">"
                                          "<B>Hala</B>  Clear Text  <B></B></DIV></DIV>";
    // The name comes from the server and is escaped before it enters the fragment, so markup in it
    // shows as text.
    QTest::newRow("ClearText, other style") << "Classic" << "ClearText|<i>Hala</i>|"
                                            << "<TABLE class=\"tx1\" align=\"center\"><TBODY><TR><TH><SPAN><B>&lt;i&gt;"
                                               "Hala&lt;/i&gt;</B>  Clear Text  <B></B></SPAN></TH></TR></TBODY>"
                                               "</TABLE>";
}

void tst_RoomTextChat::roomLines()
{
    QFETCH(QString, style);
    QFETCH(QString, line);
    QFETCH(QString, fragment);
    Constant::RoomChatStyle = style;
    Constant::RoomSmileySet = QStringLiteral("S1");
    Room().ProcessServerLine(line);
    // The smiley address is percent-encoded except for its slashes, so the expectation also holds
    // when the data folder's path has spaces or other special characters.
    const QString smiley = QStringLiteral("<img  src=\"file://")
                           + QString::fromLatin1(QUrl::toPercentEncoding(GetDataFolder() + "Smileys/S1/", "/"))
                           + QStringLiteral("5.png\" border=\"0\" />");
    QCOMPARE(Room().Fragments(),
             fragment.isEmpty() ? QStringList() : QStringList{QString(fragment).replace("%1", Uicons()).replace("%2", smiley)});
    QCOMPARE(Room().Calls.filter("Sound|"), QStringList());
}

void tst_RoomTextChat::ignoredSenderLeavesNoTrace()
{
    // Sami in the users list, ignored through its row menu.
    Room().ProcessServerLine(UserLine("GULIST", "Sami", "21"));
    Room().ProcessServerLine(UserLine("GULIST", "Hala", "22"));
    // The row menu acts on the focused user, so the focus has to be set before i1Click.
    Room().Users().SetFocusedUser(Room().FindUserNode("21"));
    Room().i1Click();
    QVERIFY(Constant::IgnoreList->contains("Sami"));
    Room().Calls.clear();
    // The text holds "Tester, ", which would play the mention sound for another sender. The empty
    // call list below shows that an ignored sender causes neither output nor sound.
    Room().ProcessServerLine(QStringLiteral("msg|Sami|Member|4|Tester, hi|008029||"));
    Room().ProcessServerLine(QStringLiteral("Upmsg|Sami|Member|4|%1|008029||").arg(EncodeBase64("http://h/p.png")));
    QCOMPARE(Room().Calls, QStringList());
    // Another sender still shows; the name is compared exactly.
    Room().ProcessServerLine(QStringLiteral("msg|sami|Member|4|hi|008029||"));
    Room().ProcessServerLine(QStringLiteral("msg|Hala|Member|4|hi|008029||"));
    // Both "sami" and "Hala" are shown: the ignore list holds names, and one that differs in case
    // is another name.
    QCOMPARE(Room().Fragments().size(), 2);
    // Not ignored any longer: shown again.
    Room().i1Click();
    Room().ProcessServerLine(QStringLiteral("msg|Sami|Member|4|hi|008029||"));
    // i1Click is a toggle; its second call took Sami off the list again.
    QCOMPARE(Room().Fragments().size(), 3);
}

void tst_RoomTextChat::mentionSound_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("notices"); // DisableRoomNotice
    QTest::addColumn<bool>("sound");
    QTest::newRow("mentioned") << "msg|Sam|Guest|1|Tester, hi|000000||" << "NO" << true;
    // The name counts anywhere in the text, not just at its start, and the sender's own message
    // sounds too.
    QTest::newRow("own message") << "msg|Tester|Guest|3|hey Tester, me|000000||" << "NO" << true;
    QTest::newRow("no comma") << "msg|Sam|Guest|1|Tester hi|000000||" << "NO" << false;
    QTest::newRow("notices off") << "msg|Sam|Guest|1|Tester, hi|000000||" << "YES" << false;
    // Both the sender's name and the address contain "Tester,", yet a picture line plays no sound.
    QTest::newRow("picture") << "Upmsg|Tester, |Guest|1|" + EncodeBase64("http://h/Tester,.png") + "|000000||" << "NO"
                             << false;
}

void tst_RoomTextChat::mentionSound()
{
    QFETCH(QString, line);
    QFETCH(QString, notices);
    QFETCH(bool, sound);
    Constant::DisableRoomNotice = notices;
    Room().ProcessServerLine(line);
    QCOMPARE(Room().Calls.filter("Sound|"), sound ? QStringList{"Sound|mention"} : QStringList());
    // The sound is separate from the display: the line is shown in every row, also with the
    // notices switched off.
    QCOMPARE(Room().Fragments().size(), 1);
}

void tst_RoomTextChat::taskbarWhileMinimised()
{
    int alerts = 0;
    // Replaces the real taskbar signal with a counter and checks that the window handed over is
    // the room itself.
    TRoomTextChat::SetTaskbarAlert([&](QWidget *window) {
        QCOMPARE(window, static_cast<QWidget *>(m_room.get()));
        ++alerts;
    });
    Room().show();
    Room().ProcessServerLine(QStringLiteral("msg|Sam|Guest|1|hi|000000||"));
    QCOMPARE(alerts, 0);
    Room().showMinimized();
    // The window system may apply the minimising later, so the test waits for the state before it
    // sends lines that depend on it.
    QTRY_VERIFY(Room().isMinimized());
    Room().ProcessServerLine(QStringLiteral("msg|Sam|Guest|1|hi|000000||"));
    Room().ProcessServerLine(QStringLiteral("Upmsg|Sam|Guest|1|%1|000000||").arg(EncodeBase64("http://h/p.png")));
    QCOMPARE(alerts, 2);
    // A system line does not.
    Room().AddSystemLine("a", " b ", "c");
    QCOMPARE(alerts, 2);
}

void tst_RoomTextChat::clears()
{
    Constant::UiLanguage = QStringLiteral("0");
    const QString cleared = QStringLiteral("AddSystemLine|| Text Cleared. |");
    Room().Frame().cleanbtn->setEnabled(true);
    QTest::mouseClick(Room().Frame().cleanbtn, Qt::LeftButton);
    QCOMPARE(Room().Calls.filter("AddSystemLine|"), QStringList{cleared});
    // Both menu items must end in the same local clear as the button, which is why three equal
    // notices are expected below.
    Room().Menus().Item("C3")->trigger();
    Room().Menus().Item("ClearText1")->trigger();
    QCOMPARE(Room().Calls.filter("AddSystemLine|"), (QStringList{cleared, cleared, cleared}));
    Constant::UiLanguage = QStringLiteral("1");
    Room().Calls.clear();
    Room().TextChat().cleanbtnClick();
    // A clear coming from the server carries a name and has its own wording; the local one just
    // before it leaves the name empty.
    Room().ProcessServerLine(QStringLiteral("ClearText|Hala|"));
    QCOMPARE(Room().Calls.filter("AddSystemLine|"),
             (QStringList{"AddSystemLine|| تم مسح الكتابة |", "AddSystemLine|Hala| قام بمسح النص للجميع |"}));
}

void tst_RoomTextChat::saveTextChat()
{
    // The file menu's "Save Text Chat" is the chat box's save button.
    QString proposed;
    // Notes the file name the dialog proposes and answers with an empty path, as a cancelled
    // dialog would.
    SetChatSaveDialogRunner([&](QFileDialog &dialog) {
        proposed = dialog.selectedFiles().value(0);
        return QString();
    });
    Room().Menus().Item("S4")->trigger();
    // The dialog need not have been opened by the time trigger returns, so the test waits for the
    // runner to be called.
    QTRY_VERIFY(!proposed.isEmpty());
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Test Room.html"));
}

void tst_RoomTextChat::quoteName()
{
    Room().ProcessServerLine(UserLine("GULIST", "Sami & Co", "21"));
    Box()->setText(QStringLiteral("how are you"));
    // Without a focused user nothing happens.
    Room().Menus().Item("Q1")->trigger();
    QCOMPARE(Box()->text(), QStringLiteral("how are you"));
    Room().Users().SetFocusedUser(Room().FindUserNode("21"));
    Room().Menus().Item("Q1")->trigger();
    // The name, a comma and a space go in front of what was typed. This is the form that counts as
    // a mention, as in "Tester, hi".
    QCOMPARE(Box()->text(), QStringLiteral("Sami & Co, how are you"));
    // Sent, the name is cleaned like any text; a reader named so is mentioned.
    Room().TextChat().SendbtnClick();
    QCOMPARE(Room().Lines, QStringList{"1msg|Sami  Co, how are you|1F34F1|"});
}

void tst_RoomTextChat::pictureUpload_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("sent");
    QFile png(QStringLiteral(VARNESK_SOURCE_DIR "/resources/Uicons/U3.png"));
    QVERIFY(png.open(QIODevice::ReadOnly));
    const QByteArray picture = png.readAll();
    QTest::newRow("picture") << picture << "Image Sent" << true;
    // The padding alone is 317,440 bytes, above the 307,200 of 300 KB. The data still begins as a
    // real PNG, so size is the reason for the refusal.
    QTest::newRow("too large") << picture + QByteArray(310 * 1024, '\0') << "image is Too Large max size is 300 KB"
                               << false;
    QTest::newRow("not a picture") << QByteArray("just text") << "invalid Image" << false;
}

void tst_RoomTextChat::pictureUpload()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, status);
    QFETCH(bool, sent);
    // Deletes the folder when the test function ends, so the file stays readable for as long as
    // the upload runs.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("photo.png"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(content);
    // Closing flushes the data to disk; the upload opens the file by its path and must find all of
    // it.
    out.close();
    QStringList filters;
    TRoomTextChat::SetPictureDialogRunner([&](QFileDialog &dialog) {
        filters = dialog.nameFilters();
        return file;
    });
    // A text mute does not hold pictures back.
    Constant::TextMuted = QStringLiteral("YES");
    QLabel *lbload = Room().Frame().lbload;
    QVERIFY(!lbload->isVisible());
    Room().show();
    Room().Frame().uploadImgBtn->setEnabled(true);
    QTest::mouseClick(Room().Frame().uploadImgBtn, Qt::LeftButton);
    QCOMPARE(filters, (QStringList{"JPEG Image File (*.jpg)", "JPEG Image File (*.jpeg)", "Bitmaps (*.bmp)",
                                   "PNG (*.png)", "GIF (*.gif)"}));
    QCOMPARE(lbload->text(), QStringLiteral("Sending Image ...."));
    QVERIFY(lbload->isVisible());
    // The result arrives through the event loop, which this macro keeps running for up to 20
    // seconds while the label still says that the image is being sent.
    QTRY_COMPARE_WITH_TIMEOUT(lbload->text(), status, 20000);
    QVERIFY(lbload->isVisible());
    // Checked ahead of the branch below, so this request is expected for the refused files as
    // well.
    QCOMPARE(m_panel.lastForm("/pnl/updelMsgs.php").value(0), QStringLiteral("adelreq="));
    if (!sent) {
        QCOMPARE(Room().Lines, QStringList());
        return;
    }
    QCOMPARE(Room().Lines.size(), 1);
    const QStringList fields = Room().Lines.first().split(u'|');
    QCOMPARE(fields.value(0), QStringLiteral("1Upmsg"));
    const QString address = DecodeBase64(fields.value(1));
    QVERIFY2(address.startsWith(m_panel.url("/uploads/")), qPrintable(address));
    QCOMPARE(fields.value(2), QStringLiteral("1F34F1"));
    // Fetches the picture back from the address that was sent and compares it byte by byte, so the
    // line points at the unchanged file.
    QCOMPARE(m_panel.get(QUrl(address).path()), content);
}

void tst_RoomTextChat::pictureRefusedByPolicy()
{
    int dialogs = 0;
    TRoomTextChat::SetPictureDialogRunner([&](QFileDialog &) {
        ++dialogs;
        return QString();
    });
    Constant::RoomTextPolicy = QStringLiteral("Admins");
    Constant::MyLevel = 1;
    Room().TextChat().uploadImgBtnClick();
    // The policy is asked before the dialog opens, so a refused user never gets to choose a file.
    QCOMPARE(dialogs, 0);
    QCOMPARE(Room().Calls.filter("AddSystemLine|"),
             QStringList{"AddSystemLine|| Text Chat is Available Only To Admins |"});
    // Cancelling the dialog ends it; nothing is shown or posted.
    Constant::RoomTextPolicy = QStringLiteral("All");
    Room().TextChat().uploadImgBtnClick();
    QCOMPARE(dialogs, 1);
    QVERIFY(!Room().Frame().lbload->isVisible());
    // An answer arriving once the policy refuses shows the notice and sends nothing.
    Constant::RoomTextPolicy = QStringLiteral("Disable");
    Room().Calls.clear();
    // Calls the answer handler directly, as if an upload had just finished. The policy is checked
    // again here because it can change while a transfer is running.
    Room().TextChat().ChatPictureUploaded("MSG", "http://h/p.png");
    QCOMPARE(Room().Lines, QStringList());
    QCOMPARE(Room().Calls.filter("AddSystemLine|"), QStringList{"AddSystemLine|| Text Chat is Disabled |"});
    // A failed transfer (empty answer) says so.
    Constant::RoomTextPolicy = QStringLiteral("All");
    Room().TextChat().ChatPictureUploaded("MSG", "");
    QCOMPARE(Room().Frame().lbload->text(), QStringLiteral("Image not Sent"));
    QCOMPARE(Room().Lines, QStringList());
}

// Creates the application object and runs the slots. The moc output is included below because a
// class with Q_OBJECT that is declared in a .cpp file needs its meta-object code in the same file.
QTEST_MAIN(tst_RoomTextChat)
#include "tst_roomtextchat.moc"
