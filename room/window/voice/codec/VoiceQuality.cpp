/*
 * Maps quality letters to rates and menu items; the match is case-sensitive, so "h" counts as
 * medium.
 */
#include "room/window/voice/codec/VoiceQuality.h"

int VoiceRateForQuality(QStringView letter)
{
    if (letter == u"H")
        return VoiceRateHigh;
    if (letter == u"L")
        return VoiceRateLow;
    return VoiceRateMedium;
}

QString VoiceMenuLetter(QStringView letter)
{
    if (letter == u"H" || letter == u"L")
        return letter.toString();
    return QStringLiteral("M");
}
