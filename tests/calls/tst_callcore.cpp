// What connecting and ending a call do to the own voice, and the dialogs'
// texts in both languages, without a window.
#include "room/core/Constant.h"
#include "room/window/calls/core/PrivateCall.h"

#include <QTest>

namespace {

// Notes every switch, one text per call; capture as last switched.
class TNotedVoice final : public ICallVoice
{
public:
    void SetRecQuality(const QString &letter) override { Calls << QStringLiteral("rec ") + letter; }
    // The suffix is taken at the moment of the switch, so a bare "ply L" shows that the call flag
    // was not yet set when the player changed.
    void SetPlyQuality(const QString &letter) override { Calls << QStringLiteral("ply ") + letter + InCall(); }
    void SetUPlyQuality(const QString &letter) override { Calls << QStringLiteral("uply ") + letter + InCall(); }
    void Stoprec(bool isrecactive) override
    {
        Recording = isrecactive;
        Calls << (isrecactive ? QStringLiteral("capture on") : QStringLiteral("capture off"));
    }
    bool RecRunning() const override { return Recording; }
    void BackToRoomQuality() override { Calls << QStringLiteral("room rates") + InCall(); }
    // Reads the global call state each time, which lets the list of texts check the order of the
    // flag against the voice switches.
    static QString InCall() { return InPrivateCallNow() ? QStringLiteral(" (in call)") : QString(); }

    QStringList Calls;
    // Public so that a test can set the starting state directly; going through Stoprec would add
    // an entry to Calls.
    bool Recording = false;
};

} // namespace

class tst_CallCore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void connectSetsBothPlayersBeforeTheCallLocksThem();
    void end_data();
    void end();
    void texts_data();
    void texts();
    void partnerIds_data();
    void partnerIds();
};

// Runs before each test function and each data row. The globals outlive a test: connecting leaves
// the flag at "YES" and the Arabic row leaves the language at "1".
void tst_CallCore::init()
{
    Constant::InPrivateCall = QStringLiteral("NO");
    Constant::UiLanguage = QStringLiteral("0");
}

void tst_CallCore::connectSetsBothPlayersBeforeTheCallLocksThem()
{
    TNotedVoice voice;
    ConnectPrivateCall(voice);
    // The whole list is compared, so order and repeats count. Both player entries lack " (in
    // call)", so they came before the flag turned to "YES". The "rec" entry carries no such mark,
    // so its place relative to the flag is not checked.
    QCOMPARE(voice.Calls, (QStringList{"ply L", "uply L", "rec L", "capture on"}));
    QCOMPARE(Constant::InPrivateCall, QStringLiteral("YES"));
    QVERIFY(voice.Recording);
}

void tst_CallCore::end_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("recording"); // capture before the end
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("recordingAfter");
    // "room rates" without a suffix means the flag must already be "NO" when the room quality is
    // restored; clearing it afterwards would give "room rates (in call)" and fail the row.
    QTest::newRow("connected") << true << true << QStringList{"capture off", "room rates"} << false;
    // Capture that another part switched off already stays off.
    QTest::newRow("connected, capture off") << true << false << QStringList{"room rates"} << false;
    // Not connected: the room's microphone stays as it was.
    QTest::newRow("not connected, talking in the room") << false << true << QStringList{"room rates"} << true;
    // Ending without a connected call still restores the room quality, exactly once.
    QTest::newRow("not connected") << false << false << QStringList{"room rates"} << false;
}

void tst_CallCore::end()
{
    QFETCH(bool, connected);
    QFETCH(bool, recording);
    QFETCH(QStringList, calls);
    QFETCH(bool, recordingAfter);
    Constant::InPrivateCall = connected ? QStringLiteral("YES") : QStringLiteral("NO");
    TNotedVoice voice;
    voice.Recording = recording;
    EndPrivateCall(voice);
    QCOMPARE(voice.Calls, calls);
    QCOMPARE(voice.Recording, recordingAfter);
    QCOMPARE(Constant::InPrivateCall, QStringLiteral("NO"));
}

void tst_CallCore::texts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("calling");
    QTest::addColumn<QString>("callFrom");
    QTest::addColumn<QString>("talking");
    QTest::addColumn<QString>("close");
    // The three message texts begin with a space and the caption does not; the comparison is
    // exact, so the space is part of the expected text.
    QTest::newRow("English") << "0"
                             << " Calling Sam"
                             << " Call From Sam"
                             << " You are Talking With Sam"
                             << "Close";
    QTest::newRow("Arabic") << "1" << QStringLiteral(" جاري الأتصال بـ Sam") << QStringLiteral(" أتصال من Sam")
                            << QStringLiteral(" انت الأن تتحدث مع Sam") << QStringLiteral("أغلاق");
}

void tst_CallCore::texts()
{
    QFETCH(QString, language);
    Constant::UiLanguage = language;
    QTEST(CallingText(QStringLiteral("Sam")), "calling");
    QTEST(CallFromText(QStringLiteral("Sam")), "callFrom");
    QTEST(TalkingWithText(QStringLiteral("Sam")), "talking");
    QTEST(CallCloseCaption(), "close");
}

void tst_CallCore::partnerIds_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("partner");
    QTest::newRow("same") << "77"
                          << "77" << true;
    QTest::newRow("other") << "77"
                           << "78" << false;
    // "7" begins "77", so a prefix or substring match would wrongly pass here.
    QTest::newRow("prefix") << "77"
                            << "7" << false;
    // Two empty ids are equal but must not count as partners, so plain equality is not enough.
    QTest::newRow("missing field") << ""
                                   << "" << false;
}

void tst_CallCore::partnerIds()
{
    QFETCH(QString, dialog);
    QFETCH(QString, line);
    QTEST(IsCallPartner(dialog, line), "partner");
}

// Starts a core application without a GUI, so the test needs no display.
QTEST_GUILESS_MAIN(tst_CallCore)
#include "tst_callcore.moc"
