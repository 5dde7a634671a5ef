#pragma once
// Voice of the room window: the UI thread's side of the voice thread.
// Every request is queued to the voice thread, which owns the UDP socket,
// the microphone (rec) and the two playback devices (ply, uply); nothing
// here blocks on it. The flags the voice thread reads (SoundOn,
// TalkerIgnored, DuplexMic, TcpConnected) are atomics of Constant.
//
// It is also the session's UDP channel (IUdpTransport): the UDP login and
// the keep-alive leave through the same socket as the voice. Hand it to
// TRoomSession as its transport.
#include "room/session/UdpTransport.h"
#include "room/window/voice/VoiceStatus.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

class QAudioDevice;
class TVoiceEngine;

// One user of the list as BackToRoomQuality needs it.
struct TTalkerQuality {
    bool talking = false;      // FuserTalking is "YES": the main microphone
    bool talkingMulti = false; // FUserTalkingMulti is "YES": the second microphone
    QString quality;           // FaudioQuality
};

class TVoice final : public QObject, public IUdpTransport
{
    Q_OBJECT
public:
    explicit TVoice(QObject *parent = nullptr);
    // Closes the devices and the socket and waits for the voice thread.
    ~TVoice() override;

    // ---- The UDP channel (thread-safe) ----
    // Resolves host (a literal address, or a name looked up here) and opens
    // a local port towards host:port on the voice thread. False when the
    // host does not resolve or port is 0; the channel then stays inactive.
    bool Activate(const QString &host, quint16 port) override;
    void Deactivate() override;
    bool IsActive() const override { return m_status.udpActive; }
    // One datagram to the peer; dropped while the channel is inactive.
    void SendDatagram(const QByteArray &datagram) override;
    quint16 LocalPort() const { return m_status.udpLocalPort; }

    // ---- Switches ----
    // Capture on (True) or off (False).
    void Stoprec(bool isrecactive);
    void SetPlyActive(bool on);
    void SetUPlyActive(bool on);
    // The running states; capture as last switched here, the players as
    // the voice thread has them (a datagram switches a player on).
    bool IsRecActive() const { return m_recActive; }
    bool IsPlyActive() const { return m_status.plyActive; }
    bool IsUPlyActive() const { return m_status.uplyActive; }
    // Peak of the last captured block, 0 to 100.
    int RecLevel() const { return m_status.recLevel; }

    // ---- Quality ----
    // Capture rate by letter; VoiceQuality takes the letter as given; the
    // quality menu follows recQualityChanged.
    void SetRecQuality(const QString &letter);
    // Playback rate of ply / uply by letter; nothing while InPrivateCall is
    // "YES". The player goes off until the next datagram of its channel.
    void SetPlyQuality(const QString &letter);
    void SetUPlyQuality(const QString &letter);
    // After a private call: every talker's player back to that talker's
    // quality, in list order.
    void BackToRoomQuality(const QList<TTalkerQuality> &users);

    // ---- Devices and volume ----
    // By device id; an empty id, or one no longer present, is the system's
    // default device.
    void SetRecDevice(const QByteArray &id);
    void SetPlayDevice(const QByteArray &id);
    // 0 to 100 percent.
    void SetMicVolume(int percent);
    void SetSoundVolume(int percent);

    // Captured PCM from elsewhere than the microphone (tests, tools).
    void FeedCapturedPcm(const QByteArray &pcm);

    const TVoiceStatus &Status() const { return m_status; }
    QThread *VoiceThread() { return &m_thread; }
    // Runs f on the voice thread and waits for it (tests and tools only).
    void RunOnVoiceThread(const std::function<void(TVoiceEngine &)> &f);

signals:
    // The quality menu item to check: "H", "M" or "L".
    void recQualityChanged(const QString &menuLetter);

private:
    template <typename F> void Post(F &&f);

    TVoiceStatus m_status;
    QThread m_thread;
    TVoiceEngine *m_engine = nullptr;
    bool m_recActive = false;
};
