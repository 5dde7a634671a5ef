/*
 * Defines the codec's log category; messages below info level stay silent unless logging rules
 * enable them.
 */
#include "room/window/voice/codec/VoiceCodecLog.h"

Q_LOGGING_CATEGORY(lcVoiceCodec, "varnesk.voice.codec", QtInfoMsg)
