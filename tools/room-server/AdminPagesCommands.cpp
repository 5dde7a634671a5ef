// The lists of the Room Manager's pages in the stand-in, from the demo
// room's fixture (over a hundred log rows) and what the room does:
//   bans (UNBAN): "1GBANHD|", "1GBANIP|", "1GBANC|" answered with one line a
//       ban, "GBANHD|bid|name|class|time|bannedBy|",
//       "GBANIP|bid|name|class|ip|time|bannedBy|", "GBANC|bid|country|time|bannedBy|";
//       "1DELHD|bid|", "1DELIP|bid|", "1DELBC|bid|" lift one;
//   the log (LOG): every logout of a joined client, newest first;
//       "1GLOGC|" → "GLOGC|n|", "1GetLog|offset|" → at most 50
//       "GetLog|id|name|class|level|ip|time|location|abnormal|";
//       "1MLOGC|" and "1GetgLog|offset|" likewise with
//       "GetgLog|id|name|ip|date|country|approved|"; "1ApprGlog|id|",
//       "1DelGlog|id|", "1ClearLog|" and "1BanLog|id|kind|" (BAN) act on them;
//   the filter (MFILTER): "1FilterC|", "1GetFilter|offset|" →
//       "GetFilter|id|old|new|"; "1AddFilter|old|new|" and "1DelFilter|id|"
//       change it and send the staff "FilterUPDT|"; room messages have each
//       old word replaced by its new word;
//   reports (ADMREPORTS): "1RepC|", "1GetReports|offset|" →
//       "GetReports|id|admin|action|target|date|", one per action handled,
//       newest first.
#include "AdminPagesCommands.h"

#include "AdminCommands.h"
#include "RoomServer.h"

#include "room/core/ClassTable.h"

#include <QDateTime>
#include <QTcpSocket>

#include <iterator>

// Serves the staff's list pages from the shared TDemoAdminLists in server.Room().Lists, and gives
// other features the functions that add to those lists. A request reaches its handler through the
// table at the end; the handler tests a right with Holds, then reads or changes a list, and a
// refused request gets no answer. Rows carry an id from NewId, and later requests name a row by
// that id, while pages are asked for by position. Handlers that lift bans, clear the log, ban from
// it or change the filter also leave a report through RecordReport.
QString ListTime() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")); }

QString ClientAddress(const TRoomClient &client)
{
    QHostAddress address = client.Socket ? client.Socket->peerAddress() : QHostAddress();
    bool v4 = false;
    const quint32 ip4 = address.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip4).toString() : address.toString();
}

// Appends, so the ban lists read oldest first, unlike the log and the reports. A second ban of the
// same name becomes a row of its own with its own id. The machine is only stored here for LiftBan;
// this function does not touch BannedMachines. The values are positional and must follow the field
// order of TDemoBan.
void RecordBan(TRoomServer &server, const QString &kind, const QString &name, const QString &className,
               const QString &ip, const QString &country, const QString &bannedBy, const QString &machine)
{
    TDemoAdminLists &lists = server.Room().Lists;
    lists.Bans.append({lists.NewId(), kind, name, className, ip, country, ListTime(), bannedBy, machine});
}

// Prepending is what keeps the reports newest first, because SendPage sends rows in list order and
// nothing sorts them.
void RecordReport(TRoomServer &server, const QString &admin, const QString &action, const QString &target)
{
    TDemoAdminLists &lists = server.Room().Lists;
    lists.Reports.prepend({lists.NewId(), admin, action, target, ListTime()});
}

// The pairs run in list order, each on the result of the one before, and match inside longer words
// whatever the case. With the demo pairs "SPAM12" is already caught by "spam1" and becomes
// "ham12", before the pair for "spam12" is tried.
QString FilteredText(TRoomServer &server, const QString &text)
{
    QString filtered = text;
    // An empty old word has to be skipped, since QString::replace would match it at every position
    // and put the new word between all the letters.
    for (const TDemoFilterPair &pair : server.Room().Lists.Filter)
        if (!pair.OldWord.isEmpty())
            filtered.replace(pair.OldWord, pair.NewWord, Qt::CaseInsensitive);
    return filtered;
}

