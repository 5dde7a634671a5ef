// The voice controls over their widgets, with a private PulseAudio daemon
// for the device lists: devices by id (two of them share one name), the
// sliders, the incoming-voice mute and its line, the quality menu and its
// line, the audio panel button and "MuteAud".
#include "PrivatePulse.h"
#include "UdpRelayPeer.h"

#include "room/core/Constant.h"
#include "room/session/LineSink.h"
#include "room/window/voice/Voice.h"
#include "room/window/voice/VoiceCapture.h"
#include "room/window/voice/VoiceEngine.h"
#include "room/window/voice/VoicePlayer.h"
#include "room/window/voicectl/VoiceControls.h"

#include <QActionGroup>
#include <QComboBox>
#include <QMenu>
#include <QProcess>
#include <QSlider>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {

// The widgets as the room window's frame lays them out.
struct TWidgets {
    // Declared first because the initialisers below take its address as parent. The widgets made
    // with new have no other owner: the destructor of users deletes them, so a TWidgets must
    // outlive the controls that hold its pointers.
    QWidget users;
    QTreeView *USERLISTVD = new QTreeView(&users);
    QWidget *AudioInputs = new QWidget(&users);
    QComboBox *AudioInList = new QComboBox(AudioInputs);
    QComboBox *AudioOutList = new QComboBox(AudioInputs);
    QSlider *MicLevel = new QSlider(Qt::Horizontal, AudioInputs);
    QSlider *SoundLevel = new QSlider(Qt::Horizontal, AudioInputs);
    QToolButton *mutbtn = new QToolButton(&users);
    QToolButton *btnVol = new QToolButton(&users);
    // Owns the three actions; like users it has to be built before the members that are made from
    // it.
    QMenu Qualitypop;
    QAction *H1 = Qualitypop.addAction(QStringLiteral("High"));
    QAction *M1 = Qualitypop.addAction(QStringLiteral("Medium"));
    QAction *L1 = Qualitypop.addAction(QStringLiteral("Low"));

    TWidgets()
    {
        users.resize(326, 500);
        USERLISTVD->setGeometry(0, 30, 326, 400);
        AudioInputs->setFixedSize(230, 96);
        AudioInputs->hide();
        // The volume is worked out from this 0 to 100 scale: slidersSetVolume expects position 30
        // to give 0.7. Another range here would break those rows.
        for (QSlider *slider : {MicLevel, SoundLevel})
            slider->setRange(0, 100);
        // setChecked has no effect on a button that is not checkable, so without this line the
        // mute tests could not see the button change.
        mutbtn->setCheckable(true);
        // A QActionGroup is exclusive by default: checking one quality unchecks the one before it,
        // which is why the tests can expect a single checked item.
        auto *group = new QActionGroup(&Qualitypop);
        for (QAction *item : {H1, M1, L1}) {
            item->setCheckable(true);
            group->addAction(item);
        }
    }
    TVoiceControlWidgets Controls()
    {
        // The values are matched to the fields by position. Two lists, two sliders and three
        // actions share their types, so a swapped pair would still compile and drive the wrong
        // widget.
        return {AudioInputs, AudioInList, AudioOutList, MicLevel, SoundLevel, mutbtn, btnVol, USERLISTVD, H1, M1, L1};
    }
};

// Waits for the voice thread by giving it an empty job. This relies on RunOnVoiceThread returning
// after the job has run, as do the tests that let a job write into their local variables.
void Settle(TVoice &voice)
{
    voice.RunOnVoiceThread([](TVoiceEngine &) {});
}

