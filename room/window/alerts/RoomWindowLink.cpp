/*
 * Keeps a weak pointer to the room window, so close requests after its destruction do nothing.
 */
#include "room/window/alerts/RoomWindowLink.h"

#include <QPointer>
#include <QWidget>

namespace {
QPointer<QWidget> g_roomWindow;
}

void SetAlertRoomWindow(QWidget *roomWindow) { g_roomWindow = roomWindow; }

QWidget *AlertRoomWindow() { return g_roomWindow; }

void CloseRoomWindow()
{
    if (QWidget *room = g_roomWindow)
        room->close();
}
