#include "room/window/voice/VoiceEngine.h"

#include "room/core/Constant.h"
#include "room/window/voice/VoiceCapture.h"
#include "room/window/voice/VoiceLog.h"
#include "room/window/voice/VoicePlayer.h"
#include "room/window/voice/codec/VoiceReceiver.h"

#include <QUdpSocket>

#include <utility>

TVoiceEngine::TVoiceEngine(TVoiceStatus &status, QObject *parent)
    : QObject(parent), m_status(status), m_in(std::make_unique<std::array<char, VoiceMaxDatagram>>()),
      m_out(std::make_unique<std::array<char, VoiceMaxDatagram>>())
{ }

// Defined here because the unique_ptr needs the complete TVoiceReceiver type to delete it, and the
// header only declares that class.
TVoiceEngine::~TVoiceEngine() = default;

void TVoiceEngine::Start()
{
    m_rec = new TVoiceCapture(m_status.recActive, m_status.recRate, m_status.recLevel, this);
    // The handler captures this, which stays valid because the engine owns the capture object and
    // deletes it in Shutdown.
    m_rec->SetBlockHandler([this](const char *block, qsizetype bytes) {
        ++m_status.blocksCaptured;
        recDataAvailable(block, bytes);
    });
    m_ply = new TVoicePlayer(m_status.plyActive, m_status.plyRate, m_status.playedBytesDropped, this);
    // Both players add to the same playedBytesDropped counter, so it holds the sum of the two
    // channels.
    m_uply = new TVoicePlayer(m_status.uplyActive, m_status.uplyRate, m_status.playedBytesDropped, this);
    // The receiver is given both players by reference, so they must exist before it and it must go
    // before them.
    m_receiver = std::make_unique<TVoiceReceiver>(*m_ply, *m_uply);
}

void TVoiceEngine::Shutdown()
{
    // Set first, so that a BindUdp request still in the queue cannot open a new socket during or
    // after the teardown.
    m_shutDown = true;
    UnbindUdp();
    m_receiver.reset();
    // The members are cleared before the objects go: the streams' destructors
    // run the event loop, and a queued request must find nothing.
    delete std::exchange(m_rec, nullptr);
    delete std::exchange(m_ply, nullptr);
    delete std::exchange(m_uply, nullptr);
}

void TVoiceEngine::BindUdp(const QHostAddress &peer, quint16 port, quint64 generation)
{
    // A second call replaces the channel: the old socket goes even if the new one then fails to
    // bind.
    UnbindUdp();
    if (m_shutDown)
        return;
    auto *socket = new QUdpSocket(this);
    // The local address must be of the peer's family to reach it; whatever is not IPv6 is treated
    // as IPv4.
    const QHostAddress local =
        peer.protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress::AnyIPv6 : QHostAddress::AnyIPv4;
    // Port 0 lets the system choose a free port, which is read back below for udpLocalPort.
    if (!socket->bind(local, 0)) {
        qCWarning(lcVoice) << "UDP socket does not open:" << socket->errorString();
        delete socket;
        // Unless the UI thread has asked again meanwhile.
        if (m_status.udpGeneration == generation)
            m_status.udpActive = false;
        return;
    }
    m_socket = socket;
    m_peer = peer;
    m_peerPort = port;
    m_status.udpLocalPort = socket->localPort();
    connect(m_socket, &QUdpSocket::readyRead, this, &TVoiceEngine::ReadPendingDatagrams);
}

void TVoiceEngine::UnbindUdp()
{
    if (!m_socket)
        return;
    m_socket->close();
    // Deleted later, not at once, because this may be reached from a slot of the socket's own
    // readyRead signal.
    m_socket->deleteLater();
    m_socket = nullptr;
    m_status.udpLocalPort = 0;
}

void TVoiceEngine::SendDatagram(const QByteArray &datagram)
{
    if (!m_socket)
        return;
    m_socket->writeDatagram(datagram, m_peer, m_peerPort);
    ++m_status.otherDatagramsSent;
}

// The flag goes through unchanged: true starts capture and false stops it, whatever the method's
// name suggests.
void TVoiceEngine::Stoprec(bool isrecactive)
{
    if (m_rec)
        m_rec->SetActive(isrecactive);
}

void TVoiceEngine::SetPlyActive(bool on)
{
    if (m_ply)
        m_ply->SetActive(on);
}

void TVoiceEngine::SetUPlyActive(bool on)
{
    if (m_uply)
        m_uply->SetActive(on);
}

