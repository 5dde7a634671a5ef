#pragma once
// The lists of the Room Manager's pages in the stand-in
// (AdminPagesCommands.cpp), for the features that add to them.
#include <QString>

class TRoomServer;
struct TRoomClient;

// The stand-in's clock as the lists show it: "yyyy-MM-dd hh:mm".
QString ListTime();
// The client's address as the lists show it.
QString ClientAddress(const TRoomClient &client);

// A ban of a kind ("BANHD", "BANIP" or "BANC") into the ban lists. A device
// ban names its machine, which lifting the ban takes off the room's banned
// machines.
void RecordBan(TRoomServer &server, const QString &kind, const QString &name, const QString &className,
               const QString &ip, const QString &country, const QString &bannedBy, const QString &machine = {});
// One administration report: who did which action to whom.
void RecordReport(TRoomServer &server, const QString &admin, const QString &action, const QString &target);

// A room message with the filter's words replaced.
QString FilteredText(TRoomServer &server, const QString &text);

// Leave handler: a joined client's logout goes into the log.
void LogClientLeft(TRoomServer &server, const TRoomClient &client);
