#include "room/camera/player/FFPlayer.h"

#include "room/camera/player/PlayerLogging.h"
#include "room/camera/player/VideoScreen.h"

#include <QPointer>
#include <chrono>
#include <pthread.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {
int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QString AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}
}   // namespace

// One stream: what the worker and the player share.
struct TFFPlayer::TWork {
    QByteArray url;
    int readTimeoutMs = 6000;
    quint64 generation = 0;
    std::atomic<bool> stop{false};
    std::atomic<int64_t> deadlineMs{0};

    std::mutex frameMutex;   // newest
    QImage newest;
    std::atomic<bool> posted{false};   // a delivery is on its way to the UI thread

    static int Interrupt(void* opaque)
    {
        auto* work = static_cast<TWork*>(opaque);
        return work->stop.load() || NowMs() > work->deadlineMs.load() ? 1 : 0;
    }
};

TFFPlayer::TFFPlayer(QObject* parent) : QObject(parent)
{
    static const bool networkReady = avformat_network_init() == 0;
    Q_UNUSED(networkReady);
}

TFFPlayer::~TFFPlayer() { Stop(true); }

bool TFFPlayer::LoadAVLib(const QString& folder)
{
    Q_UNUSED(folder);   // linked with the program, nothing is loaded from a folder
    return true;
}

bool TFFPlayer::TryOpen(const QString& url, QObject* screen, bool paused)
{
    Q_UNUSED(paused);   // the viewer always plays at once
    Stop(true);
    m_url = url;
    m_screen = screen;
    m_opened = false;
    m_playing = false;
    auto work = std::make_shared<TWork>();
    work->url = url.toUtf8();
    work->readTimeoutMs = ReadTimeout;
    work->generation = ++m_generation;
    work->deadlineMs = NowMs() + ReadTimeout;
    try {
        m_worker = std::thread(&TFFPlayer::Run, this, work);
    } catch (...) {
        return false;
    }
    m_work = std::move(work);
    return true;
}

void TFFPlayer::Stop(bool wait)
{
    ++m_generation;
    if (m_work)
        m_work->stop = true;
    m_playing = false;
    if (wait)
        JoinWorker();
}

void TFFPlayer::JoinWorker()
{
    if (m_worker.joinable())
        m_worker.join();
    m_work.reset();
}