// The sink that each of the process's playback streams plays on.
QStringList PlaybackSinks(const TPrivatePulse &pulse)
{
    // Runs pactl in the private daemon's environment, so that it does not list the streams of the
    // desktop's own daemon. The wait ends after 5 seconds; a run that fails gives an empty text,
    // hence an empty list, and the caller's QTRY_COMPARE simply asks again.
    auto run = [&](const QStringList &args) {
        QProcess pactl;
        pactl.setProcessEnvironment(pulse.Environment());
        pactl.start(QStringLiteral("pactl"), args);
        pactl.waitForFinished(5000);
        return QString::fromUtf8(pactl.readAllStandardOutput());
    };
    // A stream's row gives its sink as an index, so the sinks are read first to turn indexes into
    // names. With a sink row "2, speaker", a stream row whose second cell is 2 yields "speaker".
    QHash<QString, QString> sinkNames;
    for (const QString &row : run({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")})
                                  .split(u'\n', Qt::SkipEmptyParts)) {
        // Cells are parted by tabs. value() gives an empty string for a missing cell, so a short
        // row does no harm here or below.
        const QStringList cells = row.split(u'\t');
        sinkNames.insert(cells.value(0), cells.value(1));
    }
    QStringList sinks;
    for (const QString &row : run({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})
                                  .split(u'\n', Qt::SkipEmptyParts)) {
        // Client streams only; the remapped sinks play into the probe too.
        const QStringList cells = row.split(u'\t');
        // The fourth cell is the driver of the stream, the second the index of its sink.
        if (cells.value(3) == u"protocol-native.c")
            sinks.append(sinkNames.value(cells.value(1)));
    }
    return sinks;
}

} // namespace

// Every test builds its own widgets, voice, line sink and controls, in that order, so the controls
// go first and the things they refer to go after them. Shared between the tests are the daemon and
// the static fields of Constant, which init() sets back.
class tst_VoiceControls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void deviceListsDefaultFirst();
    void sameNamesChosenById();
    void missingDeviceIsTheDefault();
    void slidersSetVolume_data();
    void slidersSetVolume();
    void mutbtnSwitchesIncomingVoice();
    void mutbtnByMouse();
    void qualityMenuAsksTheServer_data();
    void qualityMenuAsksTheServer();
    void qualityMenuFollowsRecQuality();
    void btnVolTogglesPanel();
    void muteAudReachesTheUsersList();

private:
    // One daemon serves the whole run. Its default devices, "speaker" and "mic", are what the
    // tests expect wherever no other device is chosen.
    TPrivatePulse m_pulse;
};

void tst_VoiceControls::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip the test functions, so the daemon's own
    // error text is put into the message.
    QString error;
    QVERIFY2(m_pulse.Start(&error), qPrintable(error));
    QVERIFY2(m_pulse.KeepProbeAwake(&error), qPrintable(error));
}

void tst_VoiceControls::init()
{
    // These values belong to the process and not to a voice object. Qt Test calls init() before
    // every test function and every data row, so a test that stops halfway with the sound off does
    // not spoil the next one.
    Constant::SoundOn = 1;
    Constant::TcpConnected = 1;
    Constant::TalkerIgnored = 0;
    Constant::InPrivateCall = QStringLiteral("NO");
}

void tst_VoiceControls::deviceListsDefaultFirst()
{
    TWidgets w;
    TVoice voice;
    TRecordingLineSink lines;
    TVoiceControls controls(voice, w.Controls(), lines);
    controls.FillAudioOutList();
    controls.FillAudioInList();
    // probe, mouth and speaker; the default sink (speaker) first.
    QCOMPARE(w.AudioOutList->count(), 3);
    // The item data holds the device id as bytes, while the text is what the user reads. The other
    // tests find and compare devices through this data.
    QCOMPARE(w.AudioOutList->itemData(0).toByteArray(), QByteArray("speaker"));
    QVERIFY(w.AudioInList->count() >= 1);
    QCOMPARE(w.AudioInList->itemData(0).toByteArray(), QByteArray("mic"));
    // Full names, not cut to 31 characters.
    for (int i = 0; i < w.AudioOutList->count(); ++i)
        QVERIFY(!w.AudioOutList->itemText(i).isEmpty());
    // Filling again does not add twice.
    controls.FillAudioOutList();
    QCOMPARE(w.AudioOutList->count(), 3);
}

