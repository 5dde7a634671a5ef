/*
 * Works out what a server line, a click on the Talk button or a timer tick changes in the
 * microphone queue, and returns it as plain structs without touching widgets, timers or sound.
 * TalkerLineEffect and MicNoticeFor switch on the server word and read the fields by position, and
 * the positions differ from word to word. Nothing is remembered here: the counters elapsed and
 * ticks belong to the caller and come in by reference. For "Stp" the caller has to settle
 * listedMainTalker before it writes the effect to the record, because the effect replaces the
 * talking flag.
 */
#include "room/window/micqueue/MicQueueRules.h"

#include "room/core/TextRoutines.h"

namespace {

// Exact match: "yes", "NO" and an empty field all count as not set.
bool Yes(QStringView flag) { return flag == u"YES"; }

// A decimal hand value; unset when the field is no number.
std::optional<int> HandValue(const TServerLine &line, int field)
{
    // toInt clears ok for an empty, non-decimal or out-of-range field, so a bad hand stays unset
    // instead of turning into 0, which would pass for a real value.
    bool ok = false;
    const int value = line.View(field).toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

// An unknown letter becomes "", which the rate fields of the effect take as "leave the rate"; the
// unfiltered text still reaches the record through e.quality.
QString Letter(const QString &quality) { return IsMicQualityLetter(quality) ? quality : QString(); }

QString Pick(bool english, const char16_t *en, const char16_t *ar)
{
    return english ? QString::fromUtf16(en) : QString::fromUtf16(ar);
}

} // namespace

bool IsMicQualityLetter(QStringView letter) { return letter == u"H" || letter == u"M" || letter == u"L"; }

QString TalkerLineUserId(ServerWord word, const TServerLine &line)
{
    // Must name the same field as e.userId in TalkerLineEffect, or the caller would judge
    // listedMainTalker on another user's record.
    return line.Field(word == ServerWord::updQ ? 2 : 1);
}

TTalkerLineEffect TalkerLineEffect(ServerWord word, const TServerLine &line, const QString &myUserId,
                                   bool listedMainTalker)
{
    // Optionals that a case leaves unset keep the record's present value, so each case fills only
    // what its line really says.
    TTalkerLineEffect e;
    switch (word) {
    case ServerWord::Tlk:
        // id, hand, talking, name, quality
        e.userId = line.Field(1);
        e.hand = HandValue(line, 2);
        e.talking = line.Field(3);
        e.quality = line.Field(5);
        e.talkerName = line.Field(4);
        e.plyQuality = Letter(line.Field(5));
        // duplexMic stays unset here, so a "Tlk" for the own id does not change which microphone
        // the session believes it holds.
        if (e.userId == myUserId) {
            e.own = true;
            e.recQuality = e.plyQuality;
            e.step = OwnMicStep::StartTalking;
        }
        break;
    case ServerWord::Stp:
        // id, hand, talking, second-microphone flag
        e.userId = line.Field(1);
        e.hand = HandValue(line, 2);
        e.talking = line.Field(3);
        e.talkingMulti = line.Field(4);
        // Someone leaving the queue or the duplex microphone leaves the
        // main talker's label alone.
        e.clearTalker = listedMainTalker;
        // Cleared whichever microphone was held, so the next own countdown is not held back by
        // OwnCountdownRuns.
        if (e.userId == myUserId) {
            e.own = true;
            e.duplexMic = false;
            e.step = OwnMicStep::Release;
        }
        break;
    case ServerWord::TlkMulti:
        // id, hand, second-microphone flag, name, quality, moderator
        e.userId = line.Field(1);
        e.hand = HandValue(line, 2);
        e.talkingMulti = line.Field(3);
        e.quality = line.Field(5);
        e.noticeActor = line.Field(6);
        e.noticeTarget = line.Field(4);
        // Only the duplex playback rate is set; plyQuality stays "", so the main talker keeps the
        // present rate.
        e.uplyQuality = Letter(line.Field(5));
        if (e.userId == myUserId) {
            e.own = true;
            e.duplexMic = true;
            e.recQuality = e.uplyQuality;
            e.step = OwnMicStep::StartTalking;
        }
        break;
    case ServerWord::updateMult:
        // id, hand, talking, (not read), quality: the duplex talker becomes
        // the main talker.
        e.userId = line.Field(1);
        e.hand = HandValue(line, 2);
        // Set to a fixed "NO" because this line has no second-microphone flag, while the record
        // may still hold "YES" from "TlkMulti".
        e.talkingMulti = QStringLiteral("NO");
        e.talking = line.Field(3);
        e.quality = line.Field(5);
        e.plyQuality = Letter(line.Field(5));
        if (e.userId == myUserId) {
            e.own = true;
            e.duplexMic = false;
            e.recQuality = e.plyQuality;
            // Capture has been running since "TlkMulti", so only the countdown is started;
            // OwnCountdownRuns gave none while duplexMic was true.
            e.step = OwnMicStep::StartTalkTimers;
        }
        break;
    case ServerWord::updQ: {
        // quality, id, talking, second-microphone flag
        e.userId = line.Field(2);
        e.quality = line.Field(1);
        const QString letter = Letter(line.Field(1));
        // Leaves before the own part, so with an unknown letter own stays false even for the own
        // id; only the record's quality changes.
        if (letter.isEmpty())
            break;
        if (e.userId == myUserId) {
            e.own = true;
            e.recQuality = letter;
        }
        // Each flag picks its channel's rate: fields "H", "7", "YES", "NO" set plyQuality to "H"
        // and leave uplyQuality empty, and two "YES" flags set both.
        if (Yes(line.View(3)))
            e.plyQuality = letter;
        if (Yes(line.View(4)))
            e.uplyQuality = letter;
        break;
    }
    default: break;
    }
    return e;
}

TMicNotice MicNoticeFor(ServerWord word, const TServerLine &line, const QString &myUserId, bool english)
{
    // Starts as shown; an unknown kind or word resets the whole struct, which also drops an actor
    // already filled in.
    TMicNotice n;
    n.shown = true;
    switch (word) {
    case ServerWord::renewmic:
        // (not read), moderator, target, kind
        n.actor = line.Field(2);
        n.target = line.Field(3);
        if (line.View(4) == u"RenewTime") {
            n.text = Pick(english, u" Renewed Mic Time To ", u" قام بتجديد الوقت لـ ");
        } else if (line.View(4) == u"unlimitedTime") {
            n.text = Pick(english, u" Give unlimited Mic Time To ", u" قام بأعطاء وقت مفتوح لـ ");
            n.timerLabel = Pick(english, u"Unlimited Time", u"وقت مفتوح");
            n.showTimerLabel = !english;
        } else {
            n = {};
        }
        break;
    case ServerWord::TakeMic:
        // id, name, (not read)
        n.actor = line.Field(2);
        n.text = Pick(english, u" Take The Mic ", u" أخذ المايك ");
        // Another user taking the microphone leaves the own button as it is.
        if (line.Field(1) == myUserId)
            n.button = MicButtonChange::Down;
        break;
    case ServerWord::GiveMicTurn:
        // (not read), moderator, target
        n.actor = line.Field(2);
        n.text = Pick(english, u" Give Mic To ", u" أعطي المايك لـ ");
        n.target = line.Field(3);
        break;
    case ServerWord::LowerAllButSelected:
        // selected id, moderator, selected name
        n.actor = line.Field(2);
        n.text = Pick(english, u" Remove Turn From ALL But ", u" قام بسحب المايك من الكل الا  ");
        n.target = line.Field(3);
        // Everyone but the selected user has lost the turn, so the button is set either way: down
        // for the selected id, up for all others.
        n.button = line.Field(1) == myUserId ? MicButtonChange::Down : MicButtonChange::Up;
        break;
    case ServerWord::LowerHandALLBUTME:
        // moderator id, moderator name
        n.actor = line.Field(2);
        n.text = Pick(english, u" Remove Turn From ALL ", u" قام بسحب المايك من الكل ");
        // Field 1 is the moderator here, the one whose turn is kept.
        n.button = line.Field(1) == myUserId ? MicButtonChange::Down : MicButtonChange::Up;
        break;
    case ServerWord::FreeMic:
    case ServerWord::LowerHand:
        // target name, target id, moderator
        n.actor = line.Field(3);
        // Both words share one field order, with the target first and the moderator last, and
        // differ only in the English text.
        n.text = word == ServerWord::FreeMic ? Pick(english, u" FreeMic From ", u" قام بسحب المايك من ")
                                             : Pick(english, u" Remove Turn From ", u" قام بسحب المايك من ");
        n.target = line.Field(1);
        if (line.Field(2) == myUserId)
            n.button = MicButtonChange::Up;
        break;
    default: n = {}; break;
    }
    return n;
}

QString DuplexNoticeText(bool english) { return Pick(english, u" Give Duplix Mic To ", u" قام باعطاء تحدث مشترك لـ "); }

TMicButtonStep MicButtonClick(const QString &micBlocked, bool buttonDown)
{
    TMicButtonStep step;
    // The block is tested first, so a blocked click sends no line even while the button is down.
    if (micBlocked == u"YES")
        step.block = true;
    else if (buttonDown) {
        step.release = true;
        step.line = QStringLiteral("1Stp|");
    } else {
        step.line = QStringLiteral("1Tlk|");
    }
    return step;
}

TCountdownTick CountdownTick(int start, int &elapsed)
{
    // With start 10, the tenth tick makes elapsed 10 and remaining 0, which ends it through the
    // clock text. If elapsed is already 10 on entry, it becomes 11 and remaining -1, and the
    // second test ends the countdown whatever the clock text is.
    TCountdownTick tick;
    ++elapsed;
    tick.remaining = start - elapsed;
    tick.clock = SecondsToClock(tick.remaining);
    tick.ended = tick.clock.contains(u"00:00:00") || elapsed > start;
    return tick;
}

bool OwnCountdownRuns(int ownTalkLimit, bool duplexMic) { return ownTalkLimit != 0 && !duplexMic; }

TIgnoredTalkerStep IgnoredTalkerStep(const QStringList *ignoreList, bool inPrivateCall, bool usersListed,
                                     const std::optional<QString> &mainTalker,
                                     const std::optional<QString> &duplexTalker, TTalkerIgnored current)
{
    // Begins with the present flags, so the early returns below leave them unchanged.
    TIgnoredTalkerStep step;
    step.flags = current;
    if (!ignoreList)
        return step;
    // An empty list clears both flags even when no users are listed, since nobody can be ignored.
    if (ignoreList->isEmpty()) {
        step.flags = {};
    } else {
        // Without listed users the talkers are unknown, so the old flags stay and the tick ends
        // before the private call rule.
        if (!usersListed) {
            step.repaint = false;
            return step;
        }
        // The talker on each microphone, whoever stands first in the list;
        // nobody on it, nothing to drop.
        auto ignored = [ignoreList](const std::optional<QString> &name) {
            // Names must match in letter case too; an unset name gives 0.
            return quint8(name && ignoreList->contains(*name, Qt::CaseSensitive) ? 1 : 0);
        };
        step.flags = {ignored(mainTalker), ignored(duplexTalker)};
    }
    // A private call's partner is always heard.
    if (inPrivateCall)
        step.flags = {};
    return step;
}

bool BlinkTick(int intervalMs, int &ticks)
{
    // With an interval of 100, ticks 1 to 5 reach at most 500 and return false; the sixth reaches
    // 600, resets the count and flips. The product is taken in 64 bits so that a large interval
    // cannot overflow an int.
    ++ticks;
    if (qint64(intervalMs) * ticks <= 500)
        return false;
    ticks = 0;
    return true;
}
