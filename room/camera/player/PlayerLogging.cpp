/*
 * Defines the player's log category at warning level, so its qCDebug lines stay silent until
 * logging rules enable them.
 */
#include "room/camera/player/PlayerLogging.h"

Q_LOGGING_CATEGORY(lcPlayer, "varnesk.camera.player", QtWarningMsg)
