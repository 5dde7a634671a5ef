#pragma once
// The texts of the room settings page as they travel: the welcome message
// cleaned for the line and turned back for editing, single-line texts, the
// picture address fields and the talk times.
#include <QString>
#include <QStringList>

// The longest welcome message the page sends, counted after cleaning.
inline constexpr int WelcomeMessageLimit = 300;

// Carriage returns removed, each line feed written "<br>", then "|" and "&"
// removed. Other markup stays.
QString CleanWelcomeMessage(const QString &typed);

// Every "<br>" (letter case ignored) as a carriage return and line feed.
QString WelcomeMessageForEditing(const QString &stored);

// Without "|", carriage returns and line feeds (title, close message).
QString CleanSingleLine(const QString &text);

// The Base64 of the address's UTF-8 text, or of "none" when it is empty.
QString PictureAddressField(const QString &address);

// The stored address as the edit shows it: empty for exactly "none".
QString PictureAddressForEditing(const QString &stored);

// Each talk time followed by ","; an empty one gives an empty entry.
QString TalkTimesField(const QStringList &times);
