/*
 * Defines the logging category used by the login code.
 */
#include "room/login/LoginLog.h"

Q_LOGGING_CATEGORY(lcLogin, "varnesk.login")
