#pragma once
// The interface language of the room client: "0" English, any other value
// Arabic. Every window picks its texts through these two.
#include "room/core/Constant.h"

#include <QString>

inline bool English() { return Constant::UiLanguage == QLatin1String("0"); }

inline QString Tr(const char16_t *english, const char16_t *arabic)
{
    return English() ? QString::fromUtf16(english) : QString::fromUtf16(arabic);
}
