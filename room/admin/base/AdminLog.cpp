/*
 * Defines the administration windows' log category, with debug messages off by default.
 */
#include "room/admin/base/AdminLog.h"

Q_LOGGING_CATEGORY(lcAdmin, "varnesk.admin", QtInfoMsg)
