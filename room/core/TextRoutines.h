#pragma once
#include <QString>

// Every occurrence of oldText replaced by newText, letter case ignored.
QString ReplaceAllText(const QString &text, const QString &oldText, const QString &newText);

// Without the code points up to and including the space (U+0000 to U+0020)
// at both ends. Other white space, such as a no-break space, stays.
QString TrimBlanks(const QString &text);

// Without carriage returns, line feeds, "|" and "&", trimmed (TrimBlanks).
QString SanitizeField(const QString &text);

// h:mm:ss with two digits at least for each part (3725 gives 01:02:05).
QString SecondsToClock(int seconds);

// The talk-time limit of a level in seconds; levels above 4 have none (0).
int TalkTimeForLevel(int level);

bool IsIgnored(const QString &userName);
bool IsPrivatePartner(const QString &userId);