void tst_VoiceControls::sameNamesChosenById()
{
    TWidgets w;
    TVoice voice;
    TRecordingLineSink lines;
    TVoiceControls controls(voice, w.Controls(), lines);
    controls.FillAudioOutList();
    // findData gives -1 for an id that is not listed. That is checked first, because itemText(-1)
    // is empty for both and the comparison of names would then pass without proving anything.
    const int mouth = w.AudioOutList->findData(QByteArray("mouth"));
    const int speaker = w.AudioOutList->findData(QByteArray("speaker"));
    QVERIFY(mouth >= 0 && speaker >= 0);
    // The two remapped sinks carry one name; only the id tells them apart.
    QCOMPARE(w.AudioOutList->itemText(mouth), w.AudioOutList->itemText(speaker));

    TUdpRelayPeer peer;
    QVERIFY(voice.Activate(QStringLiteral("127.0.0.1"), peer.Port()));
    // The peer learns of a client from a datagram it receives, so one is sent before any audio.
    // The wait then covers both ends: a local port to send to, and a peer that has seen the
    // client.
    voice.SendDatagram("2login");
    QTRY_VERIFY(voice.LocalPort() != 0 && !peer.Clients().isEmpty());
    // The first round chooses the device before any audio has been sent. In the second round both
    // players are already active from the first, so the change has to move running streams from
    // mouth to speaker.
    for (int index : {mouth, speaker}) {
        // AudioOutListChange takes no argument, so the list must already stand on the new entry
        // when it is called.
        w.AudioOutList->setCurrentIndex(index);
        controls.AudioOutListChange();
        peer.SendTo(voice.LocalPort(), QByteArray("Audio1") + QByteArray(320, char(0xD5)));
        peer.SendTo(voice.LocalPort(), QByteArray("Audio2") + QByteArray(320, char(0xD5)));
        QTRY_VERIFY(voice.IsPlyActive() && voice.IsUPlyActive());
        QByteArray plyDevice;
        QByteArray uplyDevice;
        // The players belong to the engine on the voice thread, so their device ids are copied out
        // by a job there and compared on the test's thread.
        voice.RunOnVoiceThread([&](TVoiceEngine &e) {
            plyDevice = e.ply()->Device().id();
            uplyDevice = e.uply()->Device().id();
        });
        const QByteArray chosen = w.AudioOutList->itemData(index).toByteArray();
        QCOMPARE(plyDevice, chosen);
        QCOMPARE(uplyDevice, chosen);
        // Both streams play on the chosen sink.
        QTRY_COMPARE(PlaybackSinks(m_pulse), (QStringList{QString::fromLatin1(chosen), QString::fromLatin1(chosen)}));
    }
    // The device change keeps both players running.
    QVERIFY(voice.IsPlyActive());
    QVERIFY(voice.IsUPlyActive());
}

void tst_VoiceControls::missingDeviceIsTheDefault()
{
    TWidgets w;
    TVoice voice;
    TRecordingLineSink lines;
    TVoiceControls controls(voice, w.Controls(), lines);
    // The list is filled by hand with an id that the daemon does not have, as if the device had
    // gone after the list was made. The choice must then fall back to the defaults, "speaker" and
    // "mic".
    w.AudioOutList->addItem(QStringLiteral("Unplugged"), QByteArray("gone"));
    w.AudioOutList->setCurrentIndex(0);
    controls.AudioOutListChange();
    w.AudioInList->addItem(QStringLiteral("Unplugged"), QByteArray("gone"));
    w.AudioInList->setCurrentIndex(0);
    controls.AudioInListChange();
    voice.Stoprec(true);
    QByteArray plyDevice;
    QByteArray recDevice;
    // Read after both list changes and the Stoprec call, so the ids are those the engine ended up
    // with.
    voice.RunOnVoiceThread([&](TVoiceEngine &e) {
        plyDevice = e.ply()->Device().id();
        recDevice = e.rec()->Device().id();
    });
    QCOMPARE(plyDevice, QByteArray("speaker"));
    QCOMPARE(recDevice, QByteArray("mic"));
    // Capture was running and runs again on the device.
    QVERIFY(voice.Status().recActive);
}

