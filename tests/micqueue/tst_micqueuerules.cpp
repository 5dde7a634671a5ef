// The microphone queue's rules without a window: what each talker line
// does, the notices in both languages with the Talk button's state, the Talk
// button, the countdowns, the ignored talker of each microphone and the
// blink phase.
#include "room/window/micqueue/MicQueueRules.h"

#include <QtTest>

// Feeds literal server lines and plain values to the rule functions and compares what they return
// with tables of expected results. A talker line is looked up by Word and split by TServerLine;
// Record and Rates then flatten the returned effect into comma-joined text, so a table row can
// state it in one cell. Where a test has a _data function, that function fills the rows and Qt
// Test runs the test once for each of them. The own user has the id "7" wherever an own id is
// passed. Column types Qt does not know, such as OwnMicStep and MicButtonChange, must be declared
// as metatypes before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(ServerWord)
Q_DECLARE_METATYPE(OwnMicStep)
Q_DECLARE_METATYPE(MicButtonChange)

namespace {

// Takes the text before the first '|' as the word: in "Tlk|7|0|" the bar is at index 3, so "Tlk"
// is looked up. The line must contain a bar, because its index is the length taken.
ServerWord Word(const QString &line)
{
    ServerWord word{};
    // The lookup stays outside Q_ASSERT, which does not evaluate its expression in builds with
    // QT_NO_DEBUG; inside it, word would keep its zero value there.
    const bool known = FindServerWord(QStringView(line).left(line.indexOf(u'|')), &word);
    Q_ASSERT(known);
    return word;
}

// Keeps "not set" apart from "set to empty": an unset value gives "-", an empty string gives
// nothing. The expected texts rely on this difference.
QString Opt(const std::optional<QString> &value) { return value ? *value : QStringLiteral("-"); }
QString Opt(const std::optional<int> &value) { return value ? QString::number(*value) : QStringLiteral("-"); }

// The record part of an effect: hand, talking, multi, quality, talker label
// name; "-" for a field left alone.
QString Record(const TTalkerLineEffect &e)
{
    // The order here is the order of the "record" column. The user id is a plain string, so it
    // never shows as "-" for being unset.
    return QStringList{e.userId, Opt(e.hand), Opt(e.talking), Opt(e.talkingMulti), Opt(e.quality), Opt(e.talkerName)}
        .join(u',');
}

// These are plain strings, so a rate that is not set leaves nothing between its commas, and ",,"
// means that no rate was given.
QString Rates(const TTalkerLineEffect &e) { return QStringList{e.plyQuality, e.uplyQuality, e.recQuality}.join(u','); }

} // namespace

class tst_MicQueueRules : public QObject
{
    Q_OBJECT
private slots:
    void talkerLines_data();
    void talkerLines();
    void stopClearsOnlyTheMainTalker_data();
    void stopClearsOnlyTheMainTalker();
    void duplexNotice();
    void notices_data();
    void notices();
    void talkButton_data();
    void talkButton();
    void countdown_data();
    void countdown();
    void ownCountdownRuns_data();
    void ownCountdownRuns();
    void ignoredTalkers_data();
    void ignoredTalkers();
    void blinkPhase_data();
    void blinkPhase();
};

