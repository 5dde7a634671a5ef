// The connection to the room server: thin members over the room session,
// and the wiring of the session's signals to the window's routines.
#include "room/window/Tchatu.h"

#include "room/admin/AdminSatellites.h"
#include "room/core/Constant.h"
#include "room/core/TextRoutines.h"
#include "room/login/LoginFrm.h"
#include "room/session/RoomSession.h"
#include "room/window/calls/CallForm.h"
#include "room/window/voice/Voice.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/theme/RoomTabBar.h"
#include "room/window/theme/VistaProBar.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

// Creates the room session and the timer that moves the reconnect bar, and routes the session's
// signals into the window. Calls go out through one-line members that use m_session directly, so
// CreateSession() has to run before them and before CreateDialogOpeners(), which connects to the
// same session. What comes back is split by signal: lifecycle events go to SessionEventHappened(),
// which puts the window in the matching state, room settings lines go to RoomLineStored(), and the
// other lines go to the handlers of their subject.
void Tchatu::CreateSession()
{
    // The voice thread's socket carries the UDP login and the keep-alive.
    m_session = new TRoomSession(m_voice, this);
    m_connbartmr = new QTimer(this);
    m_connbartmr->setObjectName(QStringLiteral("connbartmr"));
    // One step every 80 ms, so a bar with a maximum of 100 takes 8 seconds for a full sweep. The
    // timer is started only by the reconnect events.
    m_connbartmr->setInterval(80);
    connect(m_connbartmr, &QTimer::timeout, this, &Tchatu::connbartmrTimer);

    TRoomSession &session = *m_session;
    // The administration pages and the own call dialog that are open.
    session.SetSatelliteQuery([](SessionSatellite satellite) {
        // Asked anew at each query, so the answer follows windows that open and close later. The
        // call dialog has its own global pointer; the other satellites are looked up among the
        // administration pages.
        return satellite == SessionSatellite::CallWindow ? !CallFrm.isNull() : AdminPageOpen(satellite);
    });
    connect(&session, &TRoomSession::lifecycle, this, &Tchatu::SessionEventHappened);
    connect(&session, &TRoomSession::roomLine, this, &Tchatu::RoomLineStored);
    connect(&session, &TRoomSession::alertRequested, this, &Tchatu::ShowWarnBox);
    connect(&session, &TRoomSession::errorRequested, this, &Tchatu::ShowErrorBox);
    connect(&session, &TRoomSession::systemLineRequested, this, &Tchatu::AddSystemLine);
    connect(&session, &TRoomSession::voiceLine, this, &Tchatu::VoiceLine);
    connect(&session, &TRoomSession::micQueueLine, this, &Tchatu::MicQueueLine);
    connect(&session, &TRoomSession::privateChatLine, this, &Tchatu::PrivateChatLine);
    connect(&session, &TRoomSession::callLine, this, &Tchatu::PrivateCallLine);
    connect(&session, &TRoomSession::moderationLine, this, &Tchatu::ModerationLine);
    connect(&session, &TRoomSession::administrationLine, this, &Tchatu::AdministrationLine);
    connect(&session, &TRoomSession::cameraLine, this, &Tchatu::CameraLine);
}

void Tchatu::SendDataLine(const QString &adata) { m_session->SendDataLine(adata); }
void Tchatu::ConnectRoom(const QString &host, const QString &port) { m_session->ConnectRoom(host, port); }
void Tchatu::CloseConnection() { m_session->CloseConnection(); }
void Tchatu::ProcessServerLine(const QString &line) { m_session->ProcessServerLine(line); }
void Tchatu::SendLogin() { m_session->SendLogin(); }
void Tchatu::LoggedIn() { m_session->LoggedIn(); }
void Tchatu::RequestUserList() { m_session->RequestUserList(); }
void Tchatu::UserListReady() { m_session->UserListReady(); }
void Tchatu::JoinRoom() { m_session->JoinRoom(); }
void Tchatu::SendUdpLogin() { m_session->SendUdpLogin(); }
void Tchatu::SetReconnectUI(bool on) { m_session->SetReconnectUI(on); }
void Tchatu::KeepAliveTimer() { m_session->KeepAliveTimer(); }
void Tchatu::tmrReconnectTimer() { m_session->tmrReconnectTimer(); }
void Tchatu::asockSessionConnected(int error) { m_session->asockSessionConnected(error); }
void Tchatu::asockDataAvailable() { m_session->asockDataAvailable(); }
void Tchatu::asockSessionClosed(int error) { m_session->asockSessionClosed(error); }

