/*
 * Runs one RTMP client connection: TCP connect, handshake, the connect command, then a thread that
 * feeds received bytes to the decoder while other threads send. Connect comes first, then Publish
 * or Play, and media tags after Publish. Sending and receiving keep separate chunk states,
 * m_rtmpSend under m_mutexSend and m_rtmp on the receive thread, so neither disturbs the other's
 * headers. Results reach a waiting caller under m_mutexResult. A failed send or a receive error
 * ends the connection for good, and the socket handle stays open until the destructor has dealt
 * with the thread.
 */
#include "room/camera/Connection.h"

#include "room/camera/AacTag.h"
#include "room/camera/AvcTag.h"
#include "room/camera/CodecFactory.h"
#include "room/camera/InvokeBuffer.h"
#include "room/camera/PingBuffer.h"
#include "room/camera/RtmpLog.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Rounds down and never goes below 0, so less than one millisecond left already counts as a
// time-out.
int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for fd to become ready for events, in slices so that an abort is
// seen; 1 ready, 0 time-out or abort, -1 error.
template <typename Aborted>
int PollSliced(int fd, short events, Clock::time_point deadline, Aborted aborted)
{
    for (;;) {
        if (aborted())
            return 0;
        const int left = RemainingMs(deadline);
        if (left == 0)
            return 0;
        pollfd p{fd, events, 0};
        // One poll lasts at most a slice, as setting bAbort does not wake it; the abort is seen
        // when the slice ends.
        const int rc = ::poll(&p, 1, std::min(left, TConnection::kWaitSliceMs));
        if (rc < 0 && errno == EINTR)
            continue;
        if (rc < 0)
            return -1;
        // Ready also covers an error or a hang-up on the socket; the caller's next socket call
        // reports which it was.
        if (rc > 0)
            return 1;
    }
}

bool ParsePort(const std::string& text, int& port)
{
    if (text.empty())
        return true;   // "host:" keeps the default
    // Five digits at most keep atoi within range: "99999" is parsed and then refused as above
    // 65535. port is written only on success.
    if (text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int p = std::atoi(text.c_str());
    if (p < 1 || p > 65535)
        return false;
    port = p;
    return true;
}
}   // namespace

const uint8_t* TConnection::HandshakeBlock()
{
    // Built once, on first use, and the same for each connection. The bytes come from a fixed
    // seed, so they are filler and not random data.
    static const std::vector<uint8_t> block = [] {
        std::vector<uint8_t> b(kHandshakeSize);
        b[0] = 0x00;
        b[1] = 0x00;
        b[2] = 0x0B;
        b[3] = 0xB8;   // time: 3000 ms
        // bytes 4-7 stay zero: the simple handshake
        uint32_t x = 0x2545F491u;
        for (int i = 8; i < kHandshakeSize; ++i) {
            // A xorshift step: from a seed other than 0 it never reaches 0, so the sequence does
            // not get stuck. The low byte of each state is stored.
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            b[static_cast<size_t>(i)] = static_cast<uint8_t>(x);
        }
        return b;
    }();
    return block.data();
}

TConnection::TConnection()
{
    m_decoder.m_pCon = this;
    // Starting values for the channels; SendControl and WriteTag fill in all these fields again
    // for channels 2 and 4 before each message.
    for (int i = 0; i < 12; ++i) {
        tagHeader& h = m_rtmpSend.GetHeader(i);
        h.bCreate = true;
        h.nAMFType = RtmpType::Command;
        h.nAMFSize = 0;
        h.nStreamID = 1;
        h.nTimer = 0;
    }
}

