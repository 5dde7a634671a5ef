// Routines of parts not built yet that the session's events and lines reach
// by name. Each part fills its own and, for the topic lines, subscribes to
// the room session itself (then its stub here goes).
#include "room/core/RightSlots.h"
#include "room/session/RoomSession.h"
#include "room/window/Tchatu.h"

// Only the own rights into their slots, which the Room Manager and the
// users list read; the tools follow with moderation.
void Tchatu::ApplyRights() { StoreMyRightSlots(); }
void Tchatu::ApplyOwnMutes() {}
void Tchatu::ShowWelcomeMessage() {}
void Tchatu::CloseCameraWindows() {}

void Tchatu::PrivateChatLine(ServerWord, const TServerLine &) {}
void Tchatu::ModerationLine(ServerWord, const TServerLine &) {}
void Tchatu::AdministrationLine(ServerWord, const TServerLine &) {}
void Tchatu::CameraLine(ServerWord, const TServerLine &) {}
