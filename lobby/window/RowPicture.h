#pragma once
#include <QPixmap>
#include <QString>

#include <memory>
#include <vector>

// A row's picture, decoded once from its cache file: one frame, or the
// frames of an animated GIF with their delays. Painting picks the frame for
// the time, so animation needs no timer of its own (the lists repaint every
// 100 ms). Rows showing the same cache file share one decoded picture.
class TRowPicture
{
public:
    // Nothing when the file cannot be read as a picture. A picture wider
    // than squareAbove is kept scaled to square x square - 1 (how room rows
    // draw it); 0 keeps every picture at its own size.
    static std::shared_ptr<TRowPicture> Load(const QString &file, int squareAbove = 0);

    QSize Size() const;
    bool Stretched() const { return m_stretched; }
    bool Animated() const { return m_frames.size() > 1; }
    const QPixmap &FrameAt(qint64 ms) const;

private:
    std::vector<QPixmap> m_frames;
    std::vector<int> m_frameEnds; // cumulative end time of each frame, ms
    bool m_stretched = false;
};
