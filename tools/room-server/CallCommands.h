#pragma once
// The private calls feature of the stand-in: a call asked for ("1DoCall")
// rings the callee and tells the caller, the callee's "1AnswerCall"
// connects both, "1StpCall" from either side ends it for the other. While
// a call is connected its two partners' voice goes only to each other, and
// they hear nothing of the room's; while a call rings or runs, its partners
// are refused the room's microphone.
class TRoomServer;
struct TRoomClient;

// The partner of a connected call, or null.
TRoomClient *ConnectedCallPartner(TRoomServer &server, const TRoomClient &client);

// A client with a call (ringing or running) is refused the room's
// microphone: it is told "ClCallFirst" and true is returned.
bool RefuseDuringCall(TRoomServer &server, TRoomClient &client);

// A client that leaves ends its call; its partner learns it from "Left".
void EndCallOfLeavingClient(TRoomServer &server, TRoomClient &client);
