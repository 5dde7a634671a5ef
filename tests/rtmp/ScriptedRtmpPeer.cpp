/*
 * Plays the server side of one RTMP connection on its own thread. The script methods only append
 * closures to m_steps; run() accepts the client, does the handshake and then calls the steps in
 * order until one returns false. Incoming bytes go through m_reader into m_received, which the
 * mutex guards because the test thread reads it too. After the script, run() keeps reading until
 * stop() is called or the connection ends. The static builders return ready chunked messages to
 * pass to send().
 */
#include "ScriptedRtmpPeer.h"

#include "RtmpTestUtil.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace RtmpTest;

namespace {
constexpr int kStepTimeoutMs = 8000;

QString commandName(const ChunkMessage& m)
{
    // Only types 20 and 18 whose body starts with an AMF0 string have a name; for others it stays
    // empty, and commands() leaves those out.
    if ((m.type != 20 && m.type != 18) || m.payload.size() < 3 || m.payload[0] != 0x02)
        return {};
    const int n = (quint8(m.payload[1]) << 8) | quint8(m.payload[2]);
    return QString::fromLatin1(m.payload.mid(3, n));
}
} // namespace

ScriptedRtmpPeer::ScriptedRtmpPeer()
{
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below. The socket
    // listens from here on, so a client may connect even before start().
    addr.sin_port = 0;
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_listen, 4);
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
}

ScriptedRtmpPeer::~ScriptedRtmpPeer()
{
    // The thread polls m_listen, so it has to be joined before that socket is closed.
    stop();
    if (m_listen >= 0)
        ::close(m_listen);
}

QString ScriptedRtmpPeer::url(const QString& stream) const
{
    return QStringLiteral("rtmp://127.0.0.1:%1/live/%2").arg(m_port).arg(stream);
}

void ScriptedRtmpPeer::expectCommand(const QString& name)
{
    m_steps << [this, name] {
        // Other messages that arrive before the match are passed over and stay in m_received, but
        // later steps do not look at them again.
        return readUntil([&](const Received& r) { return r.commandName == name; }, kStepTimeoutMs);
    };
}

void ScriptedRtmpPeer::expectMessageType(int type)
{
    m_steps << [this, type] { return readUntil([&](const Received& r) { return r.message.type == type; }, kStepTimeoutMs); };
}

void ScriptedRtmpPeer::send(const QByteArray& bytes)
{
    m_steps << [this, bytes] { return writeAll(bytes); };
}

void ScriptedRtmpPeer::sendFiller(qint64 total)
{
    m_steps << [this, total] {
        // one chunk per message, so every wire size from 12 bytes up is possible
        if (!writeAll(setChunkSize(0xFFFFFF)))
            return false;
        // Counts everything sent since the handshake, including the 16 bytes of the chunk size
        // message just written. A message takes at least 12 bytes, so a smaller rest can only be
        // accepted when it is 0.
        qint64 left = total - m_sentAfterHandshake;
        if (left < 12)
            return left == 0;
        // Rounds up so that no piece exceeds 1000012 bytes on the wire, which is 1000000 of
        // payload plus the 12-byte header. With 2500000 left this gives 3 pieces of 833333, 833333
        // and 833334; the last one takes whatever the divisions left over.
        const qint64 pieces = (left + 1000011) / 1000012;
        for (qint64 i = 0; i < pieces; ++i) {
            const qint64 wire = i + 1 < pieces ? left / (pieces - i) : left;
            const QByteArray msg = chunked(6, 0x30, 1, QByteArray(int(wire - 12), 'f'), 0xFFFFFF);
            if (!writeAll(msg))
                return false;
            left -= wire;
        }
        return m_sentAfterHandshake == total;
    };
}

void ScriptedRtmpPeer::pause(int ms)
{
    m_steps << [this, ms] {
        // Goes on reading while it waits, so the client's sends do not back up and arrival times
        // stay close to the truth. holdReading() sleeps instead for the opposite effect.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms && !m_stop)
            readSome(int(ms - t.elapsed()));
        return true;
    };
}

