#pragma once
#include <QString>
#include <QtGlobal>

#include <functional>

// Small routines of the lobby's unit "constant".
namespace LobbyConstant {

// True when the text holds a letter from U+0621 to U+064A.
bool IsArabic(const QString &text);

// Milliseconds on a monotonic clock (the wall clock may jump).
qint64 LobbyClockMs();

// Replaces the clock; an empty function restores the real one. For tests.
void SetLobbyClock(std::function<qint64()> clock);

// True when at most ms whole milliseconds have passed since LastClickTime.
// The caller sets LastClickTime after an accepted click.
bool ClickTooSoon(int ms);

} // namespace LobbyConstant
