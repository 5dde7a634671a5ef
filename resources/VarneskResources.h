#pragma once

#include <QtCore/qglobal.h>

// The resource libraries are OBJECT libraries linked into each program, so
// their pictures and sounds are registered before main() runs. These calls
// register them again explicitly, which is harmless; use them where a
// program wants to say that it needs them.
inline void InitRoomResources() { Q_INIT_RESOURCE(room); }
inline void InitLobbyResources() { Q_INIT_RESOURCE(lobby); }
