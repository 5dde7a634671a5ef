#pragma once
#include <QLoggingCategory>

// The voice library's log: device and socket events, never audio or the
// datagrams of the UDP login.
Q_DECLARE_LOGGING_CATEGORY(lcVoice)
