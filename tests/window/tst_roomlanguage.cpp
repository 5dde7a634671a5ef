// The room window's language, its alert switches and st.dat.
#include "tests/support/RoomWindowFixture.h"

#include "room/core/Constant.h"
#include "room/core/SettingsFile.h"
#include "room/window/frame/RoomCaptions.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomTabBar.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// What the window shows for one row of the caption table.
QString Shown(Tchatu &room, const QString &name)
{
    TRoomFrame &frame = room.Frame();
    // Menu items are looked up first by name. The next three names need their own branch because
    // their caption sits in a placeholder, a label or the first tab, and whatever is left is
    // searched for as a button.
    if (QAction *item = room.Menus().Item(name))
        return item->text();
    if (name == u"EdMessage")
        return frame.EdMessage->placeholderText();
    if (name == u"lblTextPause")
        return frame.lblTextPause->text();
    if (name == u"ChatTabs")
        return frame.ChatTabs->tabText(0);
    if (auto *button = room.findChild<TGlassButton *>(name))
        return button->text();
    // A text that matches no caption, so a name without a component fails the comparison instead
    // of crashing the test.
    return QStringLiteral("<no component>");
}

// Reads without text mode, so that carriage returns survive for the byte comparison. A file that
// cannot be opened gives the same empty result as an empty file.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Switches language and alert settings through the menu actions and checks three places that must
// agree: the visible component, the value in Constant and the line in the settings file. Unlike a
// fixture with a ready window, init leaves m_room empty, because several tests must set Constant
// values before the room is built and reads them. Cleanup frees whichever room the test made.
class tst_RoomLanguage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyCaptionHasItsComponent();
    void languageSwitchChangesEveryCaption_data();
    void languageSwitchChangesEveryCaption();
    void languageItemsStoreTheChoice_data();
    void languageItemsStoreTheChoice();
    void savelangesetWritesTheTenLines();
    void savelangesetWithoutSettingsLines();
    void alertSwitchesToggleAndStore_data();
    void alertSwitchesToggleAndStore();

private:
    std::unique_ptr<TRecordingRoom> m_room;
};

void tst_RoomLanguage::init()
{
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(2);
    // A file left by an earlier test would hide a missing write, and would break the test that
    // expects no file at all.
    QFile::remove(SettingsFilePath());
}

void tst_RoomLanguage::cleanup()
{
    m_room.reset();
    ResetRoomSession();
}

void tst_RoomLanguage::everyCaptionHasItsComponent()
{
    m_room = NewRecordingRoom();
    // The returned list must be empty, meaning that no caption is left over without a component to
    // take it.
    QCOMPARE(ApplyRoomCaptions(m_room->Frame(), m_room->Menus()), QStringList());
    // Pins the size of the table, so adding or removing a caption means changing this number too.
    QCOMPARE(int(RoomCaptions().size()), 85);
}

void tst_RoomLanguage::languageSwitchChangesEveryCaption_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("arabic");
    for (const TRoomCaption &caption : RoomCaptions()) {
        // One row per caption, named after its component, so a failure points straight at the
        // caption that did not change.
        QTest::addRow("%s", caption.Name) << QString::fromLatin1(caption.Name)
                                          << QString::fromUtf16(caption.English)
                                          << QString::fromUtf16(caption.Arabic);
    }
}

void tst_RoomLanguage::languageSwitchChangesEveryCaption()
{
    QFETCH(QString, name);
    QFETCH(QString, english);
    QFETCH(QString, arabic);
    m_room = NewRecordingRoom();
    QCOMPARE(Shown(*m_room, name), english);
    m_room->Menus().Item("A4")->trigger();
    QCOMPARE(Shown(*m_room, name), arabic);
    // Switching back catches a caption that is set when the room is built but is skipped by the
    // switch to English.
    m_room->Menus().Item("E3")->trigger();
    QCOMPARE(Shown(*m_room, name), english);
}

void tst_RoomLanguage::languageItemsStoreTheChoice_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "E3" << "0";
    QTest::newRow("Arabic") << "A4" << "1";
}