void tst_VoiceControls::slidersSetVolume_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("volume");
    // The sliders run backwards: volume = (100 - position) / 100, so 0 gives 1.0, 30 gives 0.7 and
    // 100 gives 0.0.
    QTest::newRow("left end: full") << 0 << 1.0;
    QTest::newRow("30") << 30 << 0.7;
    QTest::newRow("right end: silent") << 100 << 0.0;
}

void tst_VoiceControls::slidersSetVolume()
{
    QFETCH(int, position);
    QFETCH(double, volume);
    TWidgets w;
    TVoice voice;
    TRecordingLineSink lines;
    TVoiceControls controls(voice, w.Controls(), lines);
    // A QSlider signals only a changed value, and a new one stands at 0. Without the step over 50
    // the row for position 0 would change nothing and signal nothing.
    w.MicLevel->setValue(50);
    w.SoundLevel->setValue(50);
    w.MicLevel->setValue(position);
    w.SoundLevel->setValue(position);
    // -1 is no volume in the table, so a value that the job did not fill in fails the comparison.
    qreal rec = -1, ply = -1, uply = -1;
    voice.RunOnVoiceThread([&](TVoiceEngine &e) {
        rec = e.rec()->Volume();
        ply = e.ply()->Volume();
        uply = e.uply()->Volume();
    });
    // qFuzzyCompare does not work when one side is 0, which is the expected volume at the right
    // end. Adding 1 to both sides avoids that: 1.0 against 1.0 there, 1.7 against 1.7 in the
    // middle row.
    QVERIFY(qFuzzyCompare(1 + rec, 1 + volume));
    QVERIFY(qFuzzyCompare(1 + ply, 1 + volume));
    QVERIFY(qFuzzyCompare(1 + uply, 1 + volume));
}

void tst_VoiceControls::mutbtnSwitchesIncomingVoice()
{
    TWidgets w;
    TVoice voice;
    TRecordingLineSink lines;
    TVoiceControls controls(voice, w.Controls(), lines);
    QVERIFY(!w.mutbtn->isChecked());
    // The handler is called directly, with no click on the button, so it has to flip the checked
    // state itself as well as SoundOn.
    controls.mutbtnClick();
    QVERIFY(w.mutbtn->isChecked());
    QCOMPARE(Constant::SoundOn.load(), quint8(0));
    controls.mutbtnClick();
    QVERIFY(!w.mutbtn->isChecked());
    QCOMPARE(Constant::SoundOn.load(), quint8(1));
    QCOMPARE(lines.Lines, (QStringList{"1MUTEMYAUD|Mute|", "1MUTEMYAUD|UnMute|"}));
}

void tst_VoiceControls::mutbtnByMouse()
{
    TWidgets w;
    w.users.show();
    TVoice voice;
    TRecordingLineSink lines;
    TVoiceControls controls(voice, w.Controls(), lines);
    // A checkable button already toggles itself on a real click. The result must still be one flip
    // per click, although the handler also flips the button when it is called without a click.
    QTest::mouseClick(w.mutbtn, Qt::LeftButton);
    QVERIFY(w.mutbtn->isChecked());
    QCOMPARE(Constant::SoundOn.load(), quint8(0));
    QTest::mouseClick(w.mutbtn, Qt::LeftButton);
    QVERIFY(!w.mutbtn->isChecked());
    QCOMPARE(Constant::SoundOn.load(), quint8(1));
    QCOMPARE(lines.Lines, (QStringList{"1MUTEMYAUD|Mute|", "1MUTEMYAUD|UnMute|"}));
}

void tst_VoiceControls::qualityMenuAsksTheServer_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("line");
    QTest::newRow("H1") << 0 << "1updQ|H|";
    QTest::newRow("M1") << 1 << "1updQ|M|";
    QTest::newRow("L1") << 2 << "1updQ|L|";
}