// The rates column shows how a quality letter spreads: the main microphone's letter goes to ply,
// the duplex one's to uply, and the own user's letter goes to rec as well. So an own TlkMulti with
// M gives ",M,M", while another user's Tlk with L gives "L,,".
void tst_MicQueueRules::talkerLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("record"); // id, hand, talking, multi, quality, label name
    QTest::addColumn<QString>("rates");  // ply, uply, rec
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("duplexMic"); // -1 unchanged, 0 NO, 1 YES
    QTest::addColumn<OwnMicStep>("step");

    // The own id is "7"; "8" is another user.
    QTest::newRow("Tlk own H") << "Tlk|7|0|YES|Tester|H|"
                               << "7,0,YES,-,H,Tester"
                               << "H,,H" << true << -1 << OwnMicStep::StartTalking;
    QTest::newRow("Tlk other L") << "Tlk|8|0|YES|Sami|L|"
                                 << "8,0,YES,-,L,Sami"
                                 << "L,," << false << -1 << OwnMicStep::None;
    // A letter outside the known ones is still shown in the record but gives no rate, and it does
    // not keep the own user from starting to talk.
    QTest::newRow("Tlk own, quality X") << "Tlk|7|0|YES|Tester|X|"
                                        << "7,0,YES,-,X,Tester"
                                        << ",," << true << -1 << OwnMicStep::StartTalking;
    // A hand that is not a number must stay unset; turned into 0 it would look the same as the
    // hand of the first rows.
    QTest::newRow("Tlk, hand no number") << "Tlk|8|x|YES|Sami|M|"
                                         << "8,-,YES,-,M,Sami"
                                         << "M,," << false << -1 << OwnMicStep::None;
    // Missing fields arrive as empty strings, not as unset values: talking, quality and name are
    // set to "", and only the hand, which needs a number, is left alone.
    QTest::newRow("Tlk, short line") << "Tlk|8|"
                                     << "8,-,,-,,"
                                     << ",," << false << -1 << OwnMicStep::None;
    // The own stop also sets the duplex flag to NO and asks for a release. The same line for
    // another user, in the next row, changes neither.
    QTest::newRow("Stp own") << "Stp|7|503|NO|NO|"
                             << "7,503,NO,NO,-,-"
                             << ",," << true << 0 << OwnMicStep::Release;
    QTest::newRow("Stp other") << "Stp|8|503|NO|NO|"
                               << "8,503,NO,NO,-,-"
                               << ",," << false << -1 << OwnMicStep::None;
    // The duplex start sets the multi field and leaves talking and the label name alone, so it
    // does not overwrite what is shown for the main talker.
    QTest::newRow("TlkMulti own M") << "TlkMulti|7|1|YES|Tester|M|Hala|"
                                    << "7,1,-,YES,M,-"
                                    << ",M,M" << true << 1 << OwnMicStep::StartTalking;
    QTest::newRow("TlkMulti other H") << "TlkMulti|8|1|YES|Sami|H|Hala|"
                                      << "8,1,-,YES,H,-"
                                      << ",H," << false << -1 << OwnMicStep::None;
    // Here the user ends up on the main microphone: talking becomes YES, multi becomes NO and the
    // letter counts as a main rate. The own user gets StartTalkTimers, not StartTalking.
    QTest::newRow("updateMult own L") << "updateMult|7|0|YES|x|L|"
                                      << "7,0,YES,NO,L,-"
                                      << "L,,L" << true << 0 << OwnMicStep::StartTalkTimers;
    QTest::newRow("updateMult other H") << "updateMult|8|0|YES|x|H|"
                                        << "8,0,YES,NO,H,-"
                                        << "H,," << false << -1 << OwnMicStep::None;
    // This word carries the letter first and the id second, unlike the other talker lines. The two
    // flags after them choose the rate: the first ply, the second uply, and both when both are
    // YES.
    QTest::newRow("updQ own, main") << "updQ|H|7|YES|NO|"
                                    << "7,-,-,-,H,-"
                                    << "H,,H" << true << -1 << OwnMicStep::None;
    QTest::newRow("updQ other, duplex") << "updQ|L|8|NO|YES|"
                                        << "8,-,-,-,L,-"
                                        << ",L," << false << -1 << OwnMicStep::None;
    QTest::newRow("updQ other, both") << "updQ|M|8|YES|YES|"
                                      << "8,-,-,-,M,-"
                                      << "M,M," << false << -1 << OwnMicStep::None;
    // An unknown letter leaves own false although the id is the own one, so this differs from the
    // Tlk row with quality X, where own stays true.
    QTest::newRow("updQ own, bad letter") << "updQ|Q|7|YES|NO|"
                                          << "7,-,-,-,Q,-"
                                          << ",," << false << -1 << OwnMicStep::None;
    QTest::newRow("updQ letter case") << "updQ|h|8|YES|NO|"
                                      << "8,-,-,-,h,-"
                                      << ",," << false << -1 << OwnMicStep::None;
}

