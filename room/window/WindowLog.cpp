/*
 * Defines the logging category through which messages can be filtered as varnesk.window.
 */
#include "room/window/WindowLog.h"

Q_LOGGING_CATEGORY(lcWindow, "varnesk.window")
