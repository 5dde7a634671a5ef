#pragma once
#include "room/session/ServerWords.h"

#include <QString>

// The fixed texts of the words the dispatcher shows itself, in English and
// Arabic. Which language is used follows UiLanguage when they are shown.

// A login refusal: a fatal error window; the first three also stop
// reconnecting and close the connection.
struct TRefusalText
{
    ServerWord Word;
    bool StopsReconnect;
    const char16_t *EnglishTitle;
    const char16_t *EnglishMessage; // nullptr: the message is field 1
    const char16_t *ArabicTitle;
    const char16_t *ArabicMessage;  // nullptr: the message is field 1
};

// The refusal row of a word; nullptr when the word is no refusal.
const TRefusalText *FindRefusalText(ServerWord word);
// All 22 rows, in the protocol's order.
const TRefusalText *RefusalTexts(int *count);

// An alert word: the alert window, never closing the room, icon 4.
struct TAlertText
{
    ServerWord Word;
    const char16_t *EnglishMessage;
    const char16_t *EnglishActionBy; // field 1 follows when AppendsField1
    const char16_t *EnglishActionType;
    const char16_t *ArabicMessage;
    const char16_t *ArabicActionBy;
    const char16_t *ArabicActionType;
    bool AppendsField1;
};

const TAlertText *FindAlertText(ServerWord word);

inline constexpr int AlertWordIcon = 4;
inline constexpr int AccountUpdatedIcon = 2;
