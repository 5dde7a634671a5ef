/*
 * Turns calls from the UI thread into work for an engine object living on a thread of its own.
 * Methods convert their arguments first, a letter to a rate or a percentage to a fraction, and
 * then post a small function; the queue runs these in the order they were posted. The engine's
 * running states are read from m_status, so a player's state read right after a request may still
 * be the old one. Only RunOnVoiceThread and the destructor wait for the voice thread.
 */
#include "room/window/voice/Voice.h"

#include "room/core/Constant.h"
#include "room/window/voice/VoiceDevices.h"
#include "room/window/voice/VoiceEngine.h"
#include "room/window/voice/VoiceLog.h"
#include "room/window/voice/codec/VoiceQuality.h"

#include <QHostAddress>

TVoice::TVoice(QObject *parent) : QObject(parent), m_engine(new TVoiceEngine(m_status))
{
    m_thread.setObjectName(QStringLiteral("voice"));
    m_engine->moveToThread(&m_thread);
    // An object with a parent cannot change threads, so the engine has none and is deleted when
    // the thread finishes.
    connect(&m_thread, &QThread::finished, m_engine, &QObject::deleteLater);
    m_thread.start();
    Post([](TVoiceEngine &e) { e.Start(); });
}

TVoice::~TVoice()
{
    // Shutdown runs behind the requests queued before it; only then may the loop quit, and wait()
    // keeps m_thread from being destroyed while running.
    RunOnVoiceThread([](TVoiceEngine &e) { e.Shutdown(); });
    m_thread.quit();
    m_thread.wait();
}

// f is moved or copied into the queued call, because the caller's own may be gone by the time it
// runs.
template <typename F> void TVoice::Post(F &&f)
{
    TVoiceEngine *engine = m_engine;
    QMetaObject::invokeMethod(
        engine, [engine, f = std::forward<F>(f)]() { f(*engine); }, Qt::QueuedConnection);
}

void TVoice::RunOnVoiceThread(const std::function<void(TVoiceEngine &)> &f)
{
    TVoiceEngine *engine = m_engine;
    // A blocking queued call from the voice thread to itself would deadlock, so there f runs
    // directly. Otherwise capturing f by reference works because the caller waits.
    if (QThread::currentThread() == &m_thread)
        f(*engine);
    else
        QMetaObject::invokeMethod(
            engine, [engine, &f]() { f(*engine); }, Qt::BlockingQueuedConnection);
}

bool TVoice::Activate(const QString &host, quint16 port)
{
    // Closing first means a failed lookup leaves the channel inactive instead of on the old peer.
    Deactivate();
    const QHostAddress peer = ResolveUdpPeer(host);
    if (peer.isNull() || port == 0) {
        qCWarning(lcVoice) << "UDP peer does not resolve";
        return false;
    }
    // Starting from n this gives n + 1; activating again while active gives n + 3, because
    // Deactivate counts one as well.
    const quint64 generation = ++m_status.udpGeneration;
    // Set before the socket is bound; datagrams sent meanwhile queue behind the bind.
    m_status.udpActive = true;
    Post([peer, port, generation](TVoiceEngine &e) { e.BindUdp(peer, port, generation); });
    return true;
}

void TVoice::Deactivate()
{
    if (!m_status.udpActive)
        return;
    ++m_status.udpGeneration;
    m_status.udpActive = false;
    Post([](TVoiceEngine &e) { e.UnbindUdp(); });
}

void TVoice::SendDatagram(const QByteArray &datagram)
{
    Post([datagram](TVoiceEngine &e) { e.SendDatagram(datagram); });
}

void TVoice::Stoprec(bool isrecactive)
{
    m_recActive = isrecactive;
    Post([isrecactive](TVoiceEngine &e) { e.Stoprec(isrecactive); });
}

void TVoice::SetPlyActive(bool on)
{
    Post([on](TVoiceEngine &e) { e.SetPlyActive(on); });
}

void TVoice::SetUPlyActive(bool on)
{
    Post([on](TVoiceEngine &e) { e.SetUPlyActive(on); });
}

void TVoice::SetRecQuality(const QString &letter)
{
    Constant::VoiceQuality = letter;
    const int rate = VoiceRateForQuality(letter);
    Post([rate](TVoiceEngine &e) { e.SetRecRate(rate); });
    emit recQualityChanged(VoiceMenuLetter(letter));
}

void TVoice::SetPlyQuality(const QString &letter)
{
    if (Constant::InPrivateCall == QLatin1StringView("YES"))
        return;
    const int rate = VoiceRateForQuality(letter);
    Post([rate](TVoiceEngine &e) { e.SetPlyRate(rate); });
}

void TVoice::SetUPlyQuality(const QString &letter)
{
    if (Constant::InPrivateCall == QLatin1StringView("YES"))
        return;
    const int rate = VoiceRateForQuality(letter);
    Post([rate](TVoiceEngine &e) { e.SetUPlyRate(rate); });
}

void TVoice::BackToRoomQuality(const QList<TTalkerQuality> &users)
{
    // Talkers on the same channel share one player, so with M followed by H the rate for H is set
    // last. Nothing changes while InPrivateCall is still "YES".
    for (const TTalkerQuality &user : users) {
        if (user.talking)
            SetPlyQuality(user.quality);
        if (user.talkingMulti)
            SetUPlyQuality(user.quality);
    }
}

void TVoice::SetRecDevice(const QByteArray &id)
{
    const QAudioDevice device = FindVoiceInput(id);
    Post([device](TVoiceEngine &e) { e.SetRecDevice(device); });
}

void TVoice::SetPlayDevice(const QByteArray &id)
{
    const QAudioDevice device = FindVoiceOutput(id);
    Post([device](TVoiceEngine &e) { e.SetPlayDevice(device); });
}

void TVoice::SetMicVolume(int percent)
{
    // 150 becomes 1.0, -5 becomes 0 and 45 becomes 0.45.
    const qreal volume = qBound(0, percent, 100) / 100.0;
    Post([volume](TVoiceEngine &e) { e.SetMicVolume(volume); });
}

void TVoice::SetSoundVolume(int percent)
{
    const qreal volume = qBound(0, percent, 100) / 100.0;
    Post([volume](TVoiceEngine &e) { e.SetSoundVolume(volume); });
}

void TVoice::FeedCapturedPcm(const QByteArray &pcm)
{
    Post([pcm](TVoiceEngine &e) { e.FeedCapturedPcm(pcm); });
}
