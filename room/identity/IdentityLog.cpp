/*
 * Defines the logging category that carries the machine identifier's warnings.
 */
#include "room/identity/IdentityLog.h"

Q_LOGGING_CATEGORY(lcIdentity, "varnesk.identity")