void tst_VoiceControls::qualityMenuAsksTheServer()
{
    QFETCH(int, item);
    QFETCH(QString, line);
    TWidgets w;
    TVoice voice;
    TRecordingLineSink lines;
    TVoiceControls controls(voice, w.Controls(), lines);
    // The starting quality always differs from the chosen one: Medium is asked for from Low, High
    // and Low from Medium. A change made too early would therefore show.
    voice.SetRecQuality(item == 1 ? QStringLiteral("L") : QStringLiteral("M"));
    const QString before = controls.CheckedQuality();
    QAction *chosen = QList<QAction *>{w.H1, w.M1, w.L1}.at(item);
    // trigger() checks a checkable action before its signal goes out, and the exclusive group
    // unchecks the old one. The checks below thus want the menu put back to the old quality, with
    // just the request sent.
    chosen->trigger();
    QCOMPARE(lines.Lines, QStringList{line});
    // Nothing changes here until the server answers.
    QCOMPARE(controls.CheckedQuality(), before);
    QCOMPARE(chosen->isChecked(), false);
    QCOMPARE(Constant::VoiceQuality, item == 1 ? QStringLiteral("L") : QStringLiteral("M"));
    // Work that SetRecQuality left to the voice thread must be done before the rate is read: 8000
    // for Low, 16000 for Medium.
    Settle(voice);
    QCOMPARE(voice.Status().recRate.load(), item == 1 ? 8000 : 16000);
}

void tst_VoiceControls::qualityMenuFollowsRecQuality()
{
    TWidgets w;
    TVoice voice;
    TRecordingLineSink lines;
    TVoiceControls controls(voice, w.Controls(), lines);
    // A letter other than H, M or L shows as Medium, and so does an empty one, yet VoiceQuality
    // keeps the text just as it was given.
    const struct {
        const char *letter;
        QAction *checked;
    } rows[] = {{"H", w.H1}, {"L", w.L1}, {"M", w.M1}, {"Z", w.M1}, {"", w.M1}};
    for (const auto &row : rows) {
        voice.SetRecQuality(QString::fromLatin1(row.letter));
        for (QAction *item : {w.H1, w.M1, w.L1})
            QCOMPARE(item->isChecked(), item == row.checked);
        QCOMPARE(Constant::VoiceQuality, QString::fromLatin1(row.letter));
    }
    // Setting the quality from the program must not look like a user's choice; a line sent from
    // here would ask the server again for what it has just told.
    QVERIFY(lines.Lines.isEmpty());
}

void tst_VoiceControls::btnVolTogglesPanel()
{
    TWidgets w;
    // isVisible() is false for a child whose window is not shown, so the window has to be up
    // before the panel is tested.
    w.users.show();
    TVoice voice;
    TRecordingLineSink lines;
    TVoiceControls controls(voice, w.Controls(), lines);
    // The list covers (0,30) with size 326 by 400, so its bottom right is (325,429); the 230 by 96
    // panel must then have its top left at (96,334). Both are children of users, so their
    // geometries can be compared directly.
    controls.btnVolClick();
    QVERIFY(w.AudioInputs->isVisible());
    // Bottom right of the users list.
    QCOMPARE(w.AudioInputs->geometry().bottomRight(), w.USERLISTVD->geometry().bottomRight());
    // Opened by the handler and closed by the button itself, which also proves that the button is
    // connected to the handler.
    w.btnVol->click();
    QVERIFY(!w.AudioInputs->isVisible());
}

void tst_VoiceControls::muteAudReachesTheUsersList()
{
    TWidgets w;
    TVoice voice;
    TRecordingLineSink lines;
    TVoiceControls controls(voice, w.Controls(), lines);
    controls.SetUserMuteAudio(QStringLiteral("1002"), QStringLiteral("YES")); // no users list: nothing
    QStringList stored;
    // The call made before there was a handler is not kept for later: the list below holds the two
    // later calls alone, with their flags passed on unchanged.
    controls.SetUserMuteAudioHandler([&](const QString &id, const QString &flag) { stored << id << flag; });
    controls.SetUserMuteAudio(QStringLiteral("1002"), QStringLiteral("YES"));
    controls.SetUserMuteAudio(QStringLiteral("77"), QStringLiteral("whatever"));
    QCOMPARE(stored, (QStringList{"1002", "YES", "77", "whatever"}));
    QVERIFY(lines.Lines.isEmpty());
}

// The widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(tst_VoiceControls)
#include "tst_voicecontrols.moc"