// Needs the client's name, class and Joined flag as they were in the room, so it has to run before
// they are reset. A connection that never joined leaves no row.
void LogClientLeft(TRoomServer &server, const TRoomClient &client)
{
    if (!client.Joined)
        return;
    TDemoAdminLists &lists = server.Room().Lists;
    // The level is worked out from the class at logout and stored as text. Prepending puts the
    // latest logout at offset 0.
    lists.Logs.prepend({lists.NewId(), client.Name, client.ClassName, QString::number(LevelOfClass(client.ClassName)),
                        ClientAddress(client), ListTime(), QStringLiteral("Local"), QStringLiteral("NO")});
}

// The data depends only on the loop counters, so each call builds the same names, times and
// addresses. Ids are drawn from the same lists object that is returned, so rows added later
// continue its numbering.
TDemoAdminLists TDemoAdminLists::Demo()
{
    TDemoAdminLists lists;
    const QStringList names{"Salem", "Noura", "Fahad", "Mona", "Khalid", "Reem", "Yousef", "Huda", "Tariq", "Lulwa"};
    const QStringList classes{"Guest", "Member", "Guest", "Admin", "Guest", "SuperAdmin"};
    const QStringList places{"Oman", "Qatar", "Egypt", "Jordan", "Kuwait", "Morocco"};
    for (int i = 0; i < 120; ++i) {
        const QString className = classes[i % classes.size()];
        lists.Logs.append({lists.NewId(), names[i % names.size()] + QString::number(i + 1), className,
                           QString::number(LevelOfClass(className)),
                           QStringLiteral("10.0.%1.%2").arg(i / 50).arg(i % 250 + 1),
                           QStringLiteral("2026-12-%1 %2:%3")
                               .arg(28 - i / 40, 2, 10, QLatin1Char('0'))
                               .arg(23 - i % 24, 2, 10, QLatin1Char('0'))
                               .arg(59 - i % 60, 2, 10, QLatin1Char('0')),
                           places[i % places.size()], i % 3 == 0 ? QStringLiteral("YES") : QStringLiteral("NO")});
    }
    // Sixty rows fill one page and ten rows of a second. Every fourth is already approved,
    // beginning with Visitor1, so both states are there to work with.
    for (int i = 0; i < 60; ++i)
        lists.Globals.append({lists.NewId(), QStringLiteral("Visitor%1").arg(i + 1),
                              QStringLiteral("10.1.0.%1").arg(i + 1), QStringLiteral("2026-12-20"),
                              places[(i + 2) % places.size()],
                              i % 4 == 0 ? QStringLiteral("YES") : QStringLiteral("NO")});
    // Together with the 53 numbered pairs below, the two pairs here make 55 rows, five more than a
    // page holds.
    lists.Filter.append({lists.NewId(), QStringLiteral("badword"), QStringLiteral("***")});
    lists.Filter.append({lists.NewId(), QStringLiteral("كلمةسيئة"), QStringLiteral("***")});
    for (int i = 0; i < 53; ++i)
        lists.Filter.append({lists.NewId(), QStringLiteral("spam%1").arg(i + 1), QStringLiteral("ham%1").arg(i + 1)});
    // Two bans of each kind. Their machine is empty, so lifting one leaves BannedMachines alone; a
    // country ban fills only the country, time and banning name.
    lists.Bans.append({lists.NewId(), "BANHD", "Trouble1", "Guest", "10.9.0.1", {}, "2026-12-01 10:00", "Owner", {}});
    lists.Bans.append({lists.NewId(), "BANHD", "Trouble2", "Member", "10.9.0.2", {}, "2026-12-02 11:00", "Rami", {}});
    lists.Bans.append({lists.NewId(), "BANIP", "Spammer", "Guest", "10.9.1.7", {}, "2026-12-03 12:30", "Hala", {}});
    lists.Bans.append({lists.NewId(), "BANIP", "Flooder", "Guest", "10.9.1.8", {}, "2026-12-04 09:15", "Owner", {}});
    lists.Bans.append({lists.NewId(), "BANC", {}, {}, {}, "Atlantis", "2026-11-30 08:00", "Owner", {}});
    lists.Bans.append({lists.NewId(), "BANC", {}, {}, {}, "Lemuria", "2026-11-30 08:05", "Owner", {}});
    // Even rows are by Owner and odd ones by Hala. Row 2 is the country ban, so its target is a
    // country rather than a name. The loop also indexes names, which has ten entries, so the list
    // of actions must not grow beyond that.
    const QStringList actions{"Kick", "Mute", "BANC", "Hdban", "Design", "Add User", "DelBan", "Filter"};
    for (int i = 0; i < actions.size(); ++i)
        lists.Reports.append({lists.NewId(), i % 2 ? QStringLiteral("Hala") : QStringLiteral("Owner"), actions[i],
                              i == 2 ? QStringLiteral("Atlantis") : names[i], QStringLiteral("2026-12-15")});
    return lists;
}

