/*
 * Draws a synthetic picture for each index and encodes it with libx264. The constructor sets the
 * parameters and opens the encoder; if a step fails m_enc stays null, and encode() then returns an
 * empty array. The three plane buffers are reused from call to call.
 */
#include "X264TestEncoder.h"

#include <cstdint>
extern "C" {
#include <x264.h>
}

X264TestEncoder::X264TestEncoder(int width, int height, int fps, int keyint) : m_width(width), m_height(height)
{
    x264_param_t p;
    if (x264_param_default_preset(&p, "veryfast", nullptr) < 0)
        return;
    p.i_width = width;
    p.i_height = height;
    p.i_csp = X264_CSP_I420;
    p.i_fps_num = static_cast<uint32_t>(fps);
    p.i_fps_den = 1;
    p.b_vfr_input = 0;
    // No B-frames, one thread and, further down, no lookahead: nothing here makes the encoder hold
    // pictures back, so output can come from the same call.
    p.i_bframe = 0;
    p.i_threads = 1;
    p.b_sliced_threads = 0;
    p.i_slice_count = 1;
    p.i_keyint_max = keyint;
    // Equal minimum and maximum with scene cuts off put key frames at exact multiples of keyint.
    p.i_keyint_min = keyint;
    p.i_scenecut_threshold = 0;
    p.b_open_gop = 0;
    p.b_intra_refresh = 0;
    p.rc.i_lookahead = 0;
    p.i_sync_lookahead = 0;
    p.rc.b_mb_tree = 0;
    p.rc.i_rc_method = X264_RC_ABR;
    p.rc.i_bitrate = 120;
    p.b_repeat_headers = 1;
    p.b_annexb = 1;
    p.b_aud = 0;
    p.i_log_level = X264_LOG_NONE;
    if (x264_param_apply_profile(&p, "high") < 0)
        return;
    m_enc = x264_encoder_open(&p);
    m_y.resize(width * height);
    // In I420 each chroma plane has half the width and half the height, so both dimensions should
    // be even.
    m_u.resize(width * height / 4);
    m_v.resize(width * height / 4);
}

X264TestEncoder::~X264TestEncoder()
{
    if (m_enc)
        x264_encoder_close(m_enc);
}

QByteArray X264TestEncoder::encode(int index)
{
    if (!m_enc)
        return {};
    // a gradient that moves and a square that crosses the picture
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x)
            m_y[y * m_width + x] = char((x + y + index * 4) & 0xFF);
    }
    // The modulo keeps the 64-pixel square inside the row, and width must be above 64. At width
    // 640, index 71 starts at 568 and index 72 is back at 0.
    const int sq = (index * 8) % (m_width - 64);
    for (int y = 100; y < 164 && y < m_height; ++y) {
        for (int x = sq; x < sq + 64; ++x)
            m_y[y * m_width + x] = char(235);
    }
    m_u.fill(char(128 + (index % 32)));
    m_v.fill(char(128 - (index % 32)));

    x264_picture_t in;
    x264_picture_init(&in);
    in.img.i_csp = X264_CSP_I420;
    in.img.i_plane = 3;
    in.img.plane[0] = reinterpret_cast<uint8_t*>(m_y.data());
    in.img.plane[1] = reinterpret_cast<uint8_t*>(m_u.data());
    in.img.plane[2] = reinterpret_cast<uint8_t*>(m_v.data());
    in.img.i_stride[0] = m_width;
    in.img.i_stride[1] = m_width / 2;
    in.img.i_stride[2] = m_width / 2;
    // Callers should pass rising indexes, since the index is also the timestamp.
    in.i_pts = index;
    x264_picture_t out;
    x264_nal_t* nals = nullptr;
    int count = 0;
    const int size = x264_encoder_encode(m_enc, &nals, &count, &in, &out);
    // A negative size is an error and 0 means no output yet; both give an empty array.
    if (size <= 0 || count <= 0)
        return {};
    // the payloads of one call are contiguous
    return QByteArray(reinterpret_cast<const char*>(nals[0].p_payload), size);
}
