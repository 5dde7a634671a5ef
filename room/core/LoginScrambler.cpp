/*
 * Scrambles text to uppercase hex and back by XOR with a running 16-bit key. Both directions feed
 * the scrambled byte into NextKey, so they step through the same keys when given the same start
 * key.
 */
#include "room/core/LoginScrambler.h"

namespace {
constexpr std::uint16_t kMultiplier = 0x6E3B;
constexpr std::uint16_t kAddend = 0x2F19;

std::uint16_t NextKey(std::uint16_t key, std::uint8_t scrambled)
{
    // The sum and product fit in 32 bits; the cast keeps the low 16.
    return std::uint16_t((std::uint32_t(key) + scrambled) * kMultiplier + kAddend);
}
} // namespace

QString ScrambleText(const QString &text, std::uint16_t startKey)
{
    std::uint16_t key = startKey;
    QString hex;
    for (char ch : text.toUtf8()) {
        // With start key 0x5A3C, "a" (0x61) XOR 0x5A gives "3B".
        const auto c = std::uint8_t(std::uint8_t(ch) ^ (key >> 8));
        key = NextKey(key, c);
        hex += QStringLiteral("%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    }
    return hex;
}

QString UnscrambleText(const QString &hexText, std::uint16_t startKey)
{
    const QString upper = hexText.toUpper();
    std::uint16_t key = startKey;
    QByteArray bytes;
    // An odd last digit is ignored; a pair that is not hex empties the whole result.
    for (qsizetype i = 0; i + 1 < upper.size(); i += 2) {
        bool ok = false;
        const auto c = std::uint8_t(upper.mid(i, 2).toUInt(&ok, 16));
        if (!ok)
            return {};
        bytes.append(char(c ^ (key >> 8)));
        key = NextKey(key, c);
    }
    return QString::fromUtf8(bytes);
}
