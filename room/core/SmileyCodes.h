#pragma once
#include <QString>

// Smiley codes (":" + number + ".") of the room's smiley set replaced by
// picture elements; any set word but "S1", "S2" and "S3" leaves the text
// unchanged. The pictures live in the data folder's Smileys/ folders.
QString ReplaceSmileyCodes(const QString &text);

// The local folder and file extension of a smiley set, and its count;
// count 0 for a set word that is not one of the three.
struct SmileySetInfo {
    QString folder; // relative to the data folder, trailing "/"
    QString extension;
    int count = 0;
};
SmileySetInfo SmileySet(const QString &setWord);
