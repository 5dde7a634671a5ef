#pragma once
// The chat fragments of moderation: a broadcast in the chat view, the room's
// welcome line and the meeting room's line, in the "Modern" chat style and
// in the other one. Every server text is escaped as any chat field is
// ("<", ">" and '"' as entities); only the "<br>" the sender or the room
// wrote is restored as markup (letters compared without regard to case),
// then smiley codes become pictures.
#include <QString>

// A broadcast's block: heading = title + sender, then the text.
// uiconsFolder is the local Uicons/ folder with a trailing "/".
QString BroadcastFragment(const QString &text, const QString &sender, bool adminsOnly, bool modern,
                          const QString &uiconsFolder);

// The welcome line: the room's welcome text with every "%name%" (any letter
// case) the own name.
QString WelcomeFragment(const QString &welcome, const QString &myName, bool modern);

// Escaped server text with its "&lt;br&gt;" restored to "<br>".
QString EscapeKeepingBreaks(const QString &text);
