#pragma once
#include <QString>

// Masks the floating-point exceptions for the whole process.
void MaskFloatingPointExceptions();

// True when the parent process is the lobby program in this program's own
// folder, compared exactly.
bool StartedByLobby();
bool IsExpectedLobbyPath(const QString &parentPath, const QString &exeFolder);

// Reads deployment.ini into the session state; shows the problem and gives
// false when the file is missing or bad.
bool LoadDeploymentAtStart();

class QGuiApplication;

// The program ends when the room window is destroyed (which closes the
// login window), never because its last visible window closed: at the gate
// only the error window shows, and a later good login closes it.
void ConfigureRoomApplication(QGuiApplication &app);
