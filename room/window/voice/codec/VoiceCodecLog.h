#pragma once
#include <QLoggingCategory>

// The voice codec library's log: dropped datagrams at debug level, by
// size and reason only.
Q_DECLARE_LOGGING_CATEGORY(lcVoiceCodec)