void ScriptedRtmpPeer::holdReading(int ms)
{
    m_steps << [this, ms] {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms && !m_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return true;
    };
}

void ScriptedRtmpPeer::closeConnection()
{
    m_steps << [this] {
        ::shutdown(m_client, SHUT_RDWR);
        // Only a shutdown: the descriptor stays open until stop() closes it after the join, so the
        // thread never uses a number that was already given back.
        return true;
    };
}

void ScriptedRtmpPeer::start() { m_thread = std::thread(&ScriptedRtmpPeer::run, this); }

bool ScriptedRtmpPeer::waitScript(int ms)
{
    QElapsedTimer t;
    t.start();
    while (!m_scriptDone && t.elapsed() < ms)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // run() stores m_scriptOk before it sets m_scriptDone, so once the flag is seen the result is
    // final.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_scriptDone && m_scriptOk;
}

void ScriptedRtmpPeer::stop()
{
    // The order matters: the flag ends the thread's loops, the join waits for it, and only then is
    // the client socket closed. A second call finds nothing left to do.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_client >= 0)
        ::close(m_client);
    m_client = -1;
}

QList<ScriptedRtmpPeer::Received> ScriptedRtmpPeer::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

QStringList ScriptedRtmpPeer::commands() const
{
    QStringList out;
    for (const Received& r : received()) {
        if (!r.commandName.isEmpty())
            out << r.commandName;
    }
    return out;
}

QString ScriptedRtmpPeer::error() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}

bool ScriptedRtmpPeer::writeAll(const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that would end the test process. A partial send goes round the loop again.
        const ssize_t n = ::send(m_client, p, size_t(left), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
        m_sentAfterHandshake += n;
    }
    return true;
}

bool ScriptedRtmpPeer::readSome(int ms)
{
    // A quiet interval counts as success. False means the client closed, recv failed or the bytes
    // were not valid chunks.
    pollfd p{m_client, POLLIN, 0};
    if (::poll(&p, 1, qMax(ms, 0)) <= 0)
        return true;
    char buf[65536];
    const ssize_t n = ::recv(m_client, buf, sizeof buf, 0);
    if (n <= 0)
        return false;
    if (!m_reader.feed(QByteArray(buf, int(n))))
        return false;
    // Messages completed by the same recv all get this one time.
    const qint64 now = m_clock.elapsed();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const ChunkMessage& m : m_reader.takeMessages())
        m_received << Received{m, now, commandName(m)};
    return true;
}

bool ScriptedRtmpPeer::readUntil(const std::function<bool(const Received&)>& match, int ms)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // m_scanned moves past the match as well, so the next step starts behind it. If
            // connect and createStream arrive together, the first step stops after connect and the
            // second finds createStream without reading.
            while (m_scanned < m_received.size()) {
                if (match(m_received[m_scanned++]))
                    return true;
            }
        }
        // Reads in slices of 50 ms so that a stop request is noticed soon.
        if (t.elapsed() >= ms || m_stop || !readSome(50))
            return false;
    }
}

