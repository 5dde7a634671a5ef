/*
 * Encodes bottom-up BGR frames to H.264 with x264, one call per frame. Opening checks size and
 * format, builds the encoder, the I420 picture and the colour converter, and gives the caller
 * data_in to fill; an encode converts that buffer, compresses it and leaves the stream in
 * data_out. All of this belongs to one TX264State behind pX264Handle, so both pointers end with
 * H264EncoderClose, and data_out holds its content only until the next encode.
 */
#include "room/camera/encoder/H264Encoder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

extern "C" {
#include <libswscale/swscale.h>
#include <x264.h>
}

namespace {
constexpr int kLevel40 = 40;

// What one open encoder holds: x264, the colour conversion, the caller's
// input buffer and the output with its start codes made uniform.
struct TX264State {
    x264_t* encoder = nullptr;
    SwsContext* convert = nullptr;
    x264_picture_t picture{};
    // x264_picture_clean may run only on a picture that x264_picture_alloc has filled, and an open
    // can fail before that.
    bool pictureAllocated = false;
    std::vector<uint8_t> input;
    std::vector<uint8_t> output;
    int64_t pts = 0;

    ~TX264State()
    {
        if (encoder)
            x264_encoder_close(encoder);
        if (pictureAllocated)
            x264_picture_clean(&picture);
        sws_freeContext(convert);
    }
};

TX264State* StateOf(_CodecContext* ctx) { return ctx ? static_cast<TX264State*>(ctx->pX264Handle) : nullptr; }

bool MakeParameters(const _CodecContext& ctx, x264_param_t& p)
{
    // veryfast keeps CABAC and the 8x8 transform: High profile, as the
    // sequence header says. No lookahead, no B-frames and one slice keep a
    // frame's output in that frame's call, in one NAL unit per slice.
    if (x264_param_default_preset(&p, "veryfast", nullptr) < 0)
        return false;
    p.i_log_level = X264_LOG_NONE;
    p.i_width = ctx.width;
    p.i_height = ctx.height;
    p.i_csp = X264_CSP_I420;
    p.i_fps_num = static_cast<uint32_t>(ctx.frame_rate);
    p.i_fps_den = 1;
    // One tick of the time base is one frame, so pts can simply count 0, 1, 2.
    p.i_timebase_num = 1;
    p.i_timebase_den = static_cast<uint32_t>(ctx.frame_rate);
    p.b_vfr_input = 0;
    p.i_threads = 1;
    p.b_sliced_threads = 0;
    p.i_slice_count = 1;
    p.i_slice_max_size = 0;
    p.i_slice_max_mbs = 0;
    p.i_bframe = 0;
    p.rc.i_lookahead = 0;
    p.i_sync_lookahead = 0;
    p.rc.b_mb_tree = 0;
    if (ctx.key_frame_interval >= 1) {
        p.i_keyint_max = ctx.key_frame_interval;
        p.i_keyint_min = ctx.key_frame_interval;
    }
    p.i_scenecut_threshold = 0;   // key frames only on the interval
    p.b_open_gop = 0;
    p.b_intra_refresh = 0;
    p.b_repeat_headers = 1;   // SPS and PPS before every key frame
    p.b_annexb = 1;
    p.b_aud = 0;
    p.i_level_idc = kLevel40;
    if (ctx.rc_mode == kRcAverageBitrate) {
        if (ctx.bit_rate < 1)
            return false;
        p.rc.i_rc_method = X264_RC_ABR;
        p.rc.i_bitrate = ctx.bit_rate;
        // The buffer is one second of the bit rate: at 1500 kbit/s it holds 1500 kbit, which
        // bounds how far a burst can go above the average.
        p.rc.i_vbv_max_bitrate = ctx.bit_rate;
        p.rc.i_vbv_buffer_size = ctx.bit_rate;
    } else {
        p.rc.i_rc_method = X264_RC_CQP;
        p.rc.i_qp_constant = H264QuantiserForQuality(ctx.quality);
    }
    return x264_param_apply_profile(&p, "high") == 0;
}

// x264 starts units with 00 00 01 or 00 00 00 01; the framing above wants
// four bytes before every one.
void AppendWithLongStartCode(std::vector<uint8_t>& out, const uint8_t* nal, int size)
{
    // A unit 00 00 01 65 loses its three-byte code and comes out as 00 00 00 01 65; one without a
    // start code is kept whole behind the new one.
    int skip = 0;
    if (size >= 4 && nal[0] == 0 && nal[1] == 0 && nal[2] == 0 && nal[3] == 1)
        skip = 4;
    else if (size >= 3 && nal[0] == 0 && nal[1] == 0 && nal[2] == 1)
        skip = 3;
    static const uint8_t startCode[4] = {0, 0, 0, 1};
    out.insert(out.end(), startCode, startCode + 4);
    out.insert(out.end(), nal + skip, nal + size);
}
}   // namespace