// Besides the columns, each row checks that TalkerLineUserId finds the same id as the full effect,
// so the two must read the id from the same field of each word.
void tst_MicQueueRules::talkerLines()
{
    QFETCH(QString, line);
    QFETCH(QString, record);
    QFETCH(QString, rates);
    QFETCH(bool, own);
    QFETCH(int, duplexMic);
    QFETCH(OwnMicStep, step);
    const TServerLine parsed(line);
    const ServerWord word = Word(line);
    const TTalkerLineEffect e = TalkerLineEffect(word, parsed, QStringLiteral("7"), false);
    QCOMPARE(TalkerLineUserId(word, parsed), e.userId);
    QCOMPARE(Record(e), record);
    QCOMPARE(Rates(e), rates);
    QCOMPARE(e.own, own);
    // Folds the three states into one int for the table: unset gives -1, false 0 and true 1.
    QCOMPARE(e.duplexMic ? int(*e.duplexMic) : -1, duplexMic);
    QCOMPARE(e.step, step);
    // The effect was asked for with false as its last argument, meaning that the user is not the
    // listed main talker, so not even the Stp rows may clear the talker.
    QVERIFY(!e.clearTalker);
    // Only the duplex start carries the notice: moderator, then the talker.
    QCOMPARE(Opt(e.noticeActor) + u'>' + e.noticeTarget,
             word == ServerWord::TlkMulti ? parsed.Field(6) + u'>' + parsed.Field(4) : QStringLiteral("->"));
}

// Clearing needs both a Stp line and a user who is the listed main talker. The second row lacks
// the talker and the last one lacks the word; the third shows that the own user is treated like
// others.
void tst_MicQueueRules::stopClearsOnlyTheMainTalker_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("listedMainTalker");
    QTest::addColumn<bool>("clears");
    QTest::newRow("main talker stops") << "Stp|8|503|NO|NO|" << true << true;
    QTest::newRow("someone leaves the queue") << "Stp|9|503|NO|NO|" << false << false;
    QTest::newRow("own main turn ends") << "Stp|7|503|NO|NO|" << true << true;
    QTest::newRow("Tlk never clears") << "Tlk|8|0|YES|Sami|M|" << true << false;
}

void tst_MicQueueRules::stopClearsOnlyTheMainTalker()
{
    QFETCH(QString, line);
    QFETCH(bool, listedMainTalker);
    QFETCH(bool, clears);
    QCOMPARE(TalkerLineEffect(Word(line), TServerLine(line), QStringLiteral("7"), listedMainTalker).clearTalker,
             clears);
}

// The comparison is exact, so the spaces at both ends of each text belong to the rule.
void tst_MicQueueRules::duplexNotice()
{
    QCOMPARE(DuplexNoticeText(true), QStringLiteral(" Give Duplix Mic To "));
    QCOMPARE(DuplexNoticeText(false), QString::fromUtf16(u" قام باعطاء تحدث مشترك لـ "));
}

