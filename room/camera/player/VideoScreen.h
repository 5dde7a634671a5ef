#pragma once
#include <QImage>

// What the player draws on: the viewer's video panel. Called on the thread
// the player lives on, with the newest decoded picture and the shape
// (width / height) to fit it to.
class TVideoScreen {
public:
    virtual ~TVideoScreen() = default;
    virtual void ShowVideoFrame(const QImage& picture, double aspectRatio) = 0;
};
