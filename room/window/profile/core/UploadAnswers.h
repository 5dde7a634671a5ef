#pragma once
// The web panel's answers to a room or profile picture upload.
#include <QString>

enum class TUploadAnswer {
    Address,    // holds "http": the stored picture's address
    WrongCode,  // "errorcode"
    TooLarge,   // "large"
    BadPicture, // "error"
    Ignored,    // anything else, an empty answer included
};
enum class TUploadKind { Room, Profile };

// The answer trimmed; the three words compare exactly.
TUploadAnswer ReadUploadAnswer(const QString &answer);

// The alert of an answer in the interface language; empty for an address
// and an ignored answer.
QString UploadAnswerMessage(TUploadAnswer answer, TUploadKind kind);
