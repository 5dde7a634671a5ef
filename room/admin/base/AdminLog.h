#pragma once
#include <QLoggingCategory>

// The administration windows' log. It names words and counts, never a field
// value: account lines carry passwords.
Q_DECLARE_LOGGING_CATEGORY(lcAdmin)
