/*
 * Turns left presses on a child widget into moves or resizes run by the window system. The handle
 * object filters the events of its widget and calls a stored handler, which for a title label
 * starts the move of the window around it.
 */
#include "room/window/theme/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

bool StartWindowMove(QWidget *widget)
{
    // The window handle is null until the top-level widget has a native window; the result is then
    // false.
    QWindow *window = widget ? widget->window()->windowHandle() : nullptr;
    return window && window->startSystemMove();
}

bool StartWindowResize(QWidget *widget, Qt::Edges edges)
{
    QWindow *window = widget ? widget->window()->windowHandle() : nullptr;
    return window && window->startSystemResize(edges);
}

// The widget becomes the parent and is dereferenced here, so it must not be null.
TDragHandle::TDragHandle(QWidget *handle, std::function<void()> onLeftPress)
    : QObject(handle), m_onLeftPress(std::move(onLeftPress))
{
    handle->installEventFilter(this);
}

TDragHandle *TDragHandle::MovesWindow(QWidget *titleLabel)
{
    return new TDragHandle(titleLabel, [titleLabel] { StartWindowMove(titleLabel); });
}

bool TDragHandle::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // Presses of other buttons skip the handler but are taken as well.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_onLeftPress)
            m_onLeftPress();
        // A press on a drag handle never reaches anything below it.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
