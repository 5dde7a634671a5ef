/*
 * Defines the session's log category, with debug messages off by default.
 */
#include "room/session/SessionLog.h"

Q_LOGGING_CATEGORY(lcSession, "varnesk.session", QtInfoMsg)