void ScriptedRtmpPeer::run()
{
    bool ok = false;
    pollfd p{m_listen, POLLIN, 0};
    while (!m_stop && ::poll(&p, 1, 50) == 0) {
    }
    if (!m_stop)
        m_client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
    m_clock.start();
    // In this mode ok stays false and m_scriptDone is set only after stop(), so waitScript()
    // reports false.
    if (m_client >= 0 && m_handshake == Handshake::Silent) {
        // hold the connection and say nothing
        while (!m_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } else if (m_client >= 0) {
        // Returns fewer than n bytes when stopped or when the connection ends, so callers check
        // the size. It never asks recv for more than is missing: chunk data that follows C2 has to
        // stay in the socket for m_reader.
        auto readExactly = [&](int n) {
            QByteArray out;
            while (out.size() < n && !m_stop) {
                pollfd q{m_client, POLLIN, 0};
                if (::poll(&q, 1, 50) <= 0)
                    continue;
                char buf[4096];
                const ssize_t got = ::recv(m_client, buf, size_t(qMin(n - int(out.size()), 4096)), 0);
                if (got <= 0)
                    break;
                out += QByteArray(buf, int(got));
            }
            return out;
        };
        // One version byte and 1536 bytes of C1.
        m_c0c1 = readExactly(1537);
        QByteArray s1(1536, '\0');
        for (int i = 8; i < 1536; ++i)
            s1[i] = char((i * 31 + 7) & 0xFF);
        s1[3] = 9;   // time
        m_s1 = s1;
        // S2 echoes C1
        const QByteArray s0s1s2 = QByteArray(1, 3) + s1 + m_c0c1.mid(1);
        // 3073 is 1 for S0 and 1536 each for S1 and S2. A short send counts as a failed handshake.
        ok = m_c0c1.size() == 1537 && ::send(m_client, s0s1s2.constData(), size_t(s0s1s2.size()), MSG_NOSIGNAL) == 3073;
        m_c2 = ok ? readExactly(1536) : QByteArray();
        ok = ok && m_c2.size() == 1536;
        // The handshake is left out of the count that sendFiller() works from.
        m_sentAfterHandshake = 0;
        for (int i = 0; ok && i < m_steps.size() && !m_stop; ++i) {
            ok = m_steps[i]();
            if (!ok) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_error = QStringLiteral("step %1 failed").arg(i);
            }
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_scriptOk = ok;
    }
    m_scriptDone = true;
    // keep reading what the client sends until told to stop or closed
    while (!m_stop && m_client >= 0 && readSome(20)) {
    }
}

QByteArray ScriptedRtmpPeer::connectReply(double id, const QByteArray& code, const QByteArray& level)
{
    // 03 opens an object and 000009, an empty name with the end marker, closes it.
    const QByteArray props = hex("03") + amfName("fmsVer") + amfString("FMS/3,0,1,123") + amfName("capabilities")
        + amfNumber(31) + hex("000009");
    const QByteArray info = hex("03") + amfName("level") + amfString(level) + amfName("code") + amfString(code)
        + amfName("description") + amfString("Connection.") + amfName("objectEncoding") + amfNumber(0) + hex("000009");
    // The level alone decides the reply name: "error" gives _error, every other level _result.
    return chunked(3, 20, 0, command(level == "error" ? "_error" : "_result", id, props + info), 4096);
}

QByteArray ScriptedRtmpPeer::createStreamReply(double id)
{
    // The null fills the command object's place; the 1 is the new stream's id, the message stream
    // onStatus() sends on.
    return chunked(3, 20, 0, command("_result", id, hex("05") + amfNumber(1)), 4096);
}

QByteArray ScriptedRtmpPeer::onStatus(const QByteArray& code, const QByteArray& level)
{
    const QByteArray info = hex("03") + amfName("level") + amfString(level) + amfName("code") + amfString(code)
        + amfName("description") + amfString("Status.") + hex("000009");
    return chunked(5, 20, 1, command("onStatus", 0, hex("05") + info), 4096);
}

QByteArray ScriptedRtmpPeer::pingRequest(quint32 value)
{
    QByteArray body = hex("0006") + be32(value);
    return chunked(2, 4, 0, body, 4096);
}

QByteArray ScriptedRtmpPeer::setChunkSize(quint32 size) { return chunked(2, 1, 0, be32(size)); }

QByteArray ScriptedRtmpPeer::serverControl()
{
    // The chunk size goes last because it applies to the chunks after it; all three messages are
    // short enough for the default of 128.
    return chunked(2, 5, 0, be32(5000000)) + chunked(2, 6, 0, be32(5000000) + hex("02")) + setChunkSize(4096);
}
