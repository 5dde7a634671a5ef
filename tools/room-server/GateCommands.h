#pragma once
// The room's gate in the stand-in (GateCommands.cpp).
class TRoomServer;
struct TRoomClient;

// Whether the room's gate is on ("GSETTINGS" field 7 "YES").
bool GateOn(TRoomServer &server);

// A guest whose login passed every check: with the gate on it is held
// there ("GateReq"; the staff are told "GJoin") and true is returned; with
// the gate off false, and the login goes on.
bool HoldAtGate(TRoomServer &server, TRoomClient &guest);

// Leave handler: a guest leaving the gate gives the staff "GLeft".
void GateClientLeft(TRoomServer &server, const TRoomClient &client);