void tst_RoomLanguage::languageItemsStoreTheChoice()
{
    QFETCH(QString, item);
    QFETCH(QString, language);
    // A value that neither item stores, so the expected "0" or "1" can only come from the trigger.
    Constant::UiLanguage = QStringLiteral("7");
    m_room = NewRecordingRoom();
    m_room->Menus().Item(item)->trigger();
    QCOMPARE(Constant::UiLanguage, language);
    // value(0) gives an empty string when there are no lines, so a missing file fails the
    // comparison rather than an index check.
    QCOMPARE(ReadSettingsLines(SettingsFilePath()).value(0), language);
}

void tst_RoomLanguage::savelangesetWritesTheTenLines()
{
    using namespace Constant;
    UiLanguage = "1";
    FontColor = "FF00AA";
    FontSize = "18";
    FontBold = "bold";
    FontItalic = "";
    FontUnderline = "underline";
    BlockPrivate = "YES";
    DisableSoundAlerts = "NO";
    DisableAlertsWhileTalking = "YES";
    DisableRoomNotice = "NO";
    m_room = NewRecordingRoom();
    m_room->savelangeset();
    // The empty FontItalic must still take a line. Without it "underline" would slide from index 5
    // to index 4 and the switches after it would be read from the wrong places. The last line ends
    // in a line break as well.
    QCOMPARE(FileBytes(SettingsFilePath()),
             QByteArray("1\r\nFF00AA\r\n18\r\nbold\r\n\r\nunderline\r\nYES\r\nNO\r\nYES\r\nNO\r\n"));
    QCOMPARE(*SettingsLines, (QStringList{"1", "FF00AA", "18", "bold", "", "underline", "YES", "NO", "YES", "NO"}));
}

void tst_RoomLanguage::savelangesetWithoutSettingsLines()
{
    m_room = NewRecordingRoom();
    // Dropped only after the room is built, so that savelangeset itself meets the missing lines
    // and must write nothing.
    Constant::SettingsLines.reset();
    Constant::DisableRoomNotice = QStringLiteral("YES");
    m_room->savelangeset();
    QVERIFY(!QFile::exists(SettingsFilePath()));
    // The check marks still follow the switches.
    QVERIFY(m_room->Menus().Item("D3")->isChecked());
}

void tst_RoomLanguage::alertSwitchesToggleAndStore_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The numbers are zero-based line indexes in the settings file: the three switches fill the
    // last three of its ten lines.
    const char *const items[][2] = {{"D1", "7"}, {"D2", "8"}, {"D3", "9"}};
    for (const auto &item : items) {
        const int line = QByteArray(item[1]).toInt();
        QTest::addRow("%s YES", item[0]) << item[0] << line << "YES" << "NO";
        QTest::addRow("%s NO", item[0]) << item[0] << line << "NO" << "YES";
        // Only the exact text "YES" counts as on. Empty and lower-case "no" count as off, so a
        // toggle turns them into "YES".
        QTest::addRow("%s empty", item[0]) << item[0] << line << "" << "YES";
        QTest::addRow("%s no", item[0]) << item[0] << line << "no" << "YES";
    }
}

void tst_RoomLanguage::alertSwitchesToggleAndStore()
{
    QFETCH(QString, item);
    QFETCH(int, line);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QString *const switches[] = {&Constant::DisableSoundAlerts, &Constant::DisableAlertsWhileTalking,
                                 &Constant::DisableRoomNotice};
    // Indexes 7 to 9 map to array places 0 to 2. The reference makes writes to value go straight
    // to the global switch.
    QString &value = *switches[line - 7];
    value = before;
    m_room = NewRecordingRoom();
    QAction *action = m_room->Menus().Item(item);
    QCOMPARE(action->isChecked(), before == "YES");
    action->trigger();
    QCOMPARE(value, after);
    QCOMPARE(action->isChecked(), after == "YES");
    const QStringList lines = ReadSettingsLines(SettingsFilePath());
    // The size check comes first because a failed QCOMPARE leaves the function, which keeps
    // lines[line] within range.
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines[line], after);
}

QTEST_MAIN(tst_RoomLanguage)
#include "tst_roomlanguage.moc"
