#pragma once
// What the room feature (RoomCommands.cpp) offers the other features.
class TRoomServer;
struct TRoomClient;

// A guest's login answer, "ChatGenData" and "GLogged", as the login sends
// it (the gate sends it when a moderator lets the guest in).
void SendGuestLoginAnswer(TRoomServer &server, TRoomClient &client);
