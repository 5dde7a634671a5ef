#pragma once
#include <QString>

#include <functional>

// Plays sounds/<name>.wav from the program folder, unless the user has
// switched sound alerts off, or off while talking and the microphone is
// capturing. A missing file is silence. A new sound cuts off the last one.
void PlayAlertSound(const QString &name);

// The room window tells whether its microphone capture is running.
void SetMicCaptureProbe(std::function<bool()> probe);

// The file a sound name plays, for tests and callers that check it.
QString AlertSoundPath(const QString &name);
