// The room window's microphone queue, fed server lines through the
// session's dispatcher: the own turn on a shortened clock, the talker lines
// for the own, another and an unknown id, the Talk button, the notices, the
// other talker's countdown, the housekeeping tick and the moderators'
// commands from the users list's menu.
#include "MicQueueRoom.h"

#include "room/core/Constant.h"
#include "room/session/ServerLine.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaProBar.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"
#include "room/window/users/UsersModel.h"
#include "room/window/voice/Voice.h"
#include "room/window/voice/VoiceEngine.h"
#include "room/window/voice/codec/VoiceDatagram.h"
#include "room/window/voice/codec/VoiceQuality.h"
#include "tests/support/RoomWindowFixture.h"

#include <QAction>
#include <QLabel>
#include <QTimer>
#include <QtTest>

namespace {

// "word|f1|...|f26|": a guest with hand 503 and no flags, some fields replaced.
QString UserLine(const QString &name, const QString &id, const QMap<int, QString> &fields = {})
{
    // Field numbers in the protocol count from 1, so f[4] is field 5, the hand value 503, and
    // f[18] is field 19, the quality letter "M". The talkerLines rows rely on both: a user no line
    // has touched reads back as "503,NO,NO,M".
    QStringList f = {name,
                     QStringLiteral("Guest"),
                     id,
                     QStringLiteral("3"),
                     QStringLiteral("503"),
                     QStringLiteral("000000"),
                     QStringLiteral("NO"),
                     QString(),
                     QString(),
                     QString(),
                     QString(),
                     QStringLiteral("NO"),
                     QStringLiteral("NO"),
                     QStringLiteral("NO"),
                     QStringLiteral("0"),
                     QStringLiteral("NO"),
                     QStringLiteral("NO"),
                     QStringLiteral("NO"),
                     QStringLiteral("M"),
                     QStringLiteral("NO"),
                     QStringLiteral("NO"),
                     QStringLiteral("NO"),
                     QString(),
                     QStringLiteral("NO"),
                     QStringLiteral("0"),
                     QString()};
    // The map's keys are the 1-based field numbers, so a key 5 replaces f[4]. Keys must stay
    // within 1 to 26, because the index is not checked here.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        f[it.key() - 1] = it.value();
    // The join puts bars between the fields only, so the closing bar is added by hand. With an
    // empty last field the line ends in "|0||".
    return QStringLiteral("GULIST|") + f.join(u'|') + u'|';
}

// Reduces the room's call record to the kinds a test is about and keeps their order, so a
// comparison also checks the sequence of the calls.
QStringList Only(const QStringList &calls, const QStringList &kinds)
{
    // The kind is the text before the first bar, and a call without a bar, such as
    // "StartTalkTimers", counts as a whole. Kinds are compared in full: "SetPlyQuality" does not
    // let "SetUPlyQuality|L" through.
    QStringList kept;
    for (const QString &call : calls)
        if (kinds.contains(call.section(u'|', 0, 0)))
            kept << call;
    return kept;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and for data-driven ones
// around every row, so each row gets a fresh window and session. The tests feed server lines and
// call the timer slots by hand, then compare the room's Calls (what it did locally), its Lines
// (what it sent to the server), the widgets and the values in Constant.
class tst_MicQueueRoom : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void timersAndTheirIntervals();
    void ownTurnOnAShortenedClock();
    void ownTurnReachesTheVoiceThread();
    void unlimitedTurnSendsNoTime();
    void talkerLines_data();
    void talkerLines();
    void duplexTurnThenPromoted();
    void reconnectEndsTheDuplexTurn();
    void stopOfAnotherUserDuringTheOwnTurn();
    void stopOfAQueuedUserKeepsTheTalker();
    void talkButton_data();
    void talkButton();
    void restoreMicButton();
    void notices_data();
    void notices();
    void otherTalkersCountdown_data();
    void otherTalkersCountdown();
    void renewedAndUnlimitedOwnTime();
    void newcomerLearnsTheRemainingTime_data();
    void newcomerLearnsTheRemainingTime();
    void housekeepingTick();
    void ignoredTalkerPerMicrophone_data();
    void ignoredTalkerPerMicrophone();
    void moderatorCommands_data();
    void moderatorCommands();

private:
    // Passes each line to the room's dispatcher in order. The effects are there when it returns,
    // so the checks follow directly.
    void Feed(const QStringList &lines);
    TRoomFrame &Frame() const { return m_room->Frame(); }
    // Owns the window. chatu points to the same object without owning it.
    std::unique_ptr<TMicQueueRoom> m_room;
};

void tst_MicQueueRoom::init()
{
    // Constant holds state outside the window, so it is reset before anything is filled in.
    // Otherwise values a test sets, such as MicBlocked or InPrivateCall, could reach the next one.
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(2);
    StoreRoomStyle(DemoStyleFields(true));
    StoreRoomSettings(DemoSettingsFields());
    m_room = std::make_unique<TMicQueueRoom>();
    // The unique_ptr owns the window. With delete-on-close set, closing it would also delete it,
    // and cleanup() would then delete it a second time.
    m_room->setAttribute(Qt::WA_DeleteOnClose, false);
    chatu = m_room.get();
    ApplyLoginSequence(*m_room);
    // The own user "Tester" (7), "Sami" (8) and "Hala" (9) are listed.
    Feed({UserLine(QStringLiteral("Tester"), QStringLiteral("7")),
          UserLine(QStringLiteral("Sami"), QStringLiteral("8")),
          UserLine(QStringLiteral("Hala"), QStringLiteral("9"))});
    // Set after the login, so this is the limit the tests start from. They derive their numbers
    // from 120: the first tick shows 119 seconds, "00:01:59".
    Constant::OwnTalkLimit = 120;
    // Drops what the login and the three users recorded, so the tests can compare the complete
    // lists against their own steps only.
    m_room->Calls.clear();
    m_room->Lines.clear();
}

void tst_MicQueueRoom::cleanup()
{
    // The window is destroyed first, while the session state it was built on still exists.
    m_room.reset();
    ResetRoomSession();
}

void tst_MicQueueRoom::Feed(const QStringList &lines)
{
    for (const QString &line : lines)
        m_room->ProcessServerLine(line);
}

void tst_MicQueueRoom::timersAndTheirIntervals()
{
    // The tests call the slots by hand, so this table is where the real periods are pinned. One
    // second per tick is what lets a tick count as a second of talk time, and updateTlkTimer is
    // single-shot because the remaining time is reported once per start.
    const struct {
        QTimer *timer;
        const char *name;
        int interval;
        bool singleShot;
    } timers[] = {{m_room->tmrMic, "tmrMic", 1000, false},
                  {m_room->tmrTalker, "tmrTalker", 1000, false},
                  {m_room->updateTlkTimer, "updateTlkTimer", 2000, true},
                  {m_room->Timerval, "Timerval", 120, false}};
    for (const auto &t : timers) {
        QCOMPARE(t.timer->objectName(), QLatin1String(t.name));
        QCOMPARE(t.timer->interval(), t.interval);
        QCOMPARE(t.timer->isSingleShot(), t.singleShot);
        // The login and the users fed in init() must not start a timer. The name is passed as the
        // message so that a failure tells which row of the table it was.
        QVERIFY2(!t.timer->isActive(), t.name);
    }
    // The end of the users list starts the housekeeping.
    Feed({QStringLiteral("GULISTReady|")});
    QVERIFY(m_room->Timerval->isActive());
    // Running housekeeping alone does not bring up the level meter; housekeepingTick() shows that
    // it takes a running capture as well.
    QVERIFY(Frame().Talkprog->isHidden());
}

void tst_MicQueueRoom::ownTurnOnAShortenedClock()
{
    // Each call of tmrMicTimer() stands for one second. The test does not wait for the QTimer, so
    // a turn of 120 seconds passes at once.
    TRoomFrame &frame = Frame();
    Feed({QStringLiteral("Tlk|7|0|YES|Tester|H|")});
    // The order matters here: both qualities are set before "Stoprec|1" turns capture on, so
    // recording begins at the new rate, and the countdown starts last.
    QCOMPARE(Only(m_room->Calls, {"SetRecQuality", "SetPlyQuality", "Stoprec", "Sound", "StartTalkTimers"}),
             QStringList({"SetPlyQuality|H", "SetRecQuality|H", "Stoprec|1", "Sound|talk", "StartTalkTimers"}));
    QCOMPARE(VoiceRateForQuality(u"H"), 32000);
    QVERIFY(frame.micbutton->isChecked());
    QCOMPARE(frame.lblTalker->text(), QStringLiteral("Tester is Talking"));
    QVERIFY(m_room->tmrMic->isActive());
    QVERIFY(m_room->updateTlkTimer->isActive());
    // Starting the turn does not show the time yet; the label appears with the first tick.
    QVERIFY(frame.lblTlkTimer->isHidden());

    // The first second.
    m_room->tmrMicTimer();
    // 120 - 1 = 119 seconds, which is 1 minute 59.
    QCOMPARE(frame.lblTlkTimer->text(), QStringLiteral("00:01:59"));
    QVERIFY(!frame.lblTlkTimer->isHidden());
    // Two seconds after the start: the remaining time to the room, once.
    m_room->tmrMicTimer();
    m_room->updateTlkTimerTimer();
    // Two ticks have passed, so 120 - 2 = 118 is reported.
    QCOMPARE(m_room->Lines, QStringList{"1UpdTmr|118|"});
    // The slot was called by hand, so the single-shot timer has not run out by itself. That it is
    // inactive means the code stopped it, and no second report follows for this turn.
    QVERIFY(!m_room->updateTlkTimer->isActive());

    // On to 00:00:00: the microphone goes back.
    for (int second = 3; second < 120; ++second)
        m_room->tmrMicTimer();
    // The loop ran for seconds 3 to 119, which is 117 ticks. With the two before it that makes
    // 119, leaving 120 - 119 = 1 second.
    QCOMPARE(frame.lblTlkTimer->text(), QStringLiteral("00:00:01"));
    // The ticks in between sent nothing; the room still has only the one report.
    QCOMPARE(m_room->Lines.size(), 1);
    m_room->Calls.clear();
    m_room->tmrMicTimer();
    // Tick 120 reaches zero, and the client gives the microphone back by itself with "1Stp|",
    // without waiting for a line from the server.
    QCOMPARE(m_room->Lines, QStringList({"1UpdTmr|118|", "1Stp|"}));
    QCOMPARE(Only(m_room->Calls, {"Stoprec", "Sound"}), QStringList({"Sound|bump", "Stoprec|0"}));
    QVERIFY(!m_room->tmrMic->isActive());
    QVERIFY(frame.lblTlkTimer->isHidden());
    QVERIFY(!frame.micbutton->isChecked());
    // The server's "Stp" that follows changes nothing more.
    m_room->Calls.clear();
    Feed({QStringLiteral("Stp|7|503|NO|NO|")});
    // Capture is already off when the server confirms the stop, so the bump sound and "Stoprec|0"
    // must not come a second time.
    QCOMPARE(Only(m_room->Calls, {"Stoprec", "Sound"}), QStringList());
    QCOMPARE(m_room->Lines.size(), 2);
    QVERIFY(frame.lblTalker->text().isEmpty());
}

void tst_MicQueueRoom::ownTurnReachesTheVoiceThread()
{
    // Set before the line is fed, because the turn starts capture while the line is being handled.
    // This test looks at the voice engine's own status instead of the recorded calls.
    m_room->RealVoice = true;
    Feed({QStringLiteral("Tlk|7|0|YES|Tester|H|")});
    int rate = 0;
    bool active = false;
    // The status is read on the voice thread and written into locals captured by reference. This
    // needs RunOnVoiceThread() to return only after the function has run, since the values are
    // compared right below.
    m_room->Voice().RunOnVoiceThread([&](TVoiceEngine &) {
        rate = m_room->Voice().Status().recRate;
        active = m_room->Voice().Status().recActive;
    });
    // The same rate VoiceRateForQuality() gives for "H", so the quality letter of the "Tlk" line
    // has reached the recorder.
    QCOMPARE(rate, 32000);
    QVERIFY(active);
    QCOMPARE(OutgoingVoiceChannel(Constant::DuplexMic), VoiceChannel::Main);
    Feed({QStringLiteral("Stp|7|503|NO|NO|")});
    m_room->Voice().RunOnVoiceThread([&](TVoiceEngine &) { active = m_room->Voice().Status().recActive; });
    QVERIFY(!active);
}

void tst_MicQueueRoom::unlimitedTurnSendsNoTime()
{
    // A limit of 0 means unlimited talk time: capture runs, but neither the countdown nor the
    // report of the remaining time starts.
    Constant::OwnTalkLimit = 0;
    Feed({QStringLiteral("Tlk|7|0|YES|Tester|M|")});
    QVERIFY(m_room->Recording);
    QVERIFY(!m_room->tmrMic->isActive());
    QVERIFY(!m_room->updateTlkTimer->isActive());
    m_room->updateTlkTimerTimer();
    // A newcomer learns nothing either.
    Feed({QStringLiteral("Join|") + UserLine(QStringLiteral("Nour"), QStringLiteral("10")).section(u'|', 1)});
    // The Join line is the users list line with its first word cut off and replaced, giving
    // "Join|Nour|Guest|10|...".
    QVERIFY(!m_room->updateTlkTimer->isActive());
    // Even the direct call of updateTlkTimerTimer() above sent nothing, so the slot itself refuses
    // when there is no remaining time to tell.
    QCOMPARE(m_room->Lines, QStringList());
    QVERIFY(Frame().lblTlkTimer->isHidden());
}

void tst_MicQueueRoom::talkerLines_data()
{
    // Each row feeds one line into the fresh room and gives the complete outcome: the user's
    // record, the recorded calls in order, and the state of the own microphone.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("record"); // hand,talking,multi,quality of the user, "" when not listed
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("capture");
    QTest::addColumn<QString>("duplexMic");
    QTest::addColumn<QString>("talker"); // lblTalker

    // In "Tlk" field 1 is the id, 2 the hand, 3 the talking flag and 5 the quality. The record
    // therefore goes from "503,NO,NO,M" to "0,YES,NO,L".
    QTest::newRow("Tlk own") << "Tlk|7|0|YES|Tester|L|"
                             << "0,YES,NO,L"
                             << QStringList{"SetPlyQuality|L", "SetRecQuality|L", "Stoprec|1", "Sound|talk",
                                            "StartTalkTimers"}
                             << true << "NO"
                             << "Tester is Talking";
    // Another user's turn changes only what is heard: the playback quality is set, while
    // recording, sound and countdown stay untouched.
    QTest::newRow("Tlk other") << "Tlk|8|0|YES|Sami|H|"
                               << "0,YES,NO,H" << QStringList{"SetPlyQuality|H"} << false << "NO"
                               << "Sami is Talking";
    // An id that is not listed still sets the playback quality, because the voice arrives all the
    // same. There is no record to change and no name to show.
    QTest::newRow("Tlk unknown") << "Tlk|99|0|YES|Ghost|H|"
                                 << "" << QStringList{"SetPlyQuality|H"} << false << "NO"
                                 << "";
    // Without a running capture the own stop makes neither the bump sound nor a "Stoprec|0". "Stp"
    // carries no quality, so the record keeps its "M".
    QTest::newRow("Stp own, not capturing") << "Stp|7|503|NO|NO|"
                                            << "503,NO,NO,M" << QStringList() << false << "NO"
                                            << "";
    QTest::newRow("Stp other") << "Stp|8|503|NO|NO|"
                               << "503,NO,NO,M" << QStringList() << false << "NO"
                               << "";
    QTest::newRow("Stp unknown") << "Stp|99|503|NO|NO|"
                                 << "" << QStringList() << false << "NO"
                                 << "";
    // The flag in field 3 goes to the multi column here, not to the talking one, and playback is
    // set through "SetUPlyQuality", the setting for the second microphone. Field 6 names who gave
    // the microphone and opens the notice. The talker label stays empty because it names the main
    // talker only.
    QTest::newRow("TlkMulti own") << "TlkMulti|7|1|YES|Tester|H|Hala|"
                                  << "1,NO,YES,H"
                                  << QStringList{"AddSystemLine|Hala| Give Duplix Mic To |Tester",
                                                 "SetUPlyQuality|H",
                                                 "SetRecQuality|H",
                                                 "Stoprec|1",
                                                 "Sound|talk",
                                                 "StartTalkTimers"}
                                  << true << "YES"
                                  << "";
    // DuplexMic describes the own microphone, so it stays "NO" when somebody else gets the second
    // one.
    QTest::newRow("TlkMulti other") << "TlkMulti|8|1|YES|Sami|L|Hala|"
                                    << "1,NO,YES,L"
                                    << QStringList{"AddSystemLine|Hala| Give Duplix Mic To |Sami", "SetUPlyQuality|L"}
                                    << false << "NO"
                                    << "";
    // For an unlisted id the notice is left out too, and only the playback quality is set.
    QTest::newRow("TlkMulti unknown") << "TlkMulti|99|1|YES|Ghost|L|Hala|"
                                      << "" << QStringList{"SetUPlyQuality|L"} << false << "NO"
                                      << "";
    // A promotion to the main microphone does not switch capture on: there is no "Stoprec|1", and
    // as nothing was recording before, capture stays off. duplexTurnThenPromoted() covers the case
    // where it is already running.
    QTest::newRow("updateMult own") << "updateMult|7|0|YES|x|M|"
                                    << "0,YES,NO,M"
                                    << QStringList{"SetPlyQuality|M", "SetRecQuality|M", "StartTalkTimers"} << false
                                    << "NO"
                                    << "";
    QTest::newRow("updateMult other") << "updateMult|8|0|YES|x|H|"
                                      << "0,YES,NO,H" << QStringList{"SetPlyQuality|H"} << false << "NO"
                                      << "";
    QTest::newRow("updateMult unknown") << "updateMult|99|0|YES|x|H|"
                                        << "" << QStringList{"SetPlyQuality|H"} << false << "NO"
                                        << "";
    // "updQ" has the quality first and the id second. The two flags after the id choose whose
    // playback changes: the first the main microphone, the second the duplex one. For the own id
    // the recording quality follows as well.
    QTest::newRow("updQ own") << "updQ|H|7|YES|NO|"
                              << "503,NO,NO,H" << QStringList{"SetRecQuality|H", "SetPlyQuality|H"} << false << "NO"
                              << "";
    QTest::newRow("updQ other duplex") << "updQ|L|8|NO|YES|"
                                       << "503,NO,NO,L" << QStringList{"SetUPlyQuality|L"} << false << "NO"
                                       << "";
    // With both flags set, both playback qualities change, main before duplex, even though the
    // user is not listed.
    QTest::newRow("updQ unknown") << "updQ|H|99|YES|YES|"
                                  << "" << QStringList{"SetPlyQuality|H", "SetUPlyQuality|H"} << false << "NO"
                                  << "";
    // An unknown letter is stored in the user's record as it came but is not passed on to
    // playback.
    QTest::newRow("updQ other, bad letter") << "updQ|Z|8|YES|NO|"
                                            << "503,NO,NO,Z" << QStringList() << false << "NO"
                                            << "";
}

void tst_MicQueueRoom::talkerLines()
{
    QFETCH(QString, line);
    QFETCH(QString, record);
    QFETCH(QStringList, calls);
    QFETCH(bool, capture);
    QFETCH(QString, duplexMic);
    QFETCH(QString, talker);
    Feed({line});
    const TServerLine parsed(line);
    // The id is field 1 in these lines except in "updQ", where the quality stands before it.
    const QString id = parsed.Field(parsed.Word() == u"updQ" ? 2 : 1);
    const TUSERDATACLASS *user = m_room->FindUserNode(id);
    // A user who is not listed gives an empty string, which is what the "unknown" rows expect.
    // This also shows that such a line does not create a user.
    QCOMPARE(user ? QStringList({QString::number(user->Fuserhand), user->FuserTalking, user->FUserTalkingMulti,
                                 user->FaudioQuality})
                        .join(u',')
                  : QString(),
             record);
    QCOMPARE(Only(m_room->Calls, {"SetRecQuality", "SetPlyQuality", "SetUPlyQuality", "Stoprec", "Sound",
                                  "StartTalkTimers", "AddSystemLine"}),
             calls);
    QCOMPARE(m_room->Recording, capture);
    QCOMPARE(Constant::DuplexMic.Text(), duplexMic);
    QCOMPARE(m_room->Frame().lblTalker->text(), talker);
    // The datagrams' tag follows the microphone held.
    QCOMPARE(OutgoingVoiceChannel(Constant::DuplexMic),
             duplexMic == u"YES" ? VoiceChannel::Duplex : VoiceChannel::Main);
    // The own turn shows the Talk button down.
    QCOMPARE(m_room->Frame().micbutton->isChecked(), capture);
    // None of these server lines may be answered with a line to the server.
    QCOMPARE(m_room->Lines, QStringList());
}

void tst_MicQueueRoom::duplexTurnThenPromoted()
{
    // The second microphone: capture on, "Audio2", no countdown.
    Feed({QStringLiteral("Tlk|8|0|YES|Sami|M|"), QStringLiteral("TlkMulti|7|1|YES|Tester|M|Hala|")});
    // The own turn on the second microphone records while Sami keeps the main one, and its
    // datagrams carry the duplex channel.
    QVERIFY(m_room->Recording);
    QCOMPARE(OutgoingVoiceChannel(Constant::DuplexMic), VoiceChannel::Duplex);
    QVERIFY(!m_room->tmrMic->isActive());
    // A newcomer is not told a remaining time.
    m_room->StartUpdateTlkTimer();
    QVERIFY(!m_room->updateTlkTimer->isActive());
    // The main talker stops; the duplex talker becomes the main one without
    // a capture restart.
    m_room->Calls.clear();
    Feed({QStringLiteral("Stp|8|503|NO|NO|"), QStringLiteral("updateMult|7|0|YES|x|M|")});
    // No "Stoprec" of either kind appears, so recording runs through the change without a gap;
    // only the countdown is new.
    QCOMPARE(Only(m_room->Calls, {"Stoprec", "StartTalkTimers"}), QStringList{"StartTalkTimers"});
    QVERIFY(m_room->Recording);
    // The channel has to change together with the role, or the promoted talker's voice would still
    // go out tagged as duplex.
    QCOMPARE(OutgoingVoiceChannel(Constant::DuplexMic), VoiceChannel::Main);
    QVERIFY(m_room->tmrMic->isActive());
    m_room->tmrMicTimer();
    // The limit counts from the promotion: the first tick after it shows 119 of the 120 seconds.
    QCOMPARE(Frame().lblTlkTimer->text(), QStringLiteral("00:01:59"));
}

void tst_MicQueueRoom::reconnectEndsTheDuplexTurn()
{
    Feed({QStringLiteral("TlkMulti|7|1|YES|Tester|M|Hala|")});
    QCOMPARE(OutgoingVoiceChannel(Constant::DuplexMic), VoiceChannel::Duplex);
    // A new connect releases the microphone; the next own turn is a main
    // one with its countdown.
    m_room->ReleaseMic();
    QVERIFY(!m_room->Recording);
    Feed({QStringLiteral("Tlk|7|0|YES|Tester|M|")});
    // A duplex mark that outlived the release would send this main turn on the wrong channel and
    // hold back its countdown.
    QCOMPARE(OutgoingVoiceChannel(Constant::DuplexMic), VoiceChannel::Main);
    QVERIFY(m_room->tmrMic->isActive());
}

void tst_MicQueueRoom::stopOfAnotherUserDuringTheOwnTurn()
{
    Feed({QStringLiteral("Tlk|7|0|YES|Tester|M|")});
    m_room->tmrMicTimer();
    QVERIFY(!Frame().lblTlkTimer->isHidden());
    // A duplex talker who stops was not the main talker: the own label stays.
    Feed({QStringLiteral("TlkMulti|8|1|YES|Sami|M|Hala|"), QStringLiteral("Stp|8|503|NO|NO|")});
    // The stop carries id 8 while the main talker is 7, so the label, the time and the capture of
    // the own turn are left alone.
    QVERIFY(!Frame().lblTlkTimer->isHidden());
    QCOMPARE(Frame().lblTalker->text(), QStringLiteral("Tester is Talking"));
    QVERIFY(m_room->Recording);
    QVERIFY(m_room->tmrMic->isActive());
}

void tst_MicQueueRoom::stopOfAQueuedUserKeepsTheTalker()
{
    Feed({QStringLiteral("Tlk|8|0|YES|Sami|M|"), QStringLiteral("UpdTmr|90|")});
    // "UpdTmr" starts the countdown for somebody else's turn, which runs on tmrTalker and not on
    // tmrMic.
    QVERIFY(m_room->tmrTalker->isActive());
    Feed({QStringLiteral("Stp|9|503|NO|NO|")});
    // Hala (9) was not talking. Her "Stp" only concerns her own entry, so Sami's name and
    // countdown stay.
    QCOMPARE(Frame().lblTalker->text(), QStringLiteral("Sami is Talking"));
    QVERIFY(m_room->tmrTalker->isActive());
    Feed({QStringLiteral("Stp|8|503|NO|NO|")});
    // Only the stop with the main talker's id clears the name, stops the countdown and hides the
    // time label.
    QVERIFY(Frame().lblTalker->text().isEmpty());
    QVERIFY(!m_room->tmrTalker->isActive());
    QVERIFY(Frame().lblTlkTimer->isHidden());
}

void tst_MicQueueRoom::talkButton_data()
{
    // "down" is the button's position before the click and "capturing" tells whether an own turn
    // is running. Down without capture means waiting in the queue.
    QTest::addColumn<QString>("micBlocked");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("capturing");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("downAfter");
    QTest::addColumn<bool>("captureAfter");
    // Asking for the microphone leaves the button up. It goes down when the server answers, as the
    // "Tlk own" and "TakeMic own" rows show.
    QTest::newRow("free, up") << "NO" << false << false << QStringList{"1Tlk|"} << true << false << false;
    QTest::newRow("free, queued") << "NO" << true << false << QStringList{"1Stp|"} << true << false << false;
    // Capture ends with the click itself and does not wait for the server's "Stp".
    QTest::newRow("free, talking") << "NO" << true << true << QStringList{"1Stp|"} << true << false << false;
    // While blocked, a click sends nothing, disables the button and leaves its position as it was.
    QTest::newRow("blocked, up") << "YES" << false << false << QStringList() << false << false << false;
    QTest::newRow("blocked, queued") << "YES" << true << false << QStringList() << false << true << false;
    // A running capture ends here too, although no "1Stp|" goes out.
    QTest::newRow("blocked, talking") << "YES" << true << true << QStringList() << false << true << false;
}

void tst_MicQueueRoom::talkButton()
{
    QFETCH(QString, micBlocked);
    QFETCH(bool, down);
    QFETCH(bool, capturing);
    QFETCH(QStringList, lines);
    QFETCH(bool, enabled);
    QFETCH(bool, downAfter);
    QFETCH(bool, captureAfter);
    // Capture is started through a real own turn, which also puts the button down and starts the
    // countdown. The button's position is therefore set after it.
    if (capturing)
        Feed({QStringLiteral("Tlk|7|0|YES|Tester|M|")});
    TGlassButton *mic = Frame().micbutton;
    mic->setChecked(down);
    // Only the value changes here; the button is still enabled. It has to be, because click() does
    // nothing on a disabled button and the handler would not run.
    Constant::MicBlocked = micBlocked;
    m_room->Lines.clear();
    // A real click: the button does not toggle by itself.
    mic->click();
    QCOMPARE(m_room->Lines, lines);
    QCOMPARE(mic->isEnabled(), enabled);
    QCOMPARE(mic->isChecked(), downAfter);
    QCOMPARE(m_room->Recording, captureAfter);
    // Holds for every row: after the click no own countdown is left, whether the turn ended or
    // there was none.
    QVERIFY(!m_room->tmrMic->isActive());
    QVERIFY(Frame().lblTlkTimer->isHidden());
}

void tst_MicQueueRoom::restoreMicButton()
{
    TGlassButton *mic = Frame().micbutton;
    // ApplyMicBlock() and RestoreMicButton() each read MicBlocked and act in one case only: the
    // first disables the button on "YES", the second brings it back on "NO".
    Constant::MicBlocked = QStringLiteral("YES");
    m_room->ApplyMicBlock();
    QVERIFY(!mic->isEnabled());
    // Still blocked: nothing.
    m_room->RestoreMicButton();
    QVERIFY(!mic->isEnabled());
    Constant::MicBlocked = QStringLiteral("NO");
    // Blocks only while blocked.
    mic->setEnabled(true);
    m_room->ApplyMicBlock();
    QVERIFY(mic->isEnabled());
    mic->setEnabled(false);
    mic->setChecked(true);
    m_room->RestoreMicButton();
    QVERIFY(mic->isEnabled());
    // Restoring also raises the button, so a position left from before the block does not pass for
    // a place in the queue.
    QVERIFY(!mic->isChecked());
}

void tst_MicQueueRoom::notices_data()
{
    // Language "0" gives the English notices and "1" the Arabic ones. The button columns show
    // which lines move the own Talk button and which leave it.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("downBefore");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("downAfter");
    // The own id puts the button down, as Tester now holds a place.
    QTest::newRow("TakeMic own, English")
        << "0"
        << "TakeMic|7|Tester|x|" << false << "AddSystemLine|Tester| Take The Mic |" << true;
    QTest::newRow("TakeMic own, Arabic") << "1"
                                         << "TakeMic|7|Tester|x|" << false
                                         << QString::fromUtf16(u"AddSystemLine|Tester| أخذ المايك |") << true;
    // The line carries id 8, not the own one, so the button goes up: the own turn is among those
    // removed.
    QTest::newRow("LowerAllButSelected other")
        << "0"
        << "LowerAllButSelected|8|Hala|Sami|" << true << "AddSystemLine|Hala| Remove Turn From ALL But |Sami" << false;
    QTest::newRow("LowerHandALLBUTME own")
        << "0"
        << "LowerHandALLBUTME|7|Tester|" << false << "AddSystemLine|Tester| Remove Turn From ALL |" << true;
    QTest::newRow("FreeMic own, Arabic") << "1"
                                         << "FreeMic|Tester|7|Hala|" << true
                                         << QString::fromUtf16(u"AddSystemLine|Hala| قام بسحب المايك من |Tester")
                                         << false;
    // It is Sami's hand that is lowered, so the own button stays down.
    QTest::newRow("LowerHand other") << "0"
                                     << "LowerHand|Sami|8|Hala|" << true << "AddSystemLine|Hala| Remove Turn From |Sami"
                                     << true;
    // Naming Tester as the receiver gives the notice only; the button does not move.
    QTest::newRow("GiveMicTurn") << "0"
                                 << "GiveMicTurn|x|Hala|Tester|" << false << "AddSystemLine|Hala| Give Mic To |Tester"
                                 << false;
    QTest::newRow("renewmic RenewTime") << "0"
                                        << "renewmic|x|Hala|Sami|RenewTime|" << true
                                        << "AddSystemLine|Hala| Renewed Mic Time To |Sami" << true;
    // A kind the room does not know gives no notice at all, hence the empty expected text.
    QTest::newRow("renewmic, unknown kind") << "0"
                                            << "renewmic|x|Hala|Sami|Forever|" << false << "" << false;
}

void tst_MicQueueRoom::notices()
{
    QFETCH(QString, language);
    QFETCH(QString, line);
    QFETCH(bool, downBefore);
    QFETCH(QString, notice);
    QFETCH(bool, downAfter);
    // Set before the line is fed, because the notice text is chosen while the line is handled.
    Constant::UiLanguage = language;
    Frame().micbutton->setChecked(downBefore);
    Feed({line});
    QCOMPARE(Only(m_room->Calls, {"AddSystemLine"}), notice.isEmpty() ? QStringList() : QStringList{notice});
    QCOMPARE(Frame().micbutton->isChecked(), downAfter);
    // None of them touches capture or the own countdown.
    QCOMPARE(Only(m_room->Calls, {"Stoprec", "StartTalkTimers"}), QStringList());
    QCOMPARE(m_room->Lines, QStringList());
}

void tst_MicQueueRoom::otherTalkersCountdown_data()
{
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<bool>("ownTurn");
    QTest::addColumn<bool>("starts");
    QTest::newRow("3 seconds") << "3" << false << true;
    QTest::newRow("0 starts nothing") << "0" << false << false;
    // Text that is no number converts to 0 and so behaves like the row above.
    QTest::newRow("no number starts nothing") << "x" << false << false;
    // The own countdown and the other talker's share one label, so during the own turn the value
    // is kept without starting tmrTalker.
    QTest::newRow("during the own turn: stored only") << "3" << true << false;
}

void tst_MicQueueRoom::otherTalkersCountdown()
{
    QFETCH(QString, seconds);
    QFETCH(bool, ownTurn);
    QFETCH(bool, starts);
    if (ownTurn)
        Feed({QStringLiteral("Tlk|7|0|YES|Tester|M|")});
    // A leftover from an earlier talker. If it were not set back to 0, a new limit of 3 would
    // already be used up at the start.
    Constant::TalkerElapsed = 7;
    Feed({QStringLiteral("UpdTmr|%1|").arg(seconds)});
    QCOMPARE(Constant::TalkerLimit, seconds.toInt());
    QCOMPARE(m_room->tmrTalker->isActive(), starts);
    if (!starts)
        return;
    QCOMPARE(Constant::TalkerElapsed, 0);
    QLabel *label = Frame().lblTlkTimer;
    QStringList shown;
    // The loop ends because the slot stops its timer at zero. With a limit of 3 the ticks leave 2,
    // 1 and 0 seconds, and at 0 the label is hidden instead of showing "00:00:00".
    while (m_room->tmrTalker->isActive()) {
        m_room->tmrTalkerTimer();
        shown << (label->isHidden() ? QStringLiteral("hidden") : label->text());
    }
    QCOMPARE(shown, QStringList({"00:00:02", "00:00:01", "hidden"}));
    QCOMPARE(Constant::TalkerRemaining, 0);
}

void tst_MicQueueRoom::renewedAndUnlimitedOwnTime()
{
    Feed({QStringLiteral("Tlk|7|0|YES|Tester|M|")});
    for (int i = 0; i < 50; ++i)
        m_room->tmrMicTimer();
    // 120 - 50 = 70 seconds, which is 1 minute 10.
    QCOMPARE(Frame().lblTlkTimer->text(), QStringLiteral("00:01:10"));
    // "RenewTime": the full limit of the own level (Admin: 300) again.
    Feed({QStringLiteral("RenewTime|")});
    // The renewal replaces the shortened 120 and starts over: the next tick shows 300 - 1 = 299
    // seconds, "00:04:59", and the 50 used seconds no longer count.
    QCOMPARE(Constant::OwnTalkLimit, 300);
    m_room->tmrMicTimer();
    QCOMPARE(Frame().lblTlkTimer->text(), QStringLiteral("00:04:59"));
    // "unlimitedTime": no countdown; in English the label's text changes
    // and it stays hidden, in Arabic it shows.
    Feed({QStringLiteral("unlimitedTime|")});
    // Unlimited time is stored as a limit of 0, the same value unlimitedTurnSendsNoTime() starts
    // from.
    QCOMPARE(Constant::OwnTalkLimit, 0);
    QVERIFY(!m_room->tmrMic->isActive());
    QVERIFY(Frame().lblTlkTimer->isHidden());
    Feed({QStringLiteral("renewmic|x|Hala|Tester|unlimitedTime|")});
    QCOMPARE(Frame().lblTlkTimer->text(), QStringLiteral("Unlimited Time"));
    QVERIFY(Frame().lblTlkTimer->isHidden());
    Constant::UiLanguage = QStringLiteral("1");
    Feed({QStringLiteral("renewmic|x|Hala|Tester|unlimitedTime|")});
    QCOMPARE(Frame().lblTlkTimer->text(), QString::fromUtf16(u"وقت مفتوح"));
    QVERIFY(!Frame().lblTlkTimer->isHidden());
    // Changing the time limit in either direction does not interrupt the recording.
    QVERIFY(m_room->Recording);
}

void tst_MicQueueRoom::newcomerLearnsTheRemainingTime_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("lines");
    // This row goes through two turns of three ticks each. The second "Tlk" starts the countdown
    // anew, so 120 - 3 = 117 is reported and not 120 - 6 = 114.
    QTest::newRow("own main turn") << "Tlk|7|0|YES|Tester|M|" << QStringList{"1UpdTmr|117|"};
    // The first turn has left a remaining time behind, which must not be told to the newcomer
    // during a duplex turn.
    QTest::newRow("duplex microphone") << "TlkMulti|7|1|YES|Tester|M|Hala|" << QStringList();
    QTest::newRow("after the own turn") << "Stp|7|503|NO|NO|" << QStringList();
}