// The worker: open, then read and decode until the stream ends, a read
// waits longer than the time-out, or Stop. Nothing here touches the player
// but the queued calls, which the player drops once it has moved on.
void TFFPlayer::Run(std::shared_ptr<TWork> work)
{
    const quint64 generation = work->generation;
    pthread_setname_np(pthread_self(), "camplayer");   // found by name in benchmarks and debuggers
    AVFormatContext* ic = avformat_alloc_context();
    AVCodecContext* dec = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* sws = nullptr;
    bool shown = false;
    bool opened = false;
    int videoIndex = -1;

    if (ic && packet && frame) {
        ic->interrupt_callback.callback = &TWork::Interrupt;
        ic->interrupt_callback.opaque = work.get();
        ic->flags |= AVFMT_FLAG_NOBUFFER;
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "rtmp,tcp", 0);
        av_dict_set(&options, "format_whitelist", "flv", 0);
        av_dict_set(&options, "rtmp_live", "live", 0);
        // FLV only, so nothing is probed; streams appear as their packets
        // come, so no wait for the audio an RTMP input announces
        const int result = avformat_open_input(&ic, work->url.constData(), av_find_input_format("flv"), &options);
        av_dict_free(&options);
        opened = result >= 0;   // a failed open has freed ic
        if (!opened)
            qCDebug(lcPlayer) << "open failed:" << AvError(result);
    }

    while (opened && !work->stop) {
        const int read = av_read_frame(ic, packet);
        if (read == AVERROR(EAGAIN))
            continue;
        if (read < 0) {
            qCDebug(lcPlayer) << "stream ended:" << AvError(read);
            break;
        }
        if (shown)
            work->deadlineMs = NowMs() + work->readTimeoutMs;
        const AVStream* st = ic->streams[packet->stream_index];
        if (st->codecpar->codec_type != AVMEDIA_TYPE_VIDEO || (videoIndex >= 0 && packet->stream_index != videoIndex)) {
            av_packet_unref(packet);
            continue;
        }
        if (!dec) {
            const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
            dec = codec ? avcodec_alloc_context3(codec) : nullptr;
            if (!dec || avcodec_parameters_to_context(dec, st->codecpar) < 0) {
                av_packet_unref(packet);
                break;
            }
            dec->thread_count = 1;   // frame threads would hold pictures back
            dec->flags |= AV_CODEC_FLAG_LOW_DELAY;
            if (avcodec_open2(dec, codec, nullptr) < 0) {
                av_packet_unref(packet);
                break;
            }
            videoIndex = packet->stream_index;
        }
        const int sent = avcodec_send_packet(dec, packet);
        av_packet_unref(packet);
        if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA)
            break;
        while (!work->stop && avcodec_receive_frame(dec, frame) == 0) {
            if (frame->width <= 0 || frame->height <= 0) {
                av_frame_unref(frame);
                continue;
            }
            sws = sws_getCachedContext(sws, frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                       frame->height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
            // swscale's vector code writes whole blocks of pixels, past the
            // end of a row of a width that is not a multiple of 16: rows are
            // padded, and a spare row follows the last
            const int stride = FFALIGN(frame->width * 4, 64);
            auto* pixels = static_cast<uint8_t*>(av_malloc(size_t(stride) * size_t(frame->height + 1)));
            QImage picture;
            if (pixels)
                picture = QImage(pixels, frame->width, frame->height, stride, QImage::Format_RGB32, &av_free, pixels);
            if (sws && !picture.isNull()) {
                uint8_t* dst[4] = {pixels, nullptr, nullptr, nullptr};
                const int dstStride[4] = {stride, 0, 0, 0};
                sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
                {
                    std::lock_guard<std::mutex> lock(work->frameMutex);
                    work->newest = std::move(picture);
                }
                if (!shown) {
                    shown = true;
                    work->deadlineMs = NowMs() + work->readTimeoutMs;
                }
                if (!work->posted.exchange(true))
                    QMetaObject::invokeMethod(
                        this, [this, generation] { Deliver(generation); }, Qt::QueuedConnection);
            }
            av_frame_unref(frame);
        }
    }

    sws_freeContext(sws);
    avcodec_free_context(&dec);
    av_frame_free(&frame);
    av_packet_free(&packet);
    if (opened)
        avformat_close_input(&ic);
    else if (ic)
        avformat_free_context(ic);
    if (!work->stop) {
        if (shown)
            QMetaObject::invokeMethod(
                this, [this, generation] { Ended(generation); }, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(
                this, [this, generation] { Failed(generation); }, Qt::QueuedConnection);
    }
}

void TFFPlayer::Ended(quint64 generation)
{
    // the last picture stays; the viewer's status follows the room server
    if (generation == m_generation)
        m_playing = false;
}

void TFFPlayer::Deliver(quint64 generation)
{
    if (generation != m_generation || !m_work)
        return;
    m_work->posted = false;
    QImage picture;
    {
        std::lock_guard<std::mutex> lock(m_work->frameMutex);
        picture.swap(m_work->newest);
    }
    if (picture.isNull())
        return;
    m_shown = picture;
    ++m_framesShown;
    if (auto* screen = dynamic_cast<TVideoScreen*>(m_screen.data()))
        screen->ShowVideoFrame(m_shown, AspectRatio);
    if (!m_opened) {
        m_opened = true;
        m_playing = true;
        emit OnFileOpen();
    }
}

void TFFPlayer::Failed(quint64 generation)
{
    if (generation != m_generation || m_opened)
        return;
    m_playing = false;
    emit OnOpenFailed();
}
