/*
 * Draws one clickable smiley and plays its animation while the mouse is over it. Loading keeps a
 * still first frame, and entering the box creates a movie whose frames are painted in place of the
 * still until the mouse leaves. A click is a left press followed by a left release inside the box.
 */
#include "room/window/smileys/SmileyBox.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>

SmileyBox::SmileyBox(int number, const QSize &size, QWidget *parent) : QWidget(parent), m_tag(number)
{
    setObjectName(QStringLiteral("SM") + QString::number(number));
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
}

bool SmileyBox::loadPicture(const QString &file, bool animateOnHover)
{
    stopAnimation();
    m_file = file;
    m_animate = animateOnHover;
    QImageReader reader(file);
    m_still = fitted(reader.read());
    update();
    return !m_still.isNull();
}

bool SmileyBox::isAnimating() const { return m_movie && m_movie->state() == QMovie::Running; }

// Only shrinks, never enlarges: in a 28x28 box a 56x28 picture becomes 28x14, while a 20x20 one
// stays as it is.
QImage SmileyBox::fitted(const QImage &image) const
{
    if (image.isNull() || (image.width() <= width() && image.height() <= height()))
        return image;
    return image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void SmileyBox::startAnimation()
{
    if (!m_animate || m_still.isNull() || m_movie)
        return;
    auto *movie = new QMovie(m_file, QByteArray(), this);
    // A frame count of 0 means the format cannot tell, so only an exact 1 counts as a still
    // picture.
    if (!movie->isValid() || movie->frameCount() == 1) {
        delete movie;
        return;
    }
    m_movie = movie;
    connect(movie, &QMovie::frameChanged, this, [this] {
        if (m_movie) {
            m_frame = fitted(m_movie->currentImage());
            update();
        }
    });
    movie->start();
}

void SmileyBox::stopAnimation()
{
    if (!m_movie)
        return;
    m_movie->stop();
    m_movie->deleteLater();
    m_movie = nullptr;
    // With the frame cleared, paintEvent falls back to the still picture.
    m_frame = QImage();
    update();
}

void SmileyBox::paintEvent(QPaintEvent *)
{
    const QImage &image = m_frame.isNull() ? m_still : m_frame;
    if (image.isNull())
        return;
    QPainter painter(this);
    const QSize logical = image.size() / image.devicePixelRatio();
    painter.drawImage(QRect(QPoint((width() - logical.width()) / 2, (height() - logical.height()) / 2), logical),
                      image);
}

void SmileyBox::enterEvent(QEnterEvent *event)
{
    startAnimation();
    QWidget::enterEvent(event);
}

void SmileyBox::leaveEvent(QEvent *event)
{
    stopAnimation();
    QWidget::leaveEvent(event);
}

void SmileyBox::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void SmileyBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the signal, so a handler that hides the picker leaves no press behind.
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked(m_tag);
}
