#pragma once
// The microphone queue of the stand-in's demo room. One main microphone:
// "1Tlk" gives it to the asker when it is free ("Tlk" to the room) or puts
// the asker's hand in the queue ("hand"); "1Stp" gives it back or leaves the
// queue ("Stp"), and the next hand (or the duplex talker, "updateMult")
// takes the turn. The talker's "1UpdTmr" goes to the others as "UpdTmr";
// the talk limit is counted by the talker's client, which gives the
// microphone back at its end. Users with the right "MICOPT" run the
// moderators' commands ("1MicControl", "1LowTurn"), and the main talker
// among them grants the duplex microphone ("1Duplex", "TlkMulti").
// "1updQ" changes a user's voice quality ("updQ").
class TRoomServer;
struct TRoomClient;

// A client that leaves gives back its microphone; the next takes the turn.
void ReleaseMicOfLeavingClient(TRoomServer &server, TRoomClient &client);