void tst_MicQueueRules::notices_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("notice"); // actor|text|target
    QTest::addColumn<MicButtonChange>("button");
    QTest::addColumn<QString>("timerLabel"); // "-" untouched
    QTest::addColumn<bool>("showTimerLabel");

    const auto U = MicButtonChange::Unchanged;
    const auto D = MicButtonChange::Down;
    const auto P = MicButtonChange::Up;
    // Each entry holds what both languages share, so the button change is checked to be the same
    // in English and Arabic. The position of the id differs by word: FreeMic and LowerHand have
    // the target's name first, then the id, then the actor, while TakeMic and GiveMicTurn have the
    // id first. Where all but one lose their turn, the button goes Down for the one who keeps it
    // and Up for anyone else.
    const struct {
        const char *name, *line;
        const char16_t *english, *arabic;
        const char *actor, *target;
        MicButtonChange button;
    } rows[] = {
        {"renewmic RenewTime", "renewmic|x|Hala|Sami|RenewTime|", u" Renewed Mic Time To ", u" قام بتجديد الوقت لـ ",
         "Hala", "Sami", U},
        {"TakeMic own", "TakeMic|7|Tester|x|", u" Take The Mic ", u" أخذ المايك ", "Tester", "", D},
        {"TakeMic other", "TakeMic|8|Sami|x|", u" Take The Mic ", u" أخذ المايك ", "Sami", "", U},
        {"GiveMicTurn", "GiveMicTurn|7|Hala|Tester|", u" Give Mic To ", u" أعطي المايك لـ ", "Hala", "Tester", U},
        {"LowerAllButSelected own", "LowerAllButSelected|7|Hala|Tester|", u" Remove Turn From ALL But ",
         u" قام بسحب المايك من الكل الا  ", "Hala", "Tester", D},
        {"LowerAllButSelected other", "LowerAllButSelected|8|Hala|Sami|", u" Remove Turn From ALL But ",
         u" قام بسحب المايك من الكل الا  ", "Hala", "Sami", P},
        {"LowerHandALLBUTME own", "LowerHandALLBUTME|7|Tester|", u" Remove Turn From ALL ",
         u" قام بسحب المايك من الكل ", "Tester", "", D},
        {"LowerHandALLBUTME other", "LowerHandALLBUTME|8|Hala|", u" Remove Turn From ALL ",
         u" قام بسحب المايك من الكل ", "Hala", "", P},
        {"FreeMic own", "FreeMic|Tester|7|Hala|", u" FreeMic From ", u" قام بسحب المايك من ", "Hala", "Tester", P},
        {"FreeMic other", "FreeMic|Sami|8|Hala|", u" FreeMic From ", u" قام بسحب المايك من ", "Hala", "Sami", U},
        {"LowerHand own", "LowerHand|Tester|7|Hala|", u" Remove Turn From ", u" قام بسحب المايك من ", "Hala", "Tester",
         P},
        {"LowerHand other", "LowerHand|Sami|8|Hala|", u" Remove Turn From ", u" قام بسحب المايك من ", "Hala", "Sami",
         U},
    };
    for (const auto &row : rows) {
        for (const bool english : {true, false}) {
            const QString text = QString::fromUtf16(english ? row.english : row.arabic);
            // addRow formats the row name, giving for example "TakeMic own, English". An empty
            // target still leaves its bar, so that notice reads "Tester| Take The Mic |".
            QTest::addRow("%s, %s", row.name, english ? "English" : "Arabic")
                << QString::fromLatin1(row.line) << english
                << QStringList{QString::fromLatin1(row.actor), text, QString::fromLatin1(row.target)}.join(u'|')
                << row.button << "-" << false;
        }
    }
    // Unlimited time also takes over the timer label: its text in both
    // languages, shown only in Arabic.
    QTest::newRow("renewmic unlimitedTime, English")
        << "renewmic|x|Hala|Sami|unlimitedTime|" << true << "Hala| Give unlimited Mic Time To |Sami" << U
        << "Unlimited Time" << false;
    QTest::newRow("renewmic unlimitedTime, Arabic")
        << "renewmic|x|Hala|Sami|unlimitedTime|" << false << QString::fromUtf16(u"Hala| قام بأعطاء وقت مفتوح لـ |Sami")
        << U << QString::fromUtf16(u"وقت مفتوح") << true;
}

void tst_MicQueueRules::notices()
{
    QFETCH(QString, line);
    QFETCH(bool, english);
    QFETCH(QString, notice);
    QFETCH(MicButtonChange, button);
    QFETCH(QString, timerLabel);
    QFETCH(bool, showTimerLabel);
    // The language is passed in as a plain flag, so both texts can be checked in one run without
    // switching any setting.
    const TMicNotice n = MicNoticeFor(Word(line), TServerLine(line), QStringLiteral("7"), english);
    QVERIFY(n.shown);
    QCOMPARE(QStringList({n.actor, n.text, n.target}).join(u'|'), notice);
    QCOMPARE(n.button, button);
    QCOMPARE(Opt(n.timerLabel), timerLabel);
    QCOMPARE(n.showTimerLabel, showTimerLabel);
}

