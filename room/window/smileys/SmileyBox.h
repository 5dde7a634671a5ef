#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>

class QMovie;

// One smiley of a picker: its picture centred and scaled down to fit, the
// hand cursor, a click that reports the smiley's number. A GIF box shows
// its first frame and animates only while the mouse is over it.
class SmileyBox : public QWidget
{
    Q_OBJECT
public:
    // Named "SM" + number; its tag is the number.
    SmileyBox(int number, const QSize &size, QWidget *parent);

    int tag() const { return m_tag; }

    // Loads the picture file; a missing or unreadable one leaves the box
    // empty (it still clicks). False when the box stays empty.
    bool loadPicture(const QString &file, bool animateOnHover);
    bool hasPicture() const { return !m_still.isNull(); }
    QString pictureFile() const { return m_file; }
    bool isAnimating() const;

signals:
    void clicked(int number);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void startAnimation();
    void stopAnimation();
    QImage fitted(const QImage &image) const;

    const int m_tag;
    QString m_file;
    bool m_animate = false;
    bool m_pressed = false;
    QImage m_still;
    QImage m_frame;
    // Made on hover and dropped on leave: an idle picker holds no decoders
    // and no open files.
    QPointer<QMovie> m_movie;
};
