/*
 * Defines the voice log category, with debug messages off by default.
 */
#include "room/window/voice/VoiceLog.h"

Q_LOGGING_CATEGORY(lcVoice, "varnesk.voice", QtInfoMsg)