// Only the exact text "YES" blocks; an empty or lower-case flag counts as free. When blocked, the
// button state does not matter and the line stays empty. When free, a button that is up asks for
// the microphone, and one that is down gives it back with release set.
void tst_MicQueueRules::talkButton_data()
{
    QTest::addColumn<QString>("micBlocked");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("block");
    QTest::addColumn<bool>("release");
    QTest::addColumn<QString>("line");
    QTest::newRow("free, up: ask") << "NO" << false << false << false << "1Tlk|";
    QTest::newRow("free, down: give back") << "NO" << true << false << true << "1Stp|";
    QTest::newRow("blocked, up") << "YES" << false << true << false << "";
    QTest::newRow("blocked, down") << "YES" << true << true << false << "";
    QTest::newRow("empty flag is free") << "" << false << false << false << "1Tlk|";
    QTest::newRow("lower-case yes is free") << "yes" << true << false << true << "1Stp|";
}

void tst_MicQueueRules::talkButton()
{
    QFETCH(QString, micBlocked);
    QFETCH(bool, down);
    QFETCH(bool, block);
    QFETCH(bool, release);
    QFETCH(QString, line);
    const TMicButtonStep step = MicButtonClick(micBlocked, down);
    QCOMPARE(step.block, block);
    QCOMPARE(step.release, release);
    QCOMPARE(step.line, line);
}

// The first tick already takes a second off: 120 gives 00:01:59, and the start value itself is
// never among the clocks. The end mark comes with 00:00:00, so a start of 1 ends on its first
// tick.
void tst_MicQueueRules::countdown_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("clocks"); // each tick's clock, "*" after the ending one
    QTest::newRow("120, first two seconds") << 120 << 2 << "00:01:59 00:01:58";
    QTest::newRow("3 to the end") << 3 << 3 << "00:00:02 00:00:01 00:00:00*";
    // Crosses the hour: 3601 becomes 3600, shown as 01:00:00, then 3599, shown as 00:59:59.
    QTest::newRow("hours") << 3601 << 2 << "01:00:00 00:59:59";
    QTest::newRow("1") << 1 << 1 << "00:00:00*";
}

void tst_MicQueueRules::countdown()
{
    QFETCH(int, start);
    QFETCH(int, ticks);
    QFETCH(QString, clocks);
    // CountdownTick advances this counter itself, so it must live outside the loop; a fresh one
    // each time would repeat the first clock.
    int elapsed = 0;
    QStringList seen;
    for (int i = 0; i < ticks; ++i) {
        const TCountdownTick tick = CountdownTick(start, elapsed);
        // Reads elapsed after the call has raised it: with a start of 3, the first tick leaves
        // elapsed at 1 and remaining at 2.
        QCOMPARE(tick.remaining, start - elapsed);
        seen << tick.clock + (tick.ended ? QStringLiteral("*") : QString());
    }
    QCOMPARE(elapsed, ticks);
    QCOMPARE(seen.join(u' '), clocks);
}

// The own countdown needs a limit above zero and the main microphone. A limit of 0 means unlimited
// time, so there is nothing to count down.
void tst_MicQueueRules::ownCountdownRuns_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("duplexMic");
    QTest::addColumn<bool>("runs");
    QTest::newRow("limit, main") << 120 << false << true;
    QTest::newRow("limit, duplex") << 120 << true << false;
    QTest::newRow("unlimited") << 0 << false << false;
}

void tst_MicQueueRules::ownCountdownRuns()
{
    QFETCH(int, limit);
    QFETCH(bool, duplexMic);
    QFETCH(bool, runs);
    QCOMPARE(OwnCountdownRuns(limit, duplexMic), runs);
}

