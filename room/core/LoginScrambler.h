#pragma once
#include <QString>

#include <cstdint>

// The reversible scrambler that older versions used for saved passwords.
// Passwords now live in the system keychain; this stays to read and move
// values saved before. Works on UTF-8 bytes so any password survives.
inline constexpr std::uint16_t LoginScrambleStartKey = 0x5A3C;

QString ScrambleText(const QString &text, std::uint16_t startKey);
QString UnscrambleText(const QString &hexText, std::uint16_t startKey);