namespace {

// Joined is tested first, so a connection that has not entered the room is refused before its
// account is looked up.
bool Holds(TRoomServer &server, const TRoomClient &client, const char *right)
{
    return client.Joined && ClientHoldsRight(server, client, QString::fromLatin1(right));
}

QString Line(const char *word, const QStringList &fields = {})
{
    return TRoomServer::ServerLine(QString::fromLatin1(word), fields);
}

// The offset of a page request; -1 for one that is no number.
int Offset(const TClientLine &line)
{
    bool ok = false;
    const int offset = line.Field(1).toInt(&ok);
    // A negative number is turned into -1 as well, so SendPage has a single value to refuse: both
    // "abc" and "-5" give -1.
    return ok && offset >= 0 ? offset : -1;
}

// At most 50 rows from the offset.
template <typename Row, typename Fields>
void SendPage(TRoomServer &server, TRoomClient &client, const QList<Row> &rows, int offset, const char *word,
              Fields fields)
{
    if (offset < 0)
        return;
    // The offset is widened to qsizetype before 50 is added, so one near the top of int does not
    // overflow where qsizetype is 64 bits. With 120 rows, offset 100 sends the last 20, and offset
    // 120 sends nothing; no line marks the end of a page.
    for (qsizetype i = offset; i < rows.size() && i < qsizetype(offset) + 50; ++i)
        server.Send(client, Line(word, fields(rows[i])));
}

// The pointer goes into the list itself and holds only until that list changes. Copy what is
// needed from the row before adding to or removing from the same list.
template <typename Row> const Row *FindRow(const QList<Row> &rows, const QString &id)
{
    for (const Row &row : rows)
        if (row.Id == id)
            return &row;
    return nullptr;
}

// Stops at the first match, which is enough as ids are unique, and so never goes on iterating over
// a list it has just shortened.
template <typename Row> bool RemoveRow(QList<Row> &rows, const QString &id)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].Id == id) {
            rows.removeAt(i);
            return true;
        }
    }
    return false;
}

// ---- Bans ----

void ListBans(TRoomServer &server, TRoomClient &client, const QString &kind)
{
    if (!Holds(server, client, "UNBAN"))
        return;
    for (const TDemoBan &ban : server.Room().Lists.Bans) {
        if (ban.Kind != kind)
            continue;
        // Each kind has its own line with its own fields in a fixed order; a kind without bans
        // sends no line at all.
        if (kind == u"BANHD")
            server.Send(client, Line("GBANHD", {ban.Id, ban.Name, ban.ClassName, ban.Time, ban.BannedBy}));
        else if (kind == u"BANIP")
            server.Send(client, Line("GBANIP", {ban.Id, ban.Name, ban.ClassName, ban.Ip, ban.Time, ban.BannedBy}));
        else
            server.Send(client, Line("GBANC", {ban.Id, ban.Country, ban.Time, ban.BannedBy}));
    }
}

// The id and the kind must both match, so "1DELIP|" with the id of a device ban changes nothing
// and leaves no report.
void LiftBan(TRoomServer &server, TRoomClient &client, const QString &kind, const QString &id)
{
    if (!Holds(server, client, "UNBAN"))
        return;
    QList<TDemoBan> &bans = server.Room().Lists.Bans;
    for (qsizetype i = 0; i < bans.size(); ++i) {
        if (bans[i].Id == id && bans[i].Kind == kind) {
            // The target is copied and the machine released while the row still exists; after
            // removeAt, index i is the next ban or past the end.
            const QString target = kind == u"BANC" ? bans[i].Country : bans[i].Name;
            if (!bans[i].Machine.isEmpty())
                server.Room().BannedMachines.removeAll(bans[i].Machine);
            bans.removeAt(i);
            RecordReport(server, client.Name, QStringLiteral("DelBan"), target);
            return;
        }
    }
}

