/*
 * Defines the logging category that the sound alert code writes to.
 */
#include "room/ui/UiLog.h"

Q_LOGGING_CATEGORY(lcRoomUi, "varnesk.room.ui")
