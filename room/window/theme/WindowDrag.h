#pragma once
// Moving and sizing borderless windows from their own title and edge strips:
// a left-button press hands the window to the window system, which then
// follows the mouse. Other buttons do nothing.
#include <QObject>

#include <functional>

class QWidget;

// Starts the system move or edge resize of the window a widget belongs to.
// False when the window system cannot (for example without a display).
bool StartWindowMove(QWidget *widget);
bool StartWindowResize(QWidget *widget, Qt::Edges edges);

// Watches one widget (a title label, an edge strip) for left-button presses
// and runs the handler; the press is then taken. Owned by the widget.
class TDragHandle : public QObject
{
    Q_OBJECT
public:
    TDragHandle(QWidget *handle, std::function<void()> onLeftPress);
    // The usual title label: a left press moves the window.
    static TDragHandle *MovesWindow(QWidget *titleLabel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_onLeftPress;
};