void tst_MicQueueRoom::newcomerLearnsTheRemainingTime()
{
    QFETCH(QString, before);
    QFETCH(QStringList, lines);
    // A turn that left a remaining time behind, then the case.
    Feed({QStringLiteral("Tlk|7|0|YES|Tester|M|")});
    for (int i = 0; i < 3; ++i)
        m_room->tmrMicTimer();
    m_room->updateTlkTimerTimer();
    // The other rows end the first turn properly before their own line comes.
    if (before != u"Tlk|7|0|YES|Tester|M|")
        Feed({QStringLiteral("Stp|7|503|NO|NO|")});
    Feed({before});
    if (before == u"Tlk|7|0|YES|Tester|M|") {
        for (int i = 0; i < 3; ++i)
            m_room->tmrMicTimer();
    }
    if (before == u"TlkMulti|7|1|YES|Tester|M|Hala|")
        QVERIFY(m_room->Recording);
    // Removes the report the first turn sent, so that only lines caused by the Join are compared.
    m_room->Lines.clear();
    // A "Tlk" starts this timer as well. Once it is stopped here, finding it active after the Join
    // means the Join started it.
    m_room->updateTlkTimer->stop();
    Feed({QStringLiteral("Join|") + UserLine(QStringLiteral("Nour"), QStringLiteral("10")).section(u'|', 1)});
    // Stands in for the two-second wait. If the Join did not start the timer, the slot is not
    // called and no line is expected.
    if (m_room->updateTlkTimer->isActive())
        m_room->updateTlkTimerTimer();
    QCOMPARE(m_room->Lines, lines);
}

