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
// crosses), as ConvertToBgr24BottomUp would give it.
void TestPatternFrame(int width, int height, int index, std::vector<uint8_t>& out);
// The same picture as an image, top row first.
QImage TestPatternImage(int width, int height, int index);
