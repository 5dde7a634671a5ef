/*
 * Shows a message and blocks until it is dismissed, or hands the text to a recorder when one is
 * set.
 */
#include "room/admin/base/PlainMessage.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace {

// Holds the one recorder in a function static, created at first use; an empty function means that
// the box is shown.
std::function<void(const QString &)> &Recorder()
{
    static std::function<void(const QString &)> recorder;
    return recorder;
}

} // namespace

void SetPlainMessageRecorder(std::function<void(const QString &)> recorder) { Recorder() = std::move(recorder); }

void ShowPlainMessage(QWidget *over, const QString &text)
{
    if (Recorder()) {
        Recorder()(text);
        return;
    }
    // Parented to the window that asks, so a window that stays on top does
    // not hide it.
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, over);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // The box needs its final size before its frame can be centred.
    box.adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = box.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        box.move(frame.topLeft());
    }
    box.exec();
}
