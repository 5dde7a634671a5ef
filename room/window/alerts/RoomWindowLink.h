#pragma once
// The room window as the alert and error windows see it: closing either of
// them with its close flag set closes the room window, whose destruction
// ends the program. The room window registers itself when it is created.
class QWidget;

void SetAlertRoomWindow(QWidget *roomWindow);
QWidget *AlertRoomWindow();
// Closes the room window when it exists (its close clears chatu).
void CloseRoomWindow();