void tst_MicQueueRoom::housekeepingTick()
{
    TVistaProBar *meter = Frame().Talkprog;
    // The blink phase flips every fifth tick at 120 ms.
    QStringList phases;
    for (int i = 0; i < 10; ++i) {
        m_room->TimervalTimer();
        phases << QString::number(Constant::BlinkPhase);
    }
    // Ticks 1 to 4 still read 0, the fifth flips to 1, and the tenth flips back. Five ticks of 120
    // ms make a phase of 600 ms.
    QCOMPARE(phases.join(QString()), QStringLiteral("0000111110"));
    QVERIFY(meter->isHidden());
    // The level meter shows while capture runs, not during a private call.
    Feed({QStringLiteral("Tlk|7|0|YES|Tester|M|")});
    m_room->TimervalTimer();
    QVERIFY(!meter->isHidden());
    Constant::InPrivateCall = QStringLiteral("YES");
    // A value other than 0, so that the check below proves the tick cleared the meter as well as
    // hiding it.
    meter->setValue(40);
    m_room->TimervalTimer();
    QVERIFY(meter->isHidden());
    QCOMPARE(meter->value(), 0);
}

void tst_MicQueueRoom::ignoredTalkerPerMicrophone_data()
{
    // "main" and "duplex" are the expected flags of the two microphones: 1 when the user talking
    // on it is on the ignore list, otherwise 0.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("ignored");
    QTest::addColumn<QString>("inCall");
    QTest::addColumn<int>("main");
    QTest::addColumn<int>("duplex");
    QTest::newRow("main talker ignored") << QStringList{"Tlk|8|0|YES|Sami|M|"} << QStringList{"Sami"} << "" << 1 << 0;
    // Hala holds the main microphone and Sami the second one. Ignoring Sami sets only the duplex
    // flag, so Hala is still heard.
    QTest::newRow("duplex talker ignored")
        << QStringList{"Tlk|9|0|YES|Hala|M|", "TlkMulti|8|1|YES|Sami|M|Hala|"} << QStringList{"Sami"} << "" << 0 << 1;
    QTest::newRow("talker not ignored") << QStringList{"Tlk|9|0|YES|Hala|M|"} << QStringList{"Sami"} << "" << 0 << 0;
    // The flag belongs to the current talker and is gone once he stops, although he is still on
    // the list.
    QTest::newRow("talker stopped") << QStringList{"Tlk|8|0|YES|Sami|M|", "Stp|8|503|NO|NO|"} << QStringList{"Sami"}
                                    << "" << 0 << 0;
    // During a private call both flags stay 0, even with the ignored user talking.
    QTest::newRow("private call") << QStringList{"Tlk|8|0|YES|Sami|M|"} << QStringList{"Sami"} << "YES" << 0 << 0;
    QTest::newRow("empty ignore list") << QStringList{"Tlk|8|0|YES|Sami|M|"} << QStringList() << "" << 0 << 0;
}

