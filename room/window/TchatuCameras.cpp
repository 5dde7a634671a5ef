// The camera windows as the room window reaches them; the cameras fill this.
#include "room/window/Tchatu.h"

void Tchatu::StopCamViewOf(const QString &userId) { Q_UNUSED(userId); }
void Tchatu::DeleteCamRequest(const QString &userId) { Q_UNUSED(userId); }
// The own camera window closed and its global cleared (a camera mute).
void Tchatu::CloseOwnCamera() { }