void Tchatu::connbartmrTimer()
{
    TVistaProBar *bar = m_frame->reconbar;
    // A maximum of 0 falls back to 100, because a remainder by zero is undefined. With 100 the
    // value runs up to 99 and then wraps to 0.
    const int maximum = bar->maximum() > 0 ? bar->maximum() : 100;
    bar->setValue((bar->value() + 1) % maximum);
}

// The bar changes the chat bar's height; the panels that float above it
// follow at once, not only on the next resize.
void Tchatu::ReconnectBarMoved()
{
    // Showing or hiding the bar only posts a layout request. Delivering the pending requests now
    // gives the frame its new geometry before the panels are placed by it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ArrangeFloatingPanels();
}

void Tchatu::SessionEventHappened(SessionEvent event)
{
    TRoomFrame &frame = *m_frame;
    switch (event) {
    case SessionEvent::CloseCameraWindows:
        CloseCameraWindows();
        break;
    case SessionEvent::PreparingConnect:
        // Every connection starts in the main room.
        m_roomCode.clear();
        ClearUsersList();
        // Resets the microphone on this side only: ReleaseMic() sends no line, and it clears the
        // duplex flag before the new session begins.
        ReleaseMic();
        SetPlyActive(false);
        break;
    case SessionEvent::UserListReady:
        if (LoginFrm)
            LoginFrm->hide();
        frame.Talkprog->hide();
        StartTimerval();
        ApplyRights();
        ApplyDesign();
        ApplyOwnMutes();
        // Comes last, so the window appears with its rights, design and mutes already applied.
        show();
        break;
    case SessionEvent::JoiningRoom:
        ShowWelcomeMessage();
        break;
    case SessionEvent::OwnJoin:
        UserJoined(Constant::MyName);
        break;
    case SessionEvent::SessionClosed:
        CloseAllPrivateTabs();
        break;
    case SessionEvent::ReconnectUiOn:
    case SessionEvent::ReconnectUiOff: {
        // Both events share this code. The label is emptied either way; its text comes only with a
        // ReconnectAttempt.
        const bool on = event == SessionEvent::ReconnectUiOn;
        if (on)
            m_connbartmr->start();
        else
            m_connbartmr->stop();
        frame.reconbar->setVisible(on);
        frame.lblReconn->clear();
        ReconnectBarMoved();
        break;
    }
    case SessionEvent::ReconnectAttempt:
        frame.reconbar->show();
        // Starting a running QTimer begins its interval again, so repeated attempts leave a moving
        // bar undisturbed.
        if (!m_connbartmr->isActive())
            m_connbartmr->start();
        frame.lblReconn->setText(QStringLiteral("Reconnect.."));
        ReconnectBarMoved();
        break;
    case SessionEvent::ClosingConnection:
        // Stops recording and both playbacks. The Talk button and the own countdown are reset by
        // ReleaseMic() at the next PreparingConnect.
        Stoprec(false);
        SetPlyActive(false);
        SetUPlyActive(false);
        break;
    case SessionEvent::GateWaiting:
        if (LoginFrm)
            LoginFrm->hide();
        break;
    case SessionEvent::OwnAccountUpdated:
        // Everything that follows the own level and rights, without
        // restarting a running talk countdown.
        ApplyRights();
        ApplyMsgSettings();
        // Only the limit changes here. A running countdown works from OwnTalkStart, so the new
        // value counts from the next StartTalkTimers().
        Constant::OwnTalkLimit = TalkTimeForLevel(Constant::MyLevel);
        break;
    // Listed although nothing is done: without a default branch, the compiler can warn when a new
    // event is not handled here.
    case SessionEvent::Connected:
    case SessionEvent::LoggedIn:
        break;
    }
}

void Tchatu::RoomLineStored(ServerWord word, const TServerLine &line)
{
    // The field handed on differs from word to word, so a change in a line's layout has to be
    // followed here as well. GSTYLE and GSETTINGS pass nothing from the line.
    switch (word) {
    case ServerWord::GSTYLE: ApplyStyle(); break;
    case ServerWord::GSETTINGS: ApplySettings(); break;
    case ServerWord::UpdDesign: DesignUpdated(line.Field(12)); break;
    case ServerWord::UpdVoice: VoiceSettingsUpdated(line.Field(5)); break;
    case ServerWord::UpdCam: CameraSettingsUpdated(line.Field(2)); break;
    case ServerWord::UpdSmile: SmileySettingsUpdated(line.Field(2)); break;
    case ServerWord::UpdMsgs: MessagingSettingsUpdated(line.Field(3)); break;
    case ServerWord::UpAdvn: AdvancedSettingsUpdated(line.Field(4)); break;
    case ServerWord::VIEWNOT: ProfileViewed(line.Field(1)); break;
    default: break; // ChatGenData: stored, nothing to show
    }
}
