/*
 * Detects Arabic letters and times guarded clicks by a clock that can be replaced. ClickTooSoon
 * only compares; recording an accepted click in LastClickTime is left to the caller.
 */
#include "lobby/core/LobbyRoutines.h"

#include "lobby/core/LobbyConstant.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace LobbyConstant {

namespace {
std::function<qint64()> g_clock;
}

bool IsArabic(const QString &text)
{
    static const QRegularExpression arabicLetter(QStringLiteral("[\\x{0621}-\\x{064A}]"));
    return text.contains(arabicLetter);
}

qint64 LobbyClockMs()
{
    if (g_clock)
        return g_clock();
    // Starts at the first call, so times are comparable only within one run.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

void SetLobbyClock(std::function<qint64()> clock) { g_clock = std::move(clock); }

// The limit counts as too soon: with ms 500 and a last click at 1000, 1500 is refused and 1501
// passes.
bool ClickTooSoon(int ms) { return LobbyClockMs() - LastClickTime <= ms; }

} // namespace LobbyConstant
