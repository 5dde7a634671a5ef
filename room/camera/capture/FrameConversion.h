#pragma once
#include <QImage>
#include <QVideoFrame>
#include <cstdint>
#include <vector>

// Bytes of one BGR24 frame: rows padded to a multiple of 4.
int32_t Bgr24FrameBytes(int width, int height);

// One camera picture as the encoder takes it: width x height BGR24 pixels,
// bottom row first, rows padded to 4 bytes. A picture up to 3 pixels larger
// each way (the size rounded down to a multiple of 4) is cropped at the
// right and bottom; any other size is scaled. False for a null picture.
bool ConvertToBgr24BottomUp(const QImage& picture, int width, int height, std::vector<uint8_t>& out);

// The same from a frame of the camera's own pixel format; picture gets the
// frame as an image (for the preview) when given.
bool ConvertVideoFrame(const QVideoFrame& frame, int width, int height, std::vector<uint8_t>& out,
                       QImage* picture = nullptr);

// A moving test picture (colour bars, a white bar at the top, a square that
// crosses, and the frame's number in big blocks), as ConvertToBgr24BottomUp
// would give it.
void TestPatternFrame(int width, int height, int index, std::vector<uint8_t>& out);
// The same picture as an image, top row first.
QImage TestPatternImage(int width, int height, int index);

// The number a test picture carries: its index's low 16 bits, one block per
// bit (white for 1, most significant first) across the whole width, in the
// band from 11/16 to 13/16 of the height, between the square and the bars'
// bottom rows.
constexpr int kTestPatternNumberBits = 16;
constexpr int kTestPatternNumberMask = (1 << kTestPatternNumberBits) - 1;
QRect TestPatternNumberBand(int width, int height);
// Reads the number back from a picture of the pattern at any scale; -1
// when a block is neither clearly black nor clearly white.
int ReadTestPatternNumber(const QImage& picture);
