// The smileys in the room window: the smiley button shows the room's
// picker above it, a choice lands in EdMessage, the pickers follow the
// window's size, the "UpdSmile" notice switches the picker, and the
// window's creation and destruction start and stop the smiley files.
#include "tests/support/RoomWindowFixture.h"

#include "room/core/Constant.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/smileys/RoomSmileys.h"
#include "room/window/smileys/SmileyBox.h"
#include "room/window/smileys/SmileyExtraction.h"
#include "room/window/smileys/SmileyPickers.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"
#include "shared/ExeFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QtTest>

namespace {
// The pickers are children of the room, so their positions count from its corner. The button's
// corner has to be converted to the same origin before the two can be compared; mapTo needs the
// room to be an ancestor of the widget.
QPoint InRoom(const QWidget *widget, const QWidget *room) { return widget->mapTo(room, QPoint(0, 0)); }

// A folder that does not exist yet counts as 0, so this can be polled while the files are being
// written.
int Files(const QString &folder) { return int(QDir(folder).entryList(QDir::Files).size()); }
} // namespace

// Each test makes its own room window in m_room, presses the smiley button or calls its handler,
// and then looks at the pickers through the global pointers S1Frm, S2Frm and S3Frm. Those pointers
// are null until a picker is first shown and again after the window is gone. The first two tests
// depend on their order: one needs a data folder without sets, and the next writes the sets that
// later windows find.
class tst_RoomSmileys : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    // In this order: the data folder starts without smiley files.
    void destructionDuringTheFirstStart();
    void firstStartWritesTheSets();
    void smileyButtonShowsThePicker_data();
    void smileyButtonShowsThePicker();
    void choiceLandsInEdMessage();
    void pickersFollowTheWindow();
    void noticeSwitchesThePicker();
    void destructionClosesThePickers();

private:
    // Held by pointer so that a test can destroy the window itself and check what is left behind.
    std::unique_ptr<TRecordingRoom> m_room;
};

// Fills the session before a window exists. A test that needs other settings stores them again
// before it makes its window.
void tst_RoomSmileys::init()
{
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(2);
    StoreRoomStyle(DemoStyleFields());
    StoreRoomSettings(DemoSettingsFields());
}

// Runs after a failed test as well, so no window lives on into the next init.
void tst_RoomSmileys::cleanup() { m_room.reset(); }

void tst_RoomSmileys::destructionDuringTheFirstStart()
{
    const QString smileys = GetDataFolder() + "Smileys/";
    QVERIFY(!QFileInfo::exists(smileys + "S1"));
    m_room = NewRecordingRoom();
    const SmileyExtraction *extraction = m_room->Smileys().extraction();
    QCOMPARE(extraction->threads().size(), 3);
    QCOMPARE(extraction->SmileyUnpackThread()->FTargetSave, QStringLiteral("S3"));
    // Waits until some files are there, so the window is destroyed in the middle of the work and
    // not before it starts or after it ends.
    QTRY_VERIFY(Files(smileys + "S1.tmp") >= 3);
    QElapsedTimer clock;
    clock.start();
    m_room.reset(); // FormDestroy stops and waits for all three
    // The time limit shows that the threads break off and do not finish their sets first.
    QVERIFY2(clock.elapsed() < 200, qPrintable(QString::number(clock.elapsed())));
    // A set that was broken off must not appear under its final name, or a later start would take
    // it for complete.
    for (const char *set : {"S1", "S2", "S3"})
        QVERIFY(!QFileInfo::exists(smileys + set));
}

void tst_RoomSmileys::firstStartWritesTheSets()
{
    const QString smileys = GetDataFolder() + "Smileys/";
    m_room = NewRecordingRoom();
    QVERIFY(m_room->Smileys().extraction()->waitForAll(30000));
    // The counts equal the highest code that is replaced for each set, 193, 156 and 32, so each
    // code has its picture.
    QCOMPARE(Files(smileys + "S1"), 193);
    QCOMPARE(Files(smileys + "S2"), 156);
    QCOMPARE(Files(smileys + "S3"), 32);
    m_room.reset();
    // A later start finds them and writes nothing.
    m_room = NewRecordingRoom();
    QVERIFY(m_room->Smileys().extraction()->threads().isEmpty());
}

// A lift of -1 stands for no picker at all and a disabled button. Otherwise it is the gap in
// pixels above the button, with 0 replaced by the bar's height.
void tst_RoomSmileys::smileyButtonShowsThePicker_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("lift"); // 0: the message bar's height
    QTest::newRow("S1") << "S1" << 0;
    QTest::newRow("S2") << "S2" << 4;
    QTest::newRow("S3") << "S3" << 4;
    QTest::newRow("Disable") << "Disable" << -1;
}

