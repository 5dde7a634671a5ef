// Routines of parts not built yet that the session's events and lines reach
// by name. Each part fills its own and, for the topic lines, subscribes to
// the room session itself (then its stub here goes).
#include "room/session/RoomSession.h"
#include "room/window/Tchatu.h"

