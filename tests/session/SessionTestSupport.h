/*
 * Puts the process-wide values in Constant into a known state and turns the signals of a
 * TRoomSession into lists that a test can compare. The dispatcher test calls LoadTestDeployment
 * once, then ResetSessionState before each case, and attaches a new TSessionRecorder to a new
 * session. Entries stand in the order the signals arrived and pile up until Clear. As Constant is
 * shared by the whole process, a case that skips the reset works on what the one before it left
 * behind.
 */
#pragma once
// Helpers for tests that drive the room session without a window: the
// deployment's codec settings, a clean session state, and a recorder that
// subscribes to every signal of a TRoomSession (and, asked to, does the one
// thing the room window does in the login sequence: "1GSETTINGS" after the
// style).
#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/session/RoomSession.h"
#include "shared/DeploymentSettings.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>

inline bool LoadTestDeployment()
{
    DeploymentSettings settings;
    // The reader returns an error text, so empty means success. On failure the deployment is left
    // as it was and the caller gets false.
    if (!ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty())
        return false;
    SetDeployment(settings);
    return true;
}

// A guest "Tester" of the room account "demo" with sound on, English.
inline void ResetSessionState(quint16 port = 0)
{
    using namespace Constant;
    // Covers the connection and the user's own account. Room values such as RoomOwner or RoomTitle
    // are not touched and keep what an earlier case stored.
    TcpConnected = 0;
    StopReconnect = 0;
    SoundOn = 1;
    ServerHost = QStringLiteral("127.0.0.1");
    ServerPort = port;
    UdpHost = ServerHost;
    UdpPort = port;
    AccountId = QStringLiteral("demo");
    MyName = QStringLiteral("Tester");
    MemberPassword.clear();
    RegPassword.clear();
    LoginType = QStringLiteral("Gue");
    MyIcon = QStringLiteral("7");
    BlockPrivate = QStringLiteral("NO");
    UiLanguage = QStringLiteral("0");
    MyUserId.clear();
    MyClassName.clear();
    MyLevel = 0;
    VoiceQuality.clear();
    // A new id on each reset, in the form of an upper-case GUID with braces, stored encrypted.
    MachineId = EncryptProtectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
}

class TSessionRecorder : public QObject
{
public:
    // Keeps the text of the line, because the TServerLine itself is passed to the slot by
    // reference.
    struct Routed
    {
        SessionTopic topic;
        ServerWord word;
        QString line;
    };
    struct Error
    {
        QString title, message;
        bool fatal;
    };
    struct Alert
    {
        bool closeApp;
        QString message, actionBy, actionType;
        int icon;
    };

    explicit TSessionRecorder(TRoomSession &session, bool actAsWindow = false) : m_session(session)
    {
        // Makes one slot per topic. The inner lambda holds the topic by value, since the call that
        // made it is long over when a signal arrives.
        const auto route = [this](SessionTopic topic) {
            return [this, topic](ServerWord word, const TServerLine &line) {
                // Read well past the line, as a careless piece would.
                for (int i = 0; i < 40; ++i)
                    (void)line.Field(i);
                routed.append({topic, word, line.Text()});
            };
        };
        connect(&session, &TRoomSession::usersLine, this, route(SessionTopic::Users));
        connect(&session, &TRoomSession::chatLine, this, route(SessionTopic::Chat));
        connect(&session, &TRoomSession::voiceLine, this, route(SessionTopic::Voice));
        connect(&session, &TRoomSession::micQueueLine, this, route(SessionTopic::MicQueue));
        connect(&session, &TRoomSession::privateChatLine, this, route(SessionTopic::PrivateChats));
        connect(&session, &TRoomSession::callLine, this, route(SessionTopic::Calls));
        connect(&session, &TRoomSession::moderationLine, this, route(SessionTopic::Moderation));
        connect(&session, &TRoomSession::roomLine, this, route(SessionTopic::Room));
        connect(&session, &TRoomSession::administrationLine, this, route(SessionTopic::Administration));
        connect(&session, &TRoomSession::cameraLine, this, route(SessionTopic::Cameras));
        connect(&session, &TRoomSession::errorRequested, this,
                [this](const QString &title, const QString &message, bool fatal) {
                    errors.append({title, message, fatal});
                });
        connect(&session, &TRoomSession::alertRequested, this,
                [this](bool closeApp, const QString &m, const QString &by, const QString &type, int icon) {
                    alerts.append({closeApp, m, by, type, icon});
                });
        connect(&session, &TRoomSession::systemLineRequested, this,
                [this](const QString &lead, const QString &text, const QString &tail) {
                    systemLines.append({lead, text, tail});
                });
        connect(&session, &TRoomSession::lifecycle, this, [this](SessionEvent event) { events.append(event); });
        // Connected after the recording slot for the same signal, so GSTYLE is already in routed
        // when the answer goes out. Without actAsWindow the recorder sends nothing.
        if (actAsWindow) {
            connect(&session, &TRoomSession::roomLine, this, [this](ServerWord word, const TServerLine &) {
                if (word == ServerWord::GSTYLE)
                    m_session.SendDataLine(QStringLiteral("1GSETTINGS|"));
            });
        }
    }

    // The words alone, in order of arrival, for comparing a whole sequence in one check.
    QList<ServerWord> RoutedWords() const
    {
        QList<ServerWord> words;
        for (const Routed &r : routed)
            words.append(r.word);
        return words;
    }
    int Count(SessionEvent event) const { return int(events.count(event)); }
    // Empties the records but leaves the connections in place, so one recorder can serve several
    // steps of a test.
    void Clear()
    {
        routed.clear();
        errors.clear();
        alerts.clear();
        systemLines.clear();
        events.clear();
    }

    QList<Routed> routed;
    QList<Error> errors;
    QList<Alert> alerts;
    QList<QStringList> systemLines;
    QList<SessionEvent> events;

private:
    TRoomSession &m_session;
};
