#pragma once
#include <QLoggingCategory>

// The session library's log. Lines are never logged whole: a report names
// at most the command word and sizes, so no password, code or protected
// text can reach it.
Q_DECLARE_LOGGING_CATEGORY(lcSession)
