/*
 * Defines the logging category lcUsers, whose output can be filtered by name.
 */
#include "room/window/users/UsersLog.h"

Q_LOGGING_CATEGORY(lcUsers, "varnesk.window.users")