// The two flags are packed into one number: 11 means both talkers are ignored, 10 only the main
// one, 1 only the duplex one and 0 neither. Most rows start from the opposite flags, so that a
// step that changes nothing would fail them.
void tst_MicQueueRules::ignoredTalkers_data()
{
    QTest::addColumn<bool>("listExists");
    QTest::addColumn<QStringList>("ignored");
    QTest::addColumn<bool>("inCall");
    QTest::addColumn<bool>("usersListed");
    QTest::addColumn<QString>("main");   // "" nobody
    QTest::addColumn<QString>("duplex"); // "" nobody
    QTest::addColumn<int>("before");     // main*10 + duplex
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("repaint");

    const QStringList sami{QStringLiteral("Sami")};
    // A list that does not exist differs from an empty one: without a list the old flags stay,
    // while an empty list clears both. A repaint is asked for in either case.
    QTest::newRow("no ignore list: unchanged") << false << QStringList() << false << true << "Sami"
                                               << "" << 11 << 11 << true;
    QTest::newRow("empty list clears both") << true << QStringList() << false << true << "Sami"
                                            << "Hala" << 11 << 0 << true;
    QTest::newRow("main talker ignored") << true << sami << false << true << "Sami"
                                         << "Hala" << 0 << 10 << true;
    QTest::newRow("duplex talker ignored") << true << sami << false << true << "Hala"
                                           << "Sami" << 0 << 1 << true;
    QTest::newRow("neither ignored") << true << sami << false << true << "Hala"
                                     << "Nour" << 11 << 0 << true;
    QTest::newRow("nobody talks") << true << sami << false << true << ""
                                  << "" << 11 << 0 << true;
    // Names are matched with their letter case, so "sami" is not covered by "Sami" in the list.
    QTest::newRow("name case differs") << true << sami << false << true << "sami"
                                       << "" << 0 << 0 << true;
    QTest::newRow("empty users list: unchanged, no repaint") << true << sami << false << false << ""
                                                             << "" << 10 << 10 << false;
    // During a private call both flags are cleared even for a talker who is on the ignore list.
    QTest::newRow("private call hears everyone") << true << sami << true << true << "Sami"
                                                 << "Sami" << 11 << 0 << true;
    QTest::newRow("private call, empty list") << true << QStringList() << true << true << "Sami"
                                              << "" << 10 << 0 << true;
}

void tst_MicQueueRules::ignoredTalkers()
{
    QFETCH(bool, listExists);
    QFETCH(QStringList, ignored);
    QFETCH(bool, inCall);
    QFETCH(bool, usersListed);
    QFETCH(QString, main);
    QFETCH(QString, duplex);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(bool, repaint);
    // An empty cell stands for nobody talking, which the rule takes as an unset name and not as an
    // empty one.
    const auto name = [](const QString &n) { return n.isEmpty() ? std::nullopt : std::optional<QString>(n); };
    // A null pointer stands for the missing ignore list. The packed number is split again here: 10
    // becomes main 1 and duplex 0.
    const TIgnoredTalkerStep step = IgnoredTalkerStep(listExists ? &ignored : nullptr, inCall, usersListed, name(main),
                                                      name(duplex), {quint8(before / 10), quint8(before % 10)});
    QCOMPARE(step.flags.main * 10 + step.flags.duplex, after);
    QCOMPARE(step.repaint, repaint);
}

// A flip comes at the first tick where the counted time reaches 600 ms: 5 x 120 is exactly 600,
// while 250 needs three ticks because two give only 500. The count then starts again from zero. If
// the extra 150 ms were carried over, the second flip would come at tick 5 and not at 6.
void tst_MicQueueRules::blinkPhase_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("flips"); // tick numbers that flip, of the first 12
    QTest::newRow("120 ms: every fifth tick, 600 ms") << 120 << "5 10";
    QTest::newRow("250 ms: every third") << 250 << "3 6 9 12";
    QTest::newRow("600 ms: every tick") << 600 << "1 2 3 4 5 6 7 8 9 10 11 12";
}

void tst_MicQueueRules::blinkPhase()
{
    QFETCH(int, interval);
    QFETCH(QString, flips);
    // BlinkTick keeps its count in this variable between calls, so one counter serves all twelve
    // ticks.
    int ticks = 0;
    QStringList seen;
    for (int i = 1; i <= 12; ++i)
        if (BlinkTick(interval, ticks))
            seen << QString::number(i);
    QCOMPARE(seen.join(u' '), flips);
}

// Starts a QCoreApplication without a GUI, so the tests run without a display, but no widget can
// be created in them. The moc include that follows is needed because the Q_OBJECT class is defined
// in a .cpp file.
QTEST_GUILESS_MAIN(tst_MicQueueRules)
#include "tst_micqueuerules.moc"