// The command table wants one function per word with a common signature, so these six only fix the
// kind and pass on the id.
void GetBansHd(TRoomServer &s, TRoomClient &c, const TClientLine &) { ListBans(s, c, QStringLiteral("BANHD")); }
void GetBansIp(TRoomServer &s, TRoomClient &c, const TClientLine &) { ListBans(s, c, QStringLiteral("BANIP")); }
void GetBansC(TRoomServer &s, TRoomClient &c, const TClientLine &) { ListBans(s, c, QStringLiteral("BANC")); }
void DelHd(TRoomServer &s, TRoomClient &c, const TClientLine &l) { LiftBan(s, c, QStringLiteral("BANHD"), l.Field(1)); }
void DelIp(TRoomServer &s, TRoomClient &c, const TClientLine &l) { LiftBan(s, c, QStringLiteral("BANIP"), l.Field(1)); }
void DelC(TRoomServer &s, TRoomClient &c, const TClientLine &l) { LiftBan(s, c, QStringLiteral("BANC"), l.Field(1)); }

// ---- Logs ----

void LogCount(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    if (Holds(server, client, "LOG"))
        server.Send(client, Line("GLOGC", {QString::number(server.Room().Lists.Logs.size())}));
}

void GetLog(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!Holds(server, client, "LOG"))
        return;
    // The lambda's field order is the order on the wire, so a change here changes the protocol.
    // The same goes for the other paged lists.
    SendPage(server, client, server.Room().Lists.Logs, Offset(line), "GetLog", [](const TDemoLogRow &row) {
        return QStringList{row.Id, row.Name, row.ClassName, row.Level, row.Ip, row.Time, row.Location, row.Abnormal};
    });
}

void GlobalCount(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    if (Holds(server, client, "LOG"))
        server.Send(client, Line("MLOGC", {QString::number(server.Room().Lists.Globals.size())}));
}

void GetGlobal(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!Holds(server, client, "LOG"))
        return;
    SendPage(server, client, server.Room().Lists.Globals, Offset(line), "GetgLog", [](const TDemoGlobalLogin &row) {
        return QStringList{row.Id, row.Name, row.Ip, row.Date, row.Country, row.Approved};
    });
}

void ApproveGlobal(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!Holds(server, client, "LOG"))
        return;
    // The reference is not const, so the mark lands in the room's list. An unknown id changes
    // nothing, a row already approved stays so, and no answer or report follows.
    for (TDemoGlobalLogin &row : server.Room().Lists.Globals)
        if (row.Id == line.Field(1))
            row.Approved = QStringLiteral("YES");
}

void DeleteGlobal(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (Holds(server, client, "LOG"))
        RemoveRow(server.Room().Lists.Globals, line.Field(1));
}

void ClearLog(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    const TDemoAccount *own = AccountOf(server, client);
    // The right to the log is not enough to clear it: the account's class must also reach level 5.
    // The null test has to come before own->ClassName is read, as guests have no account.
    if (!Holds(server, client, "LOG") || !own || LevelOfClass(own->ClassName) < 5)
        return;
    // Only the logout rows go; the Globals list stays as it is.
    server.Room().Lists.Logs.clear();
    RecordReport(server, client.Name, QStringLiteral("Clear"), QStringLiteral("Loghistory"));
}

