/*
 * Shows a capture message in a modal box; the call returns only once the box is closed.
 */
#include "room/camera/capture/CaptureMessages.h"

#include <QMessageBox>

void ShowCaptureMessage(QWidget* owner, const QString& text)
{
    QMessageBox box(owner);
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
