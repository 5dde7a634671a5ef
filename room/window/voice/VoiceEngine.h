#pragma once
// The voice thread's object: it owns the UDP socket, the microphone (rec)
// and both playback devices (ply for "Audio1", uply for "Audio2"), and is
// the only one to touch them. Every method runs on the voice thread; the UI
// thread reaches them through TVoice, which queues each request.
#include "room/window/voice/VoiceStatus.h"
#include "room/window/voice/codec/VoiceDatagram.h"

#include <QAudioDevice>
#include <QByteArray>
#include <QHostAddress>
#include <QObject>

#include <array>
#include <memory>

class QUdpSocket;
class TVoiceCapture;
class TVoicePlayer;
class TVoiceReceiver;

class TVoiceEngine final : public QObject
{
    Q_OBJECT
public:
    explicit TVoiceEngine(TVoiceStatus &status, QObject *parent = nullptr);
    ~TVoiceEngine() override;

    // Creates the devices' objects; called once the object is on its thread.
    void Start();
    // Closes the devices and the socket before the thread ends.
    void Shutdown();

    // The UDP channel: a local port (any) towards the peer; only the peer's
    // datagrams are read. generation tells a late failure from a newer try.
    void BindUdp(const QHostAddress &peer, quint16 port, quint64 generation);
    void UnbindUdp();
    bool UdpActive() const { return m_socket != nullptr; }
    // One datagram to the peer; dropped while the channel is inactive.
    void SendDatagram(const QByteArray &datagram);

    // Capture on or off.
    void Stoprec(bool isrecactive);
    void SetPlyActive(bool on);
    void SetUPlyActive(bool on);
    // Capture restarts at the new rate only if it was running.
    void SetRecRate(int rate);
    // The player goes off; the next datagram of its channel switches it on.
    void SetPlyRate(int rate);
    void SetUPlyRate(int rate);
    // Capture, or both players, move to the device; what ran runs again.
    void SetRecDevice(const QAudioDevice &device);
    void SetPlayDevice(const QAudioDevice &device);
    void SetMicVolume(qreal volume);
    void SetSoundVolume(qreal volume);
    // Captured PCM from elsewhere than the device (tests, tools).
    void FeedCapturedPcm(const QByteArray &pcm);

    // One 20 ms captured block: encoded and sent as one voice datagram.
    void recDataAvailable(const char *data, qsizetype length);
    // One received datagram: decoded and played on its channel's device.
    void udpreciverUDPRead(const char *data, qsizetype length);

    TVoicePlayer *ply() const { return m_ply; }
    TVoicePlayer *uply() const { return m_uply; }
    TVoiceCapture *rec() const { return m_rec; }

private:
    void ReadPendingDatagrams();

    TVoiceStatus &m_status;
    QUdpSocket *m_socket = nullptr;
    QHostAddress m_peer;
    quint16 m_peerPort = 0;
    TVoiceCapture *m_rec = nullptr;
    TVoicePlayer *m_ply = nullptr;
    TVoicePlayer *m_uply = nullptr;
    std::unique_ptr<TVoiceReceiver> m_receiver;
    bool m_shutDown = false;
    // One datagram each way; sized once, reused for every block.
    std::unique_ptr<std::array<char, VoiceMaxDatagram>> m_in;
    std::unique_ptr<std::array<char, VoiceMaxDatagram>> m_out;
};
