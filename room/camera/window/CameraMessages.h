#pragma once
#include <QString>
#include <functional>

class QWidget;
class TCaptureProvider;

// The own camera window's three messages, English only, each in the plain
// message box (text and OK, modal, centred).
namespace CameraText {
inline const char* const kResolutionError = "Camera Resolution Error";
inline const char* const kOpenFailed = "failed To Open camera Try again";
}   // namespace CameraText

void ShowCameraMessage(QWidget* over, const QString& text);
// While set, the texts go to the recorder instead of a modal box (tests).
void SetCameraMessageRecorder(std::function<void(const QString&)> recorder);

// Where the camera window's devices come from: the system's cameras, or,
// when the environment sets VARNESK_TEST_CAMERA, only the stand-in "Test
// Pattern" at the sizes it lists ("638 X 482,320 X 240"; any other value:
// 640 X 480 and 320 X 240).
TCaptureProvider& CameraCaptureProvider();
