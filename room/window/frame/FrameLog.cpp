/*
 * Defines the logging category lcFrame, which logging filter rules select by name.
 */
#include "room/window/frame/FrameLog.h"

Q_LOGGING_CATEGORY(lcFrame, "varnesk.window.frame")
