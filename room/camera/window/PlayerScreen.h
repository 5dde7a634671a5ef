#pragma once
#include "room/camera/player/VideoScreen.h"

#include <QImage>
#include <QWidget>

// The camera viewer's video panel: black with its caption until a picture
// comes, then the newest picture stretched to the player's shape (width /
// height) and centred.
class TPlayerScreen : public QWidget, public TVideoScreen {
    Q_OBJECT
public:
    explicit TPlayerScreen(QWidget* parent = nullptr);
    void ShowVideoFrame(const QImage& picture, double aspectRatio) override;
    void SetCaption(const QString& caption);
    void SetAspectRatio(double aspectRatio);
    QString Caption() const { return m_caption; }
    void ClearPicture();
    QImage Picture() const { return m_picture; }
    // Where the picture is drawn, in the panel's coordinates.
    QRect PictureRect() const;
    int FramesShown() const { return m_frames; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    double m_aspect = 1.2;
    QString m_caption;
    int m_frames = 0;
};