int H264QuantiserForQuality(int quality)
{
    // 100 gives 18 (hardly told from the source), 0 the coarsest 51
    const int q = std::clamp(quality, 0, 100);
    // The division comes after the product, so 50 gives 51 - 1650 / 100 = 35.
    return 51 - q * 33 / 100;
}

// Rounds up to a multiple of 4: 642 pixels are 1926 bytes and take a row of 1928.
int32_t Bgr24RowBytes(int32_t width) { return (width * 3 + 3) & ~3; }

bool H264EncoderOpen(_CodecContext* ctx)
{
    if (!ctx)
        return false;
    // Cleared before the checks, so a refused open shows no old buffers. The handle is overwritten
    // as well, so an open encoder must be closed first.
    ctx->data_in_size = 0;
    ctx->data_in = nullptr;
    ctx->data_out = nullptr;
    ctx->data_out_size = 0;
    ctx->pX264Handle = nullptr;
    // I420 has one chroma sample per 2 x 2 pixels, hence the even sizes. The limit of 8192 keeps
    // frameBytes within 32 bits: 24576 x 8192 is 201326592.
    if (ctx->csp != kCspBgr24BottomUp || ctx->width < 2 || ctx->height < 2 || ctx->width % 2 != 0
        || ctx->height % 2 != 0 || ctx->width > 8192 || ctx->height > 8192 || ctx->frame_rate < 1)
        return false;
    try {
        auto state = std::make_unique<TX264State>();
        x264_param_t p;
        if (!MakeParameters(*ctx, p))
            return false;
        state->encoder = x264_encoder_open(&p);
        if (!state->encoder)
            return false;
        if (x264_picture_alloc(&state->picture, X264_CSP_I420, ctx->width, ctx->height) < 0)
            return false;
        state->pictureAllocated = true;
        state->convert = sws_getContext(ctx->width, ctx->height, AV_PIX_FMT_BGR24, ctx->width, ctx->height,
                                        AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!state->convert)
            return false;
        const int32_t frameBytes = Bgr24RowBytes(ctx->width) * ctx->height;
        state->input.assign(static_cast<size_t>(frameBytes), 0);
        ctx->data_in_size = frameBytes;
        ctx->data_in = state->input.data();
        // From here the context owns the state; until now an early return frees it through the
        // unique_ptr.
        ctx->pX264Handle = state.release();
        return true;
    } catch (const std::bad_alloc&) {
        ctx->data_in_size = 0;
        ctx->data_in = nullptr;
        return false;
    }
}

bool H264EncoderEncode(_CodecContext* ctx)
{
    TX264State* state = StateOf(ctx);
    if (!state)
        return false;
    ctx->data_out_size = 0;
    ctx->data_out = nullptr;
    // bottom row first: start at the last row and walk upwards
    const int rowBytes = Bgr24RowBytes(ctx->width);
    // With rows of 12 bytes and a height of 2, reading starts at byte 12 and the stride of -12
    // leads to byte 0, which turns the picture upright.
    const uint8_t* src[1] = {state->input.data() + static_cast<size_t>(rowBytes) * (ctx->height - 1)};
    const int srcStride[1] = {-rowBytes};
    sws_scale(state->convert, src, srcStride, 0, ctx->height, state->picture.img.plane, state->picture.img.i_stride);
    state->picture.i_pts = state->pts++;
    state->picture.i_type = X264_TYPE_AUTO;

    x264_nal_t* nals = nullptr;
    int count = 0;
    x264_picture_t out;
    const int size = x264_encoder_encode(state->encoder, &nals, &count, &state->picture, &out);
    if (size < 0)
        return false;
    // The units belong to x264 and last only until its next call, so they are copied into a buffer
    // of our own.
    state->output.clear();
    try {
        for (int i = 0; i < count; ++i)
            AppendWithLongStartCode(state->output, nals[i].p_payload, nals[i].i_payload);
    } catch (const std::bad_alloc&) {
        return false;
    }
    ctx->data_out = state->output.data();
    ctx->data_out_size = static_cast<int32_t>(state->output.size());
    return true;
}

void H264EncoderClose(_CodecContext* ctx)
{
    if (!ctx)
        return;
    // Deleting null does nothing, so a close after a failed open or a second close just clears the
    // fields.
    delete StateOf(ctx);
    ctx->pX264Handle = nullptr;
    ctx->data_in = nullptr;
    ctx->data_out = nullptr;
    ctx->data_in_size = 0;
    ctx->data_out_size = 0;
}
