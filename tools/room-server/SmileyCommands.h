#pragma once
// The smiley feature of the stand-in: the room's smiley set (the first
// "GSETTINGS" field) and the notice "UpdSmile" that announces a change.
#include <QString>

class TRoomServer;

// True for "S1", "S2", "S3" and "Disable".
bool IsSmileySetWord(const QString &word);

// Stores the set in the demo room's settings and tells every joined client
// "UpdSmile|set|actor|". False (nothing sent) for any other word.
bool ChangeSmileySet(TRoomServer &server, const QString &set, const QString &actor);