void TVoiceEngine::SetRecRate(int rate)
{
    if (!m_rec)
        return;
    const bool wasRunning = m_rec->IsActive();
    // TVoiceCapture ignores SetRate while it is active, so the switch-off has to come first.
    m_rec->SetActive(false);
    m_rec->SetRate(rate);
    if (wasRunning)
        m_rec->SetActive(true);
}

void TVoiceEngine::SetPlyRate(int rate)
{
    if (m_ply)
        m_ply->SetRate(rate);
}

void TVoiceEngine::SetUPlyRate(int rate)
{
    if (m_uply)
        m_uply->SetRate(rate);
}

void TVoiceEngine::SetRecDevice(const QAudioDevice &device)
{
    if (!m_rec)
        return;
    const bool wasRunning = m_rec->IsActive();
    // SetDevice only stores the choice; the device is picked when capture is switched on, so a
    // running capture needs the off and on around it.
    m_rec->SetActive(false);
    m_rec->SetDevice(device);
    if (wasRunning)
        m_rec->SetActive(true);
}

void TVoiceEngine::SetPlayDevice(const QAudioDevice &device)
{
    if (!m_ply || !m_uply)
        return;
    // Both states are noted before either player is touched, so that each is restored on its own
    // and a silent player stays off.
    const bool plyRunning = m_ply->IsActive();
    const bool uplyRunning = m_uply->IsActive();
    m_ply->SetActive(false);
    m_uply->SetActive(false);
    m_ply->SetDevice(device);
    m_uply->SetDevice(device);
    if (plyRunning)
        m_ply->SetActive(true);
    if (uplyRunning)
        m_uply->SetActive(true);
}

void TVoiceEngine::SetMicVolume(qreal volume)
{
    if (m_rec)
        m_rec->SetVolume(volume);
}

void TVoiceEngine::SetSoundVolume(qreal volume)
{
    if (m_ply)
        m_ply->SetVolume(volume);
    if (m_uply)
        m_uply->SetVolume(volume);
}

void TVoiceEngine::FeedCapturedPcm(const QByteArray &pcm)
{
    if (m_rec)
        m_rec->Feed(pcm.constData(), pcm.size());
}

void TVoiceEngine::recDataAvailable(const char *data, qsizetype length)
{
    if (Constant::TcpConnected != 1)
        return;
    const VoiceChannel channel = OutgoingVoiceChannel(Constant::DuplexMic.IsYes());
    // Checked before the block is built; the socket may be null here, and m_socket is used below
    // without another test.
    if (!VoiceSendOpen(Constant::TcpConnected, m_socket != nullptr, data, length))
        return;
    // The largest block is far below a datagram; a longer one is cut.
    const qsizetype bytes = qMin(length, 2 * (VoiceMaxDatagram - VoiceTagSize));
    const qsizetype size = BuildVoiceDatagram(channel, data, bytes, m_out->data());
    m_socket->writeDatagram(m_out->data(), size, m_peer, m_peerPort);
    ++m_status.datagramsSent;
}

void TVoiceEngine::udpreciverUDPRead(const char *data, qsizetype length)
{
    if (!m_receiver)
        return;
    switch (m_receiver->Receive(QByteArrayView(data, length), Constant::SoundOn, Constant::TalkerIgnored,
                                Constant::TalkerIgnoredMulti)) {
    case VoiceChannel::Main: ++m_status.datagramsPlayedMain; break;
    case VoiceChannel::Duplex: ++m_status.datagramsPlayedDuplex; break;
    case VoiceChannel::None: ++m_status.datagramsDropped; break;
    }
}

void TVoiceEngine::ReadPendingDatagrams()
{
    QHostAddress sender;
    quint16 senderPort = 0;
    // Reads until the queue is empty, since QUdpSocket does not signal readyRead again while
    // earlier datagrams are left unread. m_socket is tested on each round in case the channel was
    // closed meanwhile.
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const qint64 got = m_socket->readDatagram(m_in->data(), qint64(m_in->size()), &sender, &senderPort);
        if (got < 0)
            break;
        // Voice is taken only from the room server's address and port.
        if (senderPort != m_peerPort || !sender.isEqual(m_peer, QHostAddress::TolerantConversion)) {
            ++m_status.datagramsFromOthers;
            continue;
        }
        ++m_status.datagramsFromPeer;
        udpreciverUDPRead(m_in->data(), qsizetype(got));
    }
}
