#pragma once
#include <QImage>
#include <QWidget>

// The live picture inside the camera window's panel: the newest frame,
// scaled to fit with its shape kept, on black.
class TVideoPreview : public QWidget {
    Q_OBJECT
public:
    explicit TVideoPreview(QWidget* parent = nullptr);
    QImage Frame() const { return m_frame; }

public slots:
    void ShowFrame(const QImage& frame);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_frame;
};