TConnection::~TConnection()
{
    // The order matters: the shutdown wakes a blocked recv, the join waits for the loop to end,
    // and only then is the handle closed. Closed earlier, its number could be reused by another
    // open while the thread still reads from it.
    CloseSocket();
    if (m_thread.joinable()) {
        // A thread cannot join itself, and destroying a std::thread that is still joinable ends
        // the process.
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

bool TConnection::Connect(tagCONN_INFO* serverInfo)
{
    if (!serverInfo)
        return false;
    try {
        // Kept as a plain pointer and read during later waits and sends, so the record must
        // outlive this object's use of it.
        m_rtmp.m_pServerInfo = serverInfo;
        const std::string& ip = serverInfo->strServerIP;
        const auto colon = ip.find(':');
        // Without a colon the whole text is the host. "cam:1936" gives port 1936, while "cam" and
        // "cam:" both keep the default.
        const std::string host = ip.substr(0, colon);
        int port = kDefaultPort;
        if (colon != std::string::npos && !ParsePort(ip.substr(colon + 1), port)) {
            RtmpLog(TRtmpLogLevel::Warning, "camera server " + host + ": the port is not a number from 1 to 65535");
            return false;
        }
        m_peer = host + ":" + std::to_string(port);
        if (host.empty() || !OpenSocket(host, port)) {
            RtmpLog(TRtmpLogLevel::Warning, "camera server " + m_peer + ": no connection");
            return false;
        }
        // The handshake reads the socket itself, so it has to finish before the receive thread
        // starts taking bytes.
        if (!HandShake()) {
            RtmpLog(TRtmpLogLevel::Warning, "camera server " + m_peer + ": no handshake");
            return false;
        }
        if (!SendCommand(3, "connect"))
            return false;
        if (!StartReceiveThread())
            return false;
        // Gives the peer time to refuse. True then means that the receive loop is still running,
        // not that an answer to the connect command was seen.
        Pause(kCommandPauseMs);
        return m_runing.load();
    } catch (const std::exception&) {
        return false;
    }
}

bool TConnection::OpenSocket(const std::string& host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return false;
    sockaddr_in addr{};
    // The hints ask for IPv4 only, so the first result holds a sockaddr_in; further addresses of
    // the host are not tried.
    std::memcpy(&addr, found->ai_addr, sizeof addr);
    ::freeaddrinfo(found);
    addr.sin_port = htons(static_cast<uint16_t>(port));

    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Set before connecting, because TCP agrees on its window scale while the connection is being
    // opened.
    const int size = kSocketBuffer;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);

    // Non-blocking for the connect only, so that the wait for it has a limit and sees an abort.
    const int flags = ::fcntl(fd, F_GETFL);
    bool ok = flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
    if (ok) {
        const int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        if (rc != 0 && errno != EINPROGRESS) {
            ok = false;
        } else if (rc != 0) {
            int err = 0;
            socklen_t len = sizeof err;
            const auto deadline = Clock::now() + std::chrono::milliseconds(kConnectWaitMs);
            // A refused connect makes the socket writable too, so SO_ERROR decides whether it
            // worked.
            ok = PollSliced(fd, POLLOUT, deadline, [this] { return Aborted(); }) == 1
                 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
        }
    }
    // Back to blocking, as the receive thread relies on recv to wait for data.
    ok = ok && ::fcntl(fd, F_SETFL, flags) == 0;
    if (!ok) {
        ::close(fd);
        return false;
    }
    m_socket = fd;
    return true;
}

bool TConnection::Aborted() const
{
    const tagCONN_INFO* info = m_rtmp.m_pServerInfo;
    return info && info->bAbort.load();
}

// Zero or a negative setting falls back to the default. SendAll asks again after each progress, so
// a changed value takes effect during a long send.
int TConnection::SendTimeoutMs() const
{
    const tagCONN_INFO* info = m_rtmp.m_pServerInfo;
    const int ms = info ? info->nSendTimeoutMs.load() : tagCONN_INFO::kDefaultSendTimeoutMs;
    return ms > 0 ? ms : tagCONN_INFO::kDefaultSendTimeoutMs;
}

std::string TConnection::PeerName() const { return m_peer.empty() ? std::string("camera server") : m_peer; }

// The caller holds m_mutexSend, otherwise two messages could mix on the wire. After a failure sent
// tells how many bytes had already gone out.
bool TConnection::SendAll(const uint8_t* data, size_t size, size_t& sent)
{
    // The send time-out: a send fails when the peer takes nothing for that
    // long, so a server that hangs cannot hold a writer for ever.
    sent = 0;
    if (m_socket < 0)
        return false;
    auto deadline = Clock::now() + std::chrono::milliseconds(SendTimeoutMs());
    while (sent < size) {
        if (Aborted())
            return false;
        // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the
        // process. MSG_DONTWAIT keeps this one call from blocking on the blocking socket, so the
        // waiting is done in PollSliced.
        const ssize_t n = ::send(m_socket, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            // Progress restarts the clock: with 5000 ms, a peer that takes some bytes every 4
            // seconds never times out, however long the whole send lasts.
            deadline = Clock::now() + std::chrono::milliseconds(SendTimeoutMs());
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            return false;
        if (PollSliced(m_socket, POLLOUT, deadline, [this] { return Aborted(); }) != 1)
            return false;
    }
    return true;
}

bool TConnection::ReceiveAll(uint8_t* data, size_t size, int msTimeout)
{
    // One deadline covers the whole read and, unlike in SendAll, is not extended when bytes
    // arrive.
    const auto deadline = Clock::now() + std::chrono::milliseconds(msTimeout);
    while (size > 0) {
        if (PollSliced(m_socket, POLLIN, deadline, [this] { return Aborted(); }) != 1)
            return false;   // time-out, abort or error
        const ssize_t n = ::recv(m_socket, data, size, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;   // closed before the handshake was complete
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool TConnection::HandShake()
{
    std::vector<uint8_t> c0c1(1 + kHandshakeSize);
    c0c1[0] = 3;
    std::memcpy(c0c1.data() + 1, HandshakeBlock(), kHandshakeSize);
    // Held over the full exchange, so nothing else can be sent before C2.
    std::lock_guard<std::mutex> lock(m_mutexSend);
    size_t sent = 0;
    if (!SendAll(c0c1.data(), c0c1.size(), sent))
        return false;
    // S0, S1 and S2 are read to their exact length, so the next byte on the socket is the first
    // one of the server's chunk stream.
    std::vector<uint8_t> s0s1s2(1 + 2 * kHandshakeSize);
    if (!ReceiveAll(s0s1s2.data(), s0s1s2.size(), kHandshakeWaitMs))
        return false;
    return SendAll(s0s1s2.data() + 1, kHandshakeSize, sent);   // C2 = S1
}

bool TConnection::StartReceiveThread()
{
    // A finished thread stays joinable until the destructor joins it, so an object gets one
    // receive thread and a new connection needs a new object.
    if (m_runing.load() || m_thread.joinable())
        return false;
    // Set before the thread exists: the loop tests m_runing first and would otherwise end at once.
    m_runing = true;
    m_bThreadRun = true;
    try {
        m_thread = std::thread(&TConnection::ReceiveThread, this);
    } catch (const std::exception&) {
        m_runing = false;
        m_bThreadRun = false;
        return false;
    }
    return true;
}

void TConnection::ReceiveThread()
{
    // An exception leaving a thread function would end the process, so whatever is thrown here
    // finishes the loop like a closed connection.
    try {
        std::vector<uint8_t> block(kReceiveBlock);
        while (m_runing.load()) {
            // Blocks until data comes, the peer closes or CloseSocket shuts the socket down; the
            // last two give 0 or an error and end the loop.
            const ssize_t n = ::recv(m_socket, block.data(), block.size(), 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            m_nTotalReceiv += static_cast<uint32_t>(n);
            // Wraps the block without copying; the next recv overwrites these bytes.
            TByteBuffer in(block.data(), static_cast<int32_t>(n));
            m_decoder.DecodeReciveUnite(m_rtmp, in);
            if (m_decoder.Failed())
                break;
            if (m_nTotalReceiv >= m_nNextByteRead) {
                // The server is told the byte count once per kAckStep. The count is sent before a
                // possible reset, after which both numbers start over together.
                m_nNextByteRead += kAckStep;
                SendAcknowledgement();
                if (m_nTotalReceiv > kAckCountReset) {
                    m_nTotalReceiv = 0;
                    m_nNextByteRead = kAckStep;
                }
            }
        }
    } catch (...) {
    }
    {
        // The flag changes under the lock so that WaitForResult cannot test it, miss the
        // notification and then go to sleep.
        std::lock_guard<std::mutex> lock(m_mutexResult);
        m_runing = false;
        m_bThreadRun = false;
    }
    m_resultChanged.notify_all();
}

bool TConnection::SendLocked(TByteBuffer& _out)
{
    // Takes a buffer just written as well as one already flipped, since Flip leaves position 0
    // alone.
    _out.Flip();
    if (_out.Remain() == 0)
        return true;
    const size_t size = static_cast<size_t>(_out.Remain());
    size_t sent = 0;
    if (SendAll(_out.Buf(), size, sent))
        return true;
    // What went out of this message cannot be taken back: nothing may follow
    // it on this connection.
    if (m_runing.load() && !Aborted()) {
        // Logged only while the receive loop is up, so a send cut off by CloseSocket or an abort
        // stays quiet.
        RtmpLog(TRtmpLogLevel::Warning, PeerName() + ": a send failed after " + std::to_string(sent) + " of "
                                            + std::to_string(size) + " bytes; the connection is closed");
    }
    CloseSocket();
    return false;
}

bool TConnection::SendControl(int type, TByteBuffer& payload)
{
    // Protocol and user control messages: chunk stream 2, message stream 0.
    std::lock_guard<std::mutex> lock(m_mutexSend);
    tagHeader& h = m_rtmpSend.GetHeader(2);
    h.bCreate = true;
    h.nTimer = 0;
    // The payload must be ready to read, as its remaining bytes become the message length.
    h.nAMFSize = payload.Remain();
    h.nAMFType = type;
    h.nStreamID = 0;
    TByteBuffer out;
    m_encoder.EncodePacket(m_rtmpSend, 2, out, payload);
    return SendLocked(out);
}

bool TConnection::SendAcknowledgement()
{
    TByteBuffer payload(4);
    payload.PutInt(static_cast<int32_t>(m_nTotalReceiv));
    // The buffer of 4 has a capacity of 512, so without the flip the message would be the 508
    // unused bytes behind the number.
    payload.Flip();
    return SendControl(RtmpType::Acknowledgement, payload);
}

bool TConnection::PingServer(TPingBuffer& bufPing) { return SendControl(RtmpType::UserControl, bufPing); }

// For messages that are already chunked, such as those of TCodecFactory.
bool TConnection::Write(TByteBuffer& _out)
{
    std::lock_guard<std::mutex> lock(m_mutexSend);
    // Built by another encoder: the chunk streams' previous headers are no
    // longer what the server holds.
    m_encoder.ForgetHeaders();
    return SendLocked(_out);
}

bool TConnection::WriteTag(TByteBuffer& bufTag, int dataType, int timeStamp)
{
    bufTag.Flip();
    const int32_t length = bufTag.Remain();
    std::lock_guard<std::mutex> lock(m_mutexSend);
    tagHeader& h = m_rtmpSend.GetHeader(4);
    h.bCreate = true;
    h.nAMFSize = length;
    h.nAMFType = dataType;
    h.nStreamID = 1;
    // Audio and video share channel 4 and are told apart by dataType; a negative time is sent as
    // 0.
    h.nTimer = timeStamp < 0 ? 0 : timeStamp;
    // Leaves room for the chunk headers: a tag of 1000 bytes asks for 1212 and gets 1536. The
    // product is 64-bit because length * 12 could overflow, and a low estimate only costs a
    // reallocation.
    TByteBuffer out(static_cast<int32_t>(static_cast<int64_t>(length) * 12 / 10 + 12));
    m_encoder.EncodePacket(m_rtmpSend, 4, out, bufTag);
    return SendLocked(out);
}

bool TConnection::WriteVideo(const uint8_t* data, int32_t size, int typeId, int timestamp)
{
    // The flag lives in this connection's state, so a new connection starts by sending its
    // sequence header again.
    return WriteAvcTag(*this, m_rtmp.m_bFlashInitV, data, size, typeId, timestamp);
}

bool TConnection::WriteAudio(const uint8_t* data, int32_t size, int typeId, int timestamp)
{
    return WriteAacTag(*this, m_rtmp.m_bFlashInitA, data, size, typeId, timestamp);
}

bool TConnection::SendCommand(int nChannelID, const char* strInvoke)
{
    // Commands are built on their own state, as the receive thread owns the
    // chunk streams of m_rtmp.
    TRTMP command;
    // The encoders read these two values from the state they are given, so the fresh one needs
    // them copied.
    command.m_pServerInfo = m_rtmp.m_pServerInfo;
    command.m_strStreamType = m_rtmp.m_strStreamType;
    TInvokeBuffer buf;
    if (!TCodecFactory::MakeCode(command, nChannelID, buf, strInvoke))
        return false;
    return Write(buf);
}

// The answers are not awaited, only given time by the pauses, and publish goes to stream 1. True
// means both commands were sent; whether the server started publishing is reported through the
// result callback.
bool TConnection::Publish()
{
    const bool created = SendCommand(3, "createStream");
    Pause(kCommandPauseMs);
    const bool published = created && SendCommand(4, "publish");
    Pause(kCommandPauseMs);
    return published;
}

bool TConnection::CloseStream()
{
    const bool ok = SendCommand(3, "closeStream");
    Pause(kCommandPauseMs);
    return ok;
}

bool TConnection::Play()
{
    if (!m_rtmp.m_pServerInfo || m_rtmp.m_pServerInfo->strStreamName.empty())
        return false;
    // Results of the single sends are not passed on. A failed one closes the connection, so those
    // after it fail as well.
    SendCommand(3, "createStream");
    Pause(kCommandPauseMs);
    TInvokeBuffer audio, video;
    TCodecFactory::EncodeReceiveAudio(audio, true);
    Write(audio);
    TCodecFactory::EncodeReceiveVideo(video, true);
    Write(video);
    SendCommand(8, "play");
    Pause(kCommandPauseMs);
    // Last, so that the frame rate counts neither the pauses nor frames that arrived during them.
    ResetPlayTime();
    return true;
}

bool TConnection::CallServer(const char* const* strService, int nParamNum)
{
    // The count includes the method name, so less than 1 would leave nothing to call.
    if (nParamNum < 1 || !strService)
        return false;
    TInvokeBuffer buf;
    TCodecFactory::EncodeCall(buf, strService, nParamNum);
    Write(buf);
    Pause(kCommandPauseMs);
    return true;
}

bool TConnection::Seek(double dValue)
{
    TInvokeBuffer buf;
    TCodecFactory::EncodeSeek(buf, dValue);
    Write(buf);
    Pause(kCommandPauseMs);
    return true;
}

bool TConnection::OnResult(const std::string& strResult)
{
    {
        std::lock_guard<std::mutex> lock(m_mutexResult);
        if (m_fnOnResult) {
            try {
                // Runs under m_mutexResult, which protects the result record it fills. The
                // callback must not do anything that takes this lock again, such as CloseSocket,
                // WaitForResult or a send that may fail, or it deadlocks.
                m_fnOnResult(m_hOnResult, strResult.c_str(), static_cast<int>(strResult.size()));
            } catch (...) {
            }
        }
    }
    m_resultChanged.notify_all();
    return true;
}

bool TConnection::CallBack(const std::string& str)
{
    // An exception from a callback stops here instead of ending the receive loop; if the first one
    // throws, the second is not called.
    try {
        if (m_fnCallBack)
            m_fnCallBack(str.c_str());
        if (m_fnCallBackEx)
            m_fnCallBackEx(m_hOutCallBack, str.c_str(), static_cast<int>(str.size()));
    } catch (...) {
    }
    return true;
}

void TConnection::ProtocolError(const char* what)
{
    // The receive loop sees the decoder's failure and ends.
    RtmpLog(TRtmpLogLevel::Warning,
            PeerName() + ": " + (what ? what : "protocol error") + "; the connection is closed");
}

void TConnection::SetResultCallback(ResultFn fn, tagCALL_RESULT* handle)
{
    // Function and handle change together under the lock that OnResult holds during the call. Once
    // ClearResultCallback returns, no callback is running and the record may go away.
    std::lock_guard<std::mutex> lock(m_mutexResult);
    m_fnOnResult = fn;
    m_hOnResult = handle;
}

void TConnection::ClearResultCallback() { SetResultCallback(nullptr, nullptr); }

bool TConnection::WaitForResult(tagCALL_RESULT& result, int msTimeout)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(msTimeout);
    std::unique_lock<std::mutex> lock(m_mutexResult);
    // True means an answer came, not that it was a success; that is in bInvokeSuccess. The loop
    // copes with wake-ups meant for something else.
    while (!result.bInvokeComplete && m_runing.load() && !Aborted() && Clock::now() < deadline)
        m_resultChanged.wait_for(lock, std::chrono::milliseconds(std::min(RemainingMs(deadline), kWaitSliceMs)));
    return result.bInvokeComplete;
}

void TConnection::CloseSocket()
{
    {
        // May run with m_mutexSend held, from SendLocked, so it must not take that lock, and no
        // code may take the two in the opposite order. Calling it again has no further effect.
        std::lock_guard<std::mutex> lock(m_mutexResult);
        m_runing = false;
    }
    m_resultChanged.notify_all();
    // Wakes the receive thread; the handle itself is closed once that
    // thread has been joined.
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_RDWR);
}

void TConnection::ResetPlayTime()
{
    m_recvStatu = tagRECV_STATU{};
    m_nPlayStart = RtmpTickCount();
    // Zero stands for no base yet, so the next frame restarts the smoothing.
    m_nSmoothBase = 0;
    m_nSmoothOffset = 0;
}

double TConnection::GetFrameRate() const
{
    const double elapsed = static_cast<double>(RtmpTickCount() - m_nPlayStart);
    // The average since ResetPlayTime: 250 frames in 10000 ms give 25. No elapsed time gives 0
    // instead of a division by zero.
    return elapsed > 0 ? 1000.0 * m_recvStatu.dRecvFrms / elapsed : 0;
}

uint32_t TConnection::VideoOutSmooth(uint32_t timestamp)
{
    const uint32_t now = RtmpTickCount();
    // How far the clock has run ahead of the smoothed time. With base 50000 and offset 0, a frame
    // stamped 1040 at tick 51060 gives 1060 - 1040 = 20, so the offset becomes 3 and 1043 is
    // returned. Small corrections per frame avoid a visible jump; beyond 4000 either way the base
    // is set anew.
    const int64_t drift = static_cast<int64_t>(now - m_nSmoothBase) - timestamp - m_nSmoothOffset;
    if (m_nSmoothBase == 0 || drift > 4000 || drift < -4000) {
        m_nSmoothBase = now - timestamp;   // restart
        m_nSmoothOffset = 0;
    } else if (drift > 3) {
        m_nSmoothOffset += 3;
    } else if (drift < -3) {
        m_nSmoothOffset -= 3;
    }
    return static_cast<uint32_t>(timestamp + m_nSmoothOffset);
}

void TConnection::PutVideoBuf(const uint8_t* data, int32_t size, uint32_t timestamp)
{
    // Counted even without a consumer, so GetFrameRate works regardless. The time kept is the
    // received one, not the smoothed one.
    m_recvStatu.dRecvFrms += 1;
    m_recvStatu.nTimeLast = static_cast<int32_t>(timestamp);
    if (!m_fnVideoOut)
        return;
    const uint32_t ts = m_rtmp.m_bSmoothTimeStamp ? VideoOutSmooth(timestamp) : timestamp;
    m_fnVideoOut(m_hOutVideo, data, size, ts);
}

void TConnection::PutAudioBuf(const uint8_t* data, int32_t size, uint32_t timestamp)
{
    // Audio keeps its received timestamp even when video is being smoothed.
    if (m_fnAudioOut)
        m_fnAudioOut(m_hOutAudio, data, size, timestamp);
}
