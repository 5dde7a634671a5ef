/*
 * Decodes a picture file into frames with running end times and picks the frame for a given
 * moment. Load shares pictures through weak pointers, so one is freed with its last user and
 * decoded again when next asked for. A picture it returns has at least one frame, which Size and
 * FrameAt rely on.
 */
#include "lobby/window/RowPicture.h"

#include "lobby/window/LobbyWindowLog.h"

#include <QHash>
#include <QImageReader>

#include <algorithm>

namespace {
// Outside input: a picture file from the panel. Enough for any row picture.
constexpr int MaxFrames = 300;
constexpr int MaxSide = 1024;
constexpr int DefaultDelayMs = 100;
} // namespace

std::shared_ptr<TRowPicture> TRowPicture::Load(const QString &file, int squareAbove)
{
    // The cache never refreshes a file, so a decoded picture stays valid.
    static QHash<QString, std::weak_ptr<TRowPicture>> shared;
    // The limit is part of the key because it changes the decoded pixels.
    const QString key = file + u'|' + QString::number(squareAbove);
    if (auto known = shared.value(key).lock())
        return known;

    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    // Must be set before the first read; 4096 x 2048 becomes 1024 x 512.
    if (size.isValid() && (size.width() > MaxSide || size.height() > MaxSide))
        reader.setScaledSize(size.scaled(MaxSide, MaxSide, Qt::KeepAspectRatio));

    auto picture = std::make_shared<TRowPicture>();
    const bool gif = file.toLower().endsWith(QLatin1String(".gif"));
    int elapsed = 0;
    while (int(picture->m_frames.size()) < MaxFrames) {
        QImage frame = reader.read();
        if (frame.isNull())
            break;
        if (squareAbove > 0 && frame.width() > squareAbove) {
            frame = frame.scaled(squareAbove, squareAbove - 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            picture->m_stretched = true;
        }
        picture->m_frames.push_back(QPixmap::fromImage(frame));
        const int delay = reader.nextImageDelay();
        // Delays of 50, 0 and 70 give the ends 50, 150 and 220. Counting 0 as 100 ms keeps the
        // total above zero, and FrameAt divides by it.
        elapsed += delay > 0 ? delay : DefaultDelayMs;
        picture->m_frameEnds.push_back(elapsed);
        if (!gif || !reader.supportsAnimation())
            break;
    }
    if (picture->m_frames.empty()) {
        qCDebug(lcLobbyWindow) << "not a picture:" << file << reader.errorString();
        return nullptr;
    }
    shared.insert(key, picture);
    return picture;
}

QSize TRowPicture::Size() const { return m_frames.front().size(); }

const QPixmap &TRowPicture::FrameAt(qint64 ms) const
{
    if (m_frames.size() == 1)
        return m_frames.front();
    // With those ends, 270 ms wraps to 50, and the first end beyond 50 is 150, so the second frame
    // shows.
    const qint64 t = ms % m_frameEnds.back();
    const auto it = std::upper_bound(m_frameEnds.begin(), m_frameEnds.end(), t);
    return m_frames[size_t(std::min<qint64>(it - m_frameEnds.begin(), qint64(m_frames.size()) - 1))];
}
