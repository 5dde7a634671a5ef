#pragma once
#include <QString>
#include <functional>

class QWidget;

// The capture's own messages, in English only, in a plain message box on
// the calling thread. Tests put a recorder in.
using TCaptureMessageFn = std::function<void(QWidget* owner, const QString& text)>;
void ShowCaptureMessage(QWidget* owner, const QString& text);

namespace CaptureText {
inline const char* const kInterfaces = "Failed to get video interfaces!";
inline const char* const kVideoSize = "Failed to set camera video size!";
inline const char* const kRunGraph = "Couldn' t run the graph!";
inline const char* const kAudioDevice = "Error Occurred!";
}   // namespace CaptureText
