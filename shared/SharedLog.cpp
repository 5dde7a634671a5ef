/*
 * Defines the one lcShared category, through which GetDataFolder warns.
 */
#include "shared/SharedLog.h"

Q_LOGGING_CATEGORY(lcShared, "varnesk.shared")
