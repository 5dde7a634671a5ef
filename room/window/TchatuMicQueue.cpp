// The microphone queue and the talk timers: the Talk button, the server's
// talker lines and notices, the four timers, and the moderators' microphone
// commands. The rules are in room/window/micqueue; this file applies them to
// the records, the frame's widgets, the timers and the voice.
#include "room/window/Tchatu.h"

#include "room/core/Constant.h"
#include "room/core/TextRoutines.h"
#include "room/session/LineSink.h"
#include "room/session/RoomSession.h"
#include "room/session/ServerLine.h"
#include "room/session/ServerWords.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/micqueue/MicQueueRules.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaProBar.h"
#include "room/window/users/UserLines.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"
#include "room/window/users/UsersModel.h"
#include "room/window/voice/Voice.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

namespace {

// Runs the talk turns: the server's lines change user records, labels, sound and the Talk button,
// while timers count the time and refresh the level meter. ApplyTalkerLine() gets the changes from
// TalkerLineEffect() and applies them in a fixed order, ending for the own user in StartTalking(),
// StartTalkTimers() or ReleaseMic(). The counters live in Constant and are shared with the tick
// handlers. The own and the other talker's countdown write to the same label, so the latter is not
// started while the own one runs.
bool Yes(const QString &flag) { return flag == QLatin1String("YES"); }
bool English() { return Constant::UiLanguage == u"0"; }

// A client line's field from server text: nothing that ends a field or line.
QString LineField(QString text)
{
    // For example, "12|3" followed by a line break becomes "123" and stays one field of one line.
    text.remove(u'|');
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

QTimer *NewTimer(QObject *owner, const char *name, int interval)
{
    auto *timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(interval);
    return timer;
}

} // namespace

void Tchatu::CreateMicQueue()
{
    tmrMic = NewTimer(this, "tmrMic", 1000);
    tmrTalker = NewTimer(this, "tmrTalker", 1000);
    updateTlkTimer = NewTimer(this, "updateTlkTimer", 2000);
    // Fires once, two seconds after the last start; starting it again before that puts the report
    // off.
    updateTlkTimer->setSingleShot(true);
    Timerval = NewTimer(this, "Timerval", 120);
    connect(tmrMic, &QTimer::timeout, this, &Tchatu::tmrMicTimer);
    connect(tmrTalker, &QTimer::timeout, this, &Tchatu::tmrTalkerTimer);
    connect(updateTlkTimer, &QTimer::timeout, this, &Tchatu::updateTlkTimerTimer);
    connect(Timerval, &QTimer::timeout, this, &Tchatu::TimervalTimer);

    // The button's down state is the server's: a click does not toggle it.
    TGlassButton *mic = m_frame->micbutton;
    // Qt toggles a checkable button before it emits clicked, so the negated argument is the state
    // before the click. An up button arrives with true, is set back to up, and micbuttonClick()
    // then reads "up". setChecked() does not emit clicked, so this does not call itself.
    connect(mic, &QToolButton::clicked, this, [this, mic](bool checked) {
        mic->setChecked(!checked);
        micbuttonClick();
    });

    const std::pair<const char *, void (Tchatu::*)()> items[] = {
        {"F1", &Tchatu::F1Click}, {"t1", &Tchatu::t1Click}, {"N6", &Tchatu::N6Click},
        {"u1", &Tchatu::u1Click}, {"R2", &Tchatu::R2Click}, {"R3", &Tchatu::R3Click},
        {"R4", &Tchatu::R4Click}, {"L3", &Tchatu::L3Click}, {"M2", &Tchatu::M2Click},
    };
    for (const auto &[name, handler] : items)
        if (QAction *item = m_menus->Item(QLatin1String(name)))
            connect(item, &QAction::triggered, this, handler);
}

void Tchatu::StartTimerval() { Timerval->start(); }

void Tchatu::MicQueueLine(ServerWord word, const TServerLine &line)
{
    switch (word) {
    case ServerWord::Tlk: TalkerStarted(line); break;
    case ServerWord::Stp: TalkerStopped(line); break;
    case ServerWord::TlkMulti: DuplexTalkerStarted(line); break;
    case ServerWord::updateMult: DuplexTalkerPromoted(line); break;
    case ServerWord::updQ: UserQualityChanged(line); break;
    case ServerWord::UpdTmr: TalkerTimeReceived(line); break;
    case ServerWord::RenewTime: OwnMicRenewed(); break;
    case ServerWord::unlimitedTime: OwnMicUnlimited(); break;
    // Every word without its own case is tried as a notice; MicNotice() drops it if the rules have
    // nothing to show.
    default: MicNotice(word, line); break;
    }
}

// ---- The Talk button ----

void Tchatu::micbuttonClick()
{
    // Reads the state from before the click, since the click handler has already put it back.
    const TMicButtonStep step = MicButtonClick(Constant::MicBlocked, m_frame->micbutton->isChecked());
    if (step.block) {
        ApplyMicBlock();
        return;
    }
    // On release the button goes up, the line is sent, and only then does recording stop. A
    // request leaves the button as it is; it goes down when a server line says so.
    if (step.release)
        m_frame->micbutton->setChecked(false);
    SendDataLine(step.line);
    if (step.release)
        ReleaseMic();
}

// Gives the microphone back on this side only. A caller that must tell the server sends the line
// itself first, as micbuttonClick() and tmrMicTimer() do.
void Tchatu::ReleaseMic()
{
    m_frame->micbutton->setChecked(false);
    // Asked before Stoprec(), which ends the recording, so the sound is heard only when there was
    // one to end.
    if (RecRunning())
        PlayAlertSound(QStringLiteral("bump"));
    Stoprec(false);
    tmrMic->stop();
    m_frame->lblTlkTimer->hide();
    // Off both microphones: a turn after a reconnect is not the duplex one.
    Constant::DuplexMic = "NO";
}

void Tchatu::StartTalking()
{
    Stoprec(true);
    PlayAlertSound(QStringLiteral("talk"));
    StartTalkTimers();
}

void Tchatu::StartTalkTimers()
{
    using namespace Constant;
    // Returning here leaves counters and timers untouched, so a turn without a countdown starts
    // none.
    if (!OwnCountdownRuns(OwnTalkLimit, DuplexMic.IsYes()))
        return;
    // With a limit of 60, both remaining and start become 60 and elapsed 0. OwnTalkStart keeps
    // this turn's length, so a later change of OwnTalkLimit does not shift a running countdown.
    OwnTalkRemaining = OwnTalkLimit;
    OwnTalkStart = OwnTalkRemaining;
    OwnTalkElapsed = 0;
    // A full second to the first tick.
    tmrMic->stop();
    tmrMic->start();
    // Two seconds later updateTlkTimerTimer() sends the time then remaining to the server.
    updateTlkTimer->start();
}

void Tchatu::ApplyMicBlock()
{
    // Does nothing unless MicBlocked is already "YES", so the flag has to be set before the call.
    // Recording ends here without a sound and without a line to the server.
    if (Constant::MicBlocked != u"YES")
        return;
    m_frame->micbutton->setEnabled(false);
    Stoprec(false);
    tmrMic->stop();
    m_frame->lblTlkTimer->hide();
}

void Tchatu::RestoreMicButton()
{
    // A blocked button stays disabled, and during a recording the button stays down, because a
    // click on a down button is what gives the microphone back.
    if (Constant::MicBlocked == u"YES" || RecRunning())
        return;
    m_frame->micbutton->setChecked(false);
    m_frame->micbutton->setEnabled(true);
}

void Tchatu::StopTalkerCountdown() { tmrTalker->stop(); }

void Tchatu::StartUpdateTlkTimer()
{
    // Only the own main turn has a remaining time worth telling.
    if (tmrMic->isActive())
        updateTlkTimer->start();
}

// ---- Talker lines ----

void Tchatu::ApplyTalkerLine(ServerWord word, const TServerLine &line)
{
    // May be null for a user who is not in the list. The record is then skipped, but clearing the
    // talker, the sound rates and the own step still take effect.
    TUSERDATACLASS *user = FindUserNode(TalkerLineUserId(word, line));
    // Worked out before the record is changed, because the rules need to know whether this user
    // was talking until now.
    const TTalkerLineEffect e = TalkerLineEffect(word, line, Constant::MyUserId, user && Yes(user->FuserTalking));
    TRoomFrame &frame = *m_frame;
    if (user) {
        // An unset value means that the line says nothing about this field, and the record keeps
        // what it has.
        if (e.talking)
            user->FuserTalking = SharedWord(*e.talking);
        if (e.talkingMulti)
            user->FUserTalkingMulti = SharedWord(*e.talkingMulti);
        if (e.quality)
            user->FaudioQuality = SharedWord(*e.quality);
        // A new hand goes through the model, because the list is kept in hand order. Without one,
        // Changed() reports the fields edited above.
        if (e.hand)
            m_users->Model().SetHand(user, *e.hand);
        else
            m_users->Model().Changed(user);
        if (e.talkerName)
            frame.lblTalker->setText(TalkerText(*e.talkerName));
        if (e.noticeActor)
            AddSystemLine(*e.noticeActor, DuplexNoticeText(English()), e.noticeTarget);
    }
    // The timer is stopped along with hiding the label, since its next tick would show the label
    // again.
    if (e.clearTalker) {
        frame.lblTalker->clear();
        tmrTalker->stop();
        frame.lblTlkTimer->hide();
    }
    // "updQ" sets the own rate first, the talker lines the playback first.
    const bool ownRateFirst = word == ServerWord::updQ;
    // Only updQ also stores the rate in VoiceQuality. The talker lines set the recording rate
    // further down without storing it.
    if (e.own && ownRateFirst && !e.recQuality.isEmpty()) {
        Constant::VoiceQuality = e.recQuality;
        SetRecQuality(e.recQuality);
    }
    if (!e.plyQuality.isEmpty())
        SetPlyQuality(e.plyQuality);
    if (!e.uplyQuality.isEmpty())
        SetUPlyQuality(e.uplyQuality);
    if (e.own) {
        if (!ownRateFirst && !e.recQuality.isEmpty())
            SetRecQuality(e.recQuality);
        // Set before the step below, because StartTalkTimers() uses this flag to decide whether a
        // countdown runs.
        if (e.duplexMic)
            Constant::DuplexMic = *e.duplexMic ? "YES" : "NO";
        switch (e.step) {
        case OwnMicStep::StartTalking:
            // Down for the own turn, so that the button (and the end of the
            // countdown) gives the microphone back.
            frame.micbutton->setChecked(true);
            StartTalking();
            break;
        // Starts the countdown only; recording is left as it is.
        case OwnMicStep::StartTalkTimers: StartTalkTimers(); break;
        case OwnMicStep::Release:
            // If the microphone was already given back by a click or at the end of the countdown,
            // a stop line for the own user changes nothing more here.
            if (RecRunning())
                ReleaseMic();
            break;
        case OwnMicStep::None: break;
        }
    }
    // A new talker's voice is gated at once, not only on the next tick.
    UpdateTalkerIgnored();
}

void Tchatu::TalkerStarted(const TServerLine &line) { ApplyTalkerLine(ServerWord::Tlk, line); }
void Tchatu::TalkerStopped(const TServerLine &line) { ApplyTalkerLine(ServerWord::Stp, line); }
void Tchatu::DuplexTalkerStarted(const TServerLine &line) { ApplyTalkerLine(ServerWord::TlkMulti, line); }
void Tchatu::DuplexTalkerPromoted(const TServerLine &line) { ApplyTalkerLine(ServerWord::updateMult, line); }
void Tchatu::UserQualityChanged(const TServerLine &line) { ApplyTalkerLine(ServerWord::updQ, line); }

void Tchatu::TalkerTimeReceived(const TServerLine &line)
{
    using namespace Constant;
    bool ok = false;
    // "45" gives a limit of 45; an empty or non-numeric field gives 0, for which no countdown is
    // started. The limit is stored even while the own countdown runs.
    TalkerLimit = line.View(1).toInt(&ok, 10);
    if (!ok)
        TalkerLimit = 0;
    // The own countdown keeps the label.
    if (tmrMic->isActive() || TalkerLimit == 0)
        return;
    TalkerElapsed = 0;
    tmrTalker->stop();
    tmrTalker->start();
}

void Tchatu::OwnMicRenewed()
{
    // Takes the full time for the own level again, which also replaces the 0 left by
    // OwnMicUnlimited(). StartTalkTimers() then begins a fresh countdown if one applies.
    Constant::OwnTalkLimit = TalkTimeForLevel(Constant::MyLevel);
    StartTalkTimers();
}

void Tchatu::OwnMicUnlimited()
{
    // A limit of 0 stands for no limit here. Recording goes on, and a report still pending in
    // updateTlkTimer sends nothing once tmrMic has stopped.
    Constant::OwnTalkLimit = 0;
    tmrMic->stop();
    m_frame->lblTlkTimer->hide();
}

void Tchatu::MicNotice(ServerWord word, const TServerLine &line)
{
    const TMicNotice notice = MicNoticeFor(word, line, Constant::MyUserId, English());
    if (!notice.shown)
        return;
    AddSystemLine(notice.actor, notice.text, notice.target);
    TRoomFrame &frame = *m_frame;
    // Any other value of the button change leaves the button in its present state.
    if (notice.button == MicButtonChange::Down)
        frame.micbutton->setChecked(true);
    else if (notice.button == MicButtonChange::Up)
        frame.micbutton->setChecked(false);
    if (notice.timerLabel) {
        // Stopped first, because the next tick would write the clock over the notice's text.
        tmrTalker->stop();
        frame.lblTlkTimer->setText(*notice.timerLabel);
        if (notice.showTimerLabel)
            frame.lblTlkTimer->show();
    }
}

// ---- Timers ----

void Tchatu::tmrMicTimer()
{
    using namespace Constant;
    // Counts from the length saved at the start of the turn, not from OwnTalkLimit, which account
    // updates may change meanwhile.
    const TCountdownTick tick = CountdownTick(OwnTalkStart, OwnTalkElapsed);
    OwnTalkRemaining = tick.remaining;
    QLabel *label = m_frame->lblTlkTimer;
    label->setText(tick.clock);
    label->show();
    if (!tick.ended)
        return;
    tmrMic->stop();
    label->hide();
    // The time is up: the microphone goes back, whatever the button shows.
    if (RecRunning()) {
        // The server is told before the recording is ended. If recording has already stopped, no
        // line is sent.
        SendDataLine(BuildClientLine(u"Stp"));
        ReleaseMic();
    }
}

void Tchatu::updateTlkTimerTimer()
{
    updateTlkTimer->stop();
    // The turn may have ended during the two seconds of waiting, so the countdown is checked
    // again. With 58 left, the line is UpdTmr with the field "58"; a remaining 0 is not reported.
    if (tmrMic->isActive() && Constant::OwnTalkRemaining != 0)
        SendDataLine(BuildClientLine(u"UpdTmr", {QString::number(Constant::OwnTalkRemaining)}));
}

void Tchatu::tmrTalkerTimer()
{
    using namespace Constant;
    const TCountdownTick tick = CountdownTick(TalkerLimit, TalkerElapsed);
    TalkerRemaining = tick.remaining;
    QLabel *label = m_frame->lblTlkTimer;
    label->setText(tick.clock);
    label->show();
    if (tick.ended) {
        tmrTalker->stop();
        label->hide();
    }
}

void Tchatu::TimervalTimer()
{
    using namespace Constant;
    // This timer ticks every 120 ms, and BlinkTick() is given that interval to tell when the phase
    // is due to flip between 0 and 1.
    if (BlinkTick(Timerval->interval(), BlinkTicks))
        BlinkPhase = BlinkPhase ? 0 : 1;
    TVistaProBar *meter = m_frame->Talkprog;
    if (InPrivateCall != u"YES" && RecRunning()) {
        meter->show();
        meter->setValue(m_voice->RecLevel());
    } else {
        // The value is reset as well as hidden, so the next turn does not open with the last level
        // of this one.
        meter->hide();
        meter->setValue(0);
    }
    // Repaints only when the step asks for it, not on each of the eight or so ticks a second.
    if (UpdateTalkerIgnored())
        m_users->RepaintList();
}

bool Tchatu::UpdateTalkerIgnored()
{
    using namespace Constant;
    const TUsersModel &model = m_users->Model();
    std::optional<QString> mainTalker;
    std::optional<QString> duplexTalker;
    // The talkers stand first (the list is in hand order): the scan ends
    // once both are found.
    for (int row = 0, count = model.Count(); row < count && !(mainTalker && duplexTalker); ++row) {
        const TUSERDATACLASS *user = model.UserAt(row);
        if (!mainTalker && Yes(user->FuserTalking))
            mainTalker = user->Fusername;
        if (!duplexTalker && Yes(user->FUserTalkingMulti))
            duplexTalker = user->Fusername;
    }
    // The flags go in as they stand and come back updated, so the step can compare old with new
    // and report whether the list needs a repaint.
    const TTalkerIgnored current{TalkerIgnored, TalkerIgnoredMulti};
    const TIgnoredTalkerStep step = IgnoredTalkerStep(IgnoreList.get(), InPrivateCall == u"YES", model.Count() > 0,
                                                      mainTalker, duplexTalker, current);
    TalkerIgnored = step.flags.main;
    TalkerIgnoredMulti = step.flags.duplex;
    return step.repaint;
}

// ---- The moderators' microphone commands ----

void Tchatu::SendForFocusedUser(QStringView word, const QString &second)
{
    // With no user focused, no command is sent, even for commands such as LowerAllButMe.
    const TUSERDATACLASS *user = m_users->FocusedUser();
    if (!user)
        return;
    // The id is cleaned because it comes from server text; the second field is a fixed word from
    // the callers below. With user 15 focused, L3Click() builds LowTurn with the fields "15" and
    // "GiveMicTurn".
    QStringList fields{LineField(user->Fuserid)};
    if (!second.isEmpty())
        fields.append(second);
    SendDataLine(BuildClientLine(word, fields));
}

void Tchatu::F1Click() { SendForFocusedUser(u"MicControl", QStringLiteral("FreeMic")); }
void Tchatu::t1Click() { SendForFocusedUser(u"MicControl", QStringLiteral("TakeMic")); }
void Tchatu::N6Click() { SendForFocusedUser(u"MicControl", QStringLiteral("RenewTime")); }
void Tchatu::u1Click() { SendForFocusedUser(u"MicControl", QStringLiteral("unlimitedTime")); }
void Tchatu::R2Click() { SendForFocusedUser(u"LowTurn", QStringLiteral("LowerHand")); }
void Tchatu::R3Click() { SendForFocusedUser(u"LowTurn", QStringLiteral("LowerAllButMe")); }
void Tchatu::R4Click() { SendForFocusedUser(u"LowTurn", QStringLiteral("LowerAllButSel")); }
void Tchatu::L3Click() { SendForFocusedUser(u"LowTurn", QStringLiteral("GiveMicTurn")); }
// The empty second value is left out, so this line carries the user id alone.
void Tchatu::M2Click() { SendForFocusedUser(u"Duplex", QString()); }
