#pragma once
#include <QByteArray>

struct x264_t;

// H.264 from libx264 for tests and benchmarks, set up as the camera sender
// sets it up: no B-frames, key frame every keyint frames with repeated
// parameter sets, one slice, Annex-B output as the library writes it.
class X264TestEncoder {
public:
    X264TestEncoder(int width, int height, int fps, int keyint);
    ~X264TestEncoder();
    X264TestEncoder(const X264TestEncoder&) = delete;
    X264TestEncoder& operator=(const X264TestEncoder&) = delete;

    bool isOpen() const { return m_enc != nullptr; }
    // One frame of a moving test picture; empty when no output came.
    QByteArray encode(int index);

private:
    x264_t* m_enc = nullptr;
    int m_width, m_height;
    QByteArray m_y, m_u, m_v;
};
