#pragma once
// The administration feature of the stand-in: the room's accounts as the
// Room Manager's accounts page lists and changes them, and the room settings
// that its Room Settings page changes.
#include <QString>

class TRoomServer;
struct TDemoAccount;
struct TRoomClient;

// The account of a logged-in member (by name), or null for guests and
// registered names.
TDemoAccount *AccountOf(TRoomServer &server, const TRoomClient &client);

// Whether a logged-in member's account holds a right.
bool ClientHoldsRight(TRoomServer &server, const TRoomClient &client, const QString &right);
