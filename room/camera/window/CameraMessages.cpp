/*
 * Shows the camera window's messages and picks the provider of its capture devices. Each has its
 * own switch: a recorder held in a function-local static takes the texts in place of the modal
 * box, and an environment variable replaces the system's cameras with a test pattern.
 */
#include "room/camera/window/CameraMessages.h"

#include "room/camera/capture/CaptureSource.h"
#include "room/camera/capture/TestPatternCapture.h"
#include "room/camera/window/CameraSizes.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace {
std::function<void(const QString&)>& Recorder()
{
    static std::function<void(const QString&)> recorder;
    return recorder;
}
}   // namespace

void SetCameraMessageRecorder(std::function<void(const QString&)> recorder) { Recorder() = std::move(recorder); }

void ShowCameraMessage(QWidget* over, const QString& text)
{
    if (Recorder()) {
        Recorder()(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, over);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = box.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        box.move(frame.topLeft());
    }
    box.exec();
}

TCaptureProvider& CameraCaptureProvider()
{
    const QString wanted = qEnvironmentVariable("VARNESK_TEST_CAMERA");
    if (wanted.isEmpty())
        return SystemCaptureProvider();
    QStringList sizes;
    for (const QString& entry : wanted.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Accepted entries are rewritten with single spaces, so "638X482" becomes "638 X 482", the
        // form CameraSizeChoices looks for.
        int w = 0, h = 0;
        if (ParseResolutionText(entry, w, h) && w > 0 && h > 0 && w <= 4096 && h <= 4096)
            sizes << QStringLiteral("%1 X %2").arg(w).arg(h);
    }
    if (sizes.isEmpty())
        sizes = QStringList{QStringLiteral("640 X 480"), QStringLiteral("320 X 240")};
    // Built once, with the sizes of the first call that gets here; a later change to the list has
    // no effect, though emptying the variable brings back the system's cameras.
    static TTestPatternProvider provider(sizes);
    return provider;
}