void tst_RoomSmileys::smileyButtonShowsThePicker()
{
    QFETCH(QString, set);
    QFETCH(int, lift);
    QStringList settings = DemoSettingsFields();
    // The first settings field is the smiley set. It is changed before the window is created.
    settings[0] = set;
    StoreRoomSettings(settings);
    m_room = NewRecordingRoom();
    ApplyLoginSequence(*m_room);
    m_room->show();
    TRoomFrame &frame = m_room->Frame();
    QCOMPARE(frame.Smilebtn->isEnabled(), lift >= 0);
    // A press on the button (disabled or not) reaches showsmileysfrm.
    m_room->SmilebtnClick();
    if (lift < 0) {
        QVERIFY(!S1Frm && !S2Frm && !S3Frm);
        return;
    }
    // The three pointers have different types, so each is cast to the common base to fit into one
    // expression.
    SmileyPicker *picker = set == "S1"   ? static_cast<SmileyPicker *>(S1Frm)
                           : set == "S2" ? static_cast<SmileyPicker *>(S2Frm)
                                         : static_cast<SmileyPicker *>(S3Frm);
    QVERIFY(picker && picker->isVisible());
    QCOMPARE(picker->parentWidget(), m_room.get());
    const QPoint button = InRoom(frame.Smilebtn, m_room.get());
    const int up = lift == 0 ? frame.ChatBarMenu->height() : lift;
    // The picker starts 35 pixels left of the button, and its lower edge sits the lift above the
    // button's top: y is the button's y minus the picker's height minus the lift.
    QCOMPARE(picker->pos(), QPoint(button.x() - 35, button.y() - picker->SmContainer()->height() - up));
    // QColor::name() starts with "#", which the stored colour does not have, so it is cut off
    // before the comparison.
    QCOMPARE(picker->SmContainer()->frameColor().name().toUpper().mid(1), Constant::RoomFrameColor.toUpper());
}

void tst_RoomSmileys::choiceLandsInEdMessage()
{
    m_room = NewRecordingRoom();
    ApplyLoginSequence(*m_room);
    m_room->show();
    QLineEdit *box = m_room->Frame().EdMessage;
    box->setText(QStringLiteral("hi"));
    // The cursor is put at the start to show that the code is added at the end all the same: "hi"
    // becomes "hi:48.", with the cursor after its sixth character.
    box->setCursorPosition(0);
    QTest::mouseClick(m_room->Frame().Smilebtn, Qt::LeftButton);
    QVERIFY(S1Frm && S1Frm->isVisible());
    // Opening the picker may have recorded calls too. Once they are cleared, a HideForms in the
    // list can only come from the choice.
    m_room->Calls.clear();
    QTest::mouseClick(S1Frm->box(48), Qt::LeftButton);
    QCOMPARE(box->text(), QStringLiteral("hi:48."));
    QCOMPARE(box->cursorPosition(), 6);
    QCOMPARE(m_room->focusWidget(), box);
    QVERIFY(m_room->Calls.contains(QStringLiteral("HideForms")));
    // The window's own HideForms hides the pickers, and keeps them.
    m_room->Tchatu::HideForms();
    QVERIFY(S1Frm && S1Frm->isHidden());
}

void tst_RoomSmileys::pickersFollowTheWindow()
{
    m_room = NewRecordingRoom();
    ApplyLoginSequence(*m_room);
    // The window must be in its normal state, or the sizes set below might not take effect.
    m_room->showNormal();
    m_room->setWindowState(Qt::WindowNoState);
    m_room->resize(1131, 672);
    m_room->SmilebtnClick();
    QVERIFY(S1Frm);
    m_room->resize(900, 640);
    // Lets pending resize and layout events run before the positions are read.
    QCoreApplication::processEvents();
    TRoomFrame &frame = m_room->Frame();
    const QPoint button = InRoom(frame.Smilebtn, m_room.get());
    // 281 stands where the picker test subtracts the height of the picker's container.
    QCOMPARE(S1Frm->pos(), QPoint(button.x() - 35, button.y() - 281 - frame.ChatBarMenu->height()));
}

void tst_RoomSmileys::noticeSwitchesThePicker()
{
    m_room = NewRecordingRoom();
    ApplyLoginSequence(*m_room);
    m_room->show();
    m_room->SmilebtnClick();
    QVERIFY(S1Frm && S1Frm->isVisible());
    // The qualified name runs the base class's HideForms directly, past any override in the
    // recording room.
    m_room->Tchatu::HideForms();
    // "UpdSmile": the session stores the set, then the notice.
    Constant::RoomSmileySet = QStringLiteral("S3");
    // The notice carries only a name and not the new set, so the set has to be stored before it.
    m_room->SmileySettingsUpdated(QStringLiteral("Owner"));
    QCOMPARE(m_room->Frame().SmileyPicture(), 22);
    m_room->SmilebtnClick();
    QVERIFY(S3Frm && S3Frm->isVisible());
    // The old picker is still there after the switch, only hidden.
    QVERIFY(S1Frm && S1Frm->isHidden());
}

void tst_RoomSmileys::destructionClosesThePickers()
{
    m_room = NewRecordingRoom();
    ApplyLoginSequence(*m_room);
    m_room->show();
    // The set is changed without a notice, and each press still opens the matching picker because
    // the set is read at that moment. Afterwards all three exist at once.
    for (const char *set : {"S1", "S2", "S3"}) {
        Constant::RoomSmileySet = QString::fromLatin1(set);
        m_room->SmilebtnClick();
    }
    QVERIFY(S1Frm && S2Frm && S3Frm);
    m_room.reset();
    // The global pointers must be null once the window is gone, or the next window would use
    // pickers that no longer exist.
    QVERIFY(!S1Frm && !S2Frm && !S3Frm);
}

// Widgets need a full QApplication, unlike the session tests, which run without one.
QTEST_MAIN(tst_RoomSmileys)
#include "tst_roomsmileys.moc"