void tst_MicQueueRoom::ignoredTalkerPerMicrophone()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, ignored);
    QFETCH(QString, inCall);
    QFETCH(int, main);
    QFETCH(int, duplex);
    *Constant::IgnoreList = ignored;
    Constant::InPrivateCall = inCall;
    // Both flags start at 1, so an expected 0 shows that the code wrote it and did not merely
    // leave it.
    Constant::TalkerIgnored = 1;
    Constant::TalkerIgnoredMulti = 1;
    Feed(lines);
    // At once with the line, and on the tick.
    QCOMPARE(int(Constant::TalkerIgnored), main);
    QCOMPARE(int(Constant::TalkerIgnoredMulti), duplex);
    // The tick works the flags out again and must come to the same result as the line did.
    m_room->TimervalTimer();
    QCOMPARE(int(Constant::TalkerIgnored), main);
    QCOMPARE(int(Constant::TalkerIgnoredMulti), duplex);
}

void tst_MicQueueRoom::moderatorCommands_data()
{
    // Each row pairs a menu item's name with the line it sends; the 8 in the line is the id of the
    // focused user, Sami.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("line");
    QTest::newRow("F1 Free Mic") << "F1"
                                 << "1MicControl|8|FreeMic|";
    QTest::newRow("t1 Take Mic") << "t1"
                                 << "1MicControl|8|TakeMic|";
    QTest::newRow("N6 Renew MicTime") << "N6"
                                      << "1MicControl|8|RenewTime|";
    QTest::newRow("u1 Unlimited MicTime") << "u1"
                                          << "1MicControl|8|unlimitedTime|";
    QTest::newRow("R2 Lower Hand") << "R2"
                                   << "1LowTurn|8|LowerHand|";
    QTest::newRow("R3 Lower All But Me") << "R3"
                                         << "1LowTurn|8|LowerAllButMe|";
    QTest::newRow("R4 Lower All But Selected") << "R4"
                                               << "1LowTurn|8|LowerAllButSel|";
    QTest::newRow("L3 Give Mic") << "L3"
                                 << "1LowTurn|8|GiveMicTurn|";
    // The duplex command has no action field after the id, unlike the MicControl and LowTurn
    // lines.
    QTest::newRow("M2 Duplex Mic") << "M2"
                                   << "1Duplex|8|";
}

void tst_MicQueueRoom::moderatorCommands()
{
    QFETCH(QString, item);
    QFETCH(QString, line);
    QAction *action = m_room->Menus().Item(item);
    // Catches a name the menus do not know before the pointer is used.
    QVERIFY(action);
    // Nothing without a focused user.
    action->trigger();
    QCOMPARE(m_room->Lines, QStringList());
    m_room->Users().SetFocusedUser(m_room->FindUserNode(QStringLiteral("8")));
    action->trigger();
    // The complete list is compared, so it also shows that the first trigger, without a focused
    // user, left nothing behind to be sent later.
    QCOMPARE(m_room->Lines, QStringList{line});
}

// Provides main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_MicQueueRoom)
#include "tst_micqueueroom.moc"