void BanFromLog(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!Holds(server, client, "BAN"))
        return;
    // The row stays valid through the calls below, because they add to Bans and Reports and never
    // to Logs.
    const TDemoLogRow *row = FindRow(server.Room().Lists.Logs, line.Field(1));
    const QString kind = line.Field(2);
    if (!row)
        return;
    // These three kinds add a ban, while BANSER and RemSafe only write a report; any other word
    // stops here. For the demo row "Salem1", BANC bans and reports "Oman", the row's location,
    // whereas BANIP reports "Salem1" and stores 10.0.0.1.
    if (kind == u"BANHD" || kind == u"BANIP" || kind == u"BANC")
        RecordBan(server, kind, row->Name, row->ClassName, row->Ip, kind == u"BANC" ? row->Location : QString(),
                  client.Name);
    else if (kind != u"BANSER" && kind != u"RemSafe")
        return;
    // Translates the request's kind into the action word of the reports. It must cover each kind
    // let through above, or the report would have an empty action.
    static const QHash<QString, QString> actions{
        {"BANHD", "Hdban"}, {"BANIP", "BanIp"}, {"BANC", "BANC"}, {"BANSER", "BAN"}, {"RemSafe", "Delete"}};
    RecordReport(server, client.Name, actions.value(kind), kind == u"BANC" ? row->Location : row->Name);
}

// ---- Filter ----

void FilterCount(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    if (Holds(server, client, "MFILTER"))
        server.Send(client, Line("FilterC", {QString::number(server.Room().Lists.Filter.size())}));
}

void GetFilter(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!Holds(server, client, "MFILTER"))
        return;
    SendPage(server, client, server.Room().Lists.Filter, Offset(line), "GetFilter", [](const TDemoFilterPair &row) {
        return QStringList{row.Id, row.OldWord, row.NewWord};
    });
}

void AddFilter(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    // Trimming comes before the empty test, so a word of blanks is refused. The new word may not
    // be empty either, so a pair always replaces and never just deletes.
    const QString oldWord = line.Field(1).trimmed();
    const QString newWord = line.Field(2).trimmed();
    if (!Holds(server, client, "MFILTER") || oldWord.isEmpty() || newWord.isEmpty())
        return;
    TDemoAdminLists &lists = server.Room().Lists;
    lists.Filter.append({lists.NewId(), oldWord, newWord});
    RecordReport(server, client.Name, QStringLiteral("Filter"), oldWord);
    server.SendToStaff(Line("FilterUPDT"));
}

void DeleteFilter(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!Holds(server, client, "MFILTER"))
        return;
    const TDemoFilterPair *pair = FindRow(server.Room().Lists.Filter, line.Field(1));
    if (!pair)
        return;
    // RemoveRow shifts or frees the row that pair points to, so the old word is copied first for
    // the report.
    const QString oldWord = pair->OldWord;
    RemoveRow(server.Room().Lists.Filter, line.Field(1));
    RecordReport(server, client.Name, QStringLiteral("Delete"), oldWord);
    server.SendToStaff(Line("FilterUPDT"));
}

// ---- Reports ----

void ReportCount(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    if (Holds(server, client, "ADMREPORTS"))
        server.Send(client, Line("RepC", {QString::number(server.Room().Lists.Reports.size())}));
}

void GetReports(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!Holds(server, client, "ADMREPORTS"))
        return;
    SendPage(server, client, server.Room().Lists.Reports, Offset(line), "GetReports", [](const TDemoReport &row) {
        return QStringList{row.Id, row.Admin, row.Action, row.Target, row.Date};
    });
}

// The words stand here without the leading 1 of a request. The handlers are local to this source,
// so one that is not listed cannot be reached.
const TClientCommand AdminPagesCommands[] = {
    {u"GBANHD", GetBansHd},
    {u"GBANIP", GetBansIp},
    {u"GBANC", GetBansC},
    {u"DELHD", DelHd},
    {u"DELIP", DelIp},
    {u"DELBC", DelC},
    {u"GLOGC", LogCount},
    {u"GetLog", GetLog},
    {u"MLOGC", GlobalCount},
    {u"GetgLog", GetGlobal},
    {u"ApprGlog", ApproveGlobal},
    {u"DelGlog", DeleteGlobal},
    {u"ClearLog", ClearLog},
    {u"BanLog", BanFromLog},
    {u"FilterC", FilterCount},
    {u"GetFilter", GetFilter},
    {u"AddFilter", AddFilter},
    {u"DelFilter", DeleteFilter},
    {u"RepC", ReportCount},
    {u"GetReports", GetReports},
};

} // namespace

// A const object at namespace scope is local to its source by default; extern lets other sources
// link to it.
extern const TServerFeature AdminPagesFeature = {"adminpages", AdminPagesCommands, std::size(AdminPagesCommands)};
