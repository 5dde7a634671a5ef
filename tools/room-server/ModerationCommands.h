#pragma once
// Moderation in the stand-in (ModerationCommands.cpp), for the features
// that share a command word with it.
class TRoomServer;
class TClientLine;
struct TRoomClient;

// "1Ban|id|kind|" of a user in the room (the gate bans the guests it holds).
void BanRoomUser(TRoomServer &server, TRoomClient &actor, const TClientLine &line);
