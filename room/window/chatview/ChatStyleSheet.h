#pragma once
#include <QString>

// The style sheet of every chat document, in its fixed order. The body rule
// takes the room's picture address and text background colour; values that
// are not of the expected form are left out of the sheet, so a room style
// can never add rules of its own.
QString ChatStyleSheet(const QString &roomBgImageUrl, const QString &roomTextBgColor);

// "none", or an http(s) address with the characters that could end the
// quoted address percent-encoded; empty for anything else.
QString SafeBgImageUrl(const QString &value);
// Six hex digits, or empty.
QString SafeTextBgColor(const QString &value);
