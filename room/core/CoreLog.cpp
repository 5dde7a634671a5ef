/*
 * Defines the logging category that the room core's warnings go to.
 */
#include "room/core/CoreLog.h"

Q_LOGGING_CATEGORY(lcRoomCore, "varnesk.room.core")
