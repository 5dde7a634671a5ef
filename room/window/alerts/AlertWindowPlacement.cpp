/*
 * Centres a window in its screen's free area, leaving it unmoved when no screen exists.
 */
#include "room/window/alerts/AlertWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreOnDesktop(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->availableGeometry();
    // Half the window's size turns the centre into a top-left corner.
    window->move(desktop.center() - QPoint(window->width() / 2, window->height() / 2));
}
