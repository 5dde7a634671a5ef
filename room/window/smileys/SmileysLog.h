#pragma once
#include <QLoggingCategory>

// The smiley piece's log: extraction failures (never any chat text).
Q_DECLARE_LOGGING_CATEGORY(lcSmileys)
