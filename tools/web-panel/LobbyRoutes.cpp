// The lobby's requests, answered from the fixture files under lobby/:
//   lobby/categories.txt        every category, one a line:
//                               name~picture address~rooms~users~Arabic name
//   lobby/categories-basic.txt  the basic set (chatcat.php?id=cu)
//   lobby/rooms.txt             one room a line: its category, "~", then the
//                               room's fifteen fields
//   lobby/messages.txt          the message line's items, one a line
// In these files "{panel}" stands for this panel's own address,
// "{roomhost}" / "{roomport}" for the room server's, from panel.ini
// ([lobby] roomserver=host:port; 127.0.0.1:9330 when not set), and
// "{camserver}" for the camera server of the command line. The totals
// count the rooms of rooms.txt and the people in them. What a file does not
// hold is refused with "ERR", as the panel does.
#include "PanelRoutes.h"
#include "PanelState.h"

#include <QPair>
#include <QStringList>

namespace {

constexpr int RoomFields = 15;

QString Expanded(const QByteArray &file, const PanelRequest &req, const PanelState &state)
{
    QString text = QString::fromUtf8(file);
    QString server = state.setting(QStringLiteral("lobby"), QStringLiteral("roomserver"));
    if (!server.contains(u':'))
        server = QStringLiteral("127.0.0.1:9330");
    text.replace(QStringLiteral("{panel}"), req.origin());
    text.replace(QStringLiteral("{roomhost}"), server.section(u':', 0, 0));
    text.replace(QStringLiteral("{roomport}"), server.section(u':', 1, 1));
    text.replace(QStringLiteral("{camserver}"), state.camServer());
    return text;
}

QStringList Lines(const QString &text)
{
    QStringList lines;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

PanelReply Text(const QString &text)
{
    PanelReply reply = PanelReply::text(200, text.toUtf8());
    reply.contentType = "text/plain; charset=utf-8";
    return reply;
}

// The rooms of rooms.txt as (category, fifteen fields).
QList<QPair<QString, QString>> Rooms(const PanelRequest &req, const PanelState &state)
{
    QList<QPair<QString, QString>> rooms;
    for (const QString &line : Lines(Expanded(state.fixture(QStringLiteral("lobby/rooms.txt")), req, state))) {
        const qsizetype mark = line.indexOf(u'~');
        if (mark > 0 && line.mid(mark + 1).split(u'~').size() >= RoomFields)
            rooms.append({line.left(mark), line.mid(mark + 1)});
    }
    return rooms;
}

PanelReply FileAnswer(const PanelRequest &req, const PanelState &state, const QString &path)
{
    const QByteArray file = state.fixture(path);
    return Text(file.isEmpty() ? QStringLiteral("ERR") : Expanded(file, req, state));
}

PanelReply Page(const QByteArray &title)
{
    PanelReply reply = PanelReply::text(200, "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title
                                                 + "</title></head><body><h1>" + title
                                                 + "</h1><p>A page of the demo panel.</p></body></html>");
    return reply;
}

} // namespace

void RegisterLobbyRoutes(PanelRoutes &routes)
{
    routes.add("GET", QStringLiteral("/pnl/chatcat.php"), [](const PanelRequest &req, PanelState &state) {
        const bool basic = req.query.queryItemValue(QStringLiteral("id")) == u"cu";
        return FileAnswer(
            req, state, basic ? QStringLiteral("lobby/categories-basic.txt") : QStringLiteral("lobby/categories.txt"));
    });
    routes.add("GET", QStringLiteral("/pnl/groomcat.php"), [](const PanelRequest &req, PanelState &state) {
        const QString category = req.query.queryItemValue(QStringLiteral("ca"), QUrl::FullyDecoded);
        QStringList lines;
        for (const auto &room : Rooms(req, state))
            if (room.first == category)
                lines.append(room.second);
        return Text(lines.isEmpty() ? QStringLiteral("ERR") : lines.join(QStringLiteral("\r\n")) + "\r\n");
    });
    routes.add("GET", QStringLiteral("/pnl/groomfav.php"), [](const PanelRequest &req, PanelState &state) {
        const QString account = req.query.queryItemValue(QStringLiteral("ca"), QUrl::FullyDecoded);
        for (const auto &room : Rooms(req, state)) {
            const QStringList fields = room.second.split(u'~').mid(0, RoomFields);
            if (fields.first() == account)
                return Text(fields.join(u'~') + u'~');
        }
        return Text(QStringLiteral("ERR"));
    });
    routes.add("GET", QStringLiteral("/pnl/msg.php"), [](const PanelRequest &req, PanelState &state) {
        return FileAnswer(req, state, QStringLiteral("lobby/messages.txt"));
    });
    routes.add("GET", QStringLiteral("/pnl/gbur.php"), [](const PanelRequest &req, PanelState &state) {
        const auto rooms = Rooms(req, state);
        qint64 people = 0;
        for (const auto &room : rooms)
            people += room.second.section(u'~', 6, 6).toLongLong();
        return Text(QStringLiteral("%1~%2~").arg(rooms.size()).arg(people));
    });
    routes.add("GET", QStringLiteral("/buy"), [](const PanelRequest &, PanelState &) { return Page("Buy Service"); });
    routes.add("GET", QStringLiteral("/terms"), [](const PanelRequest &, PanelState &) { return Page("Terms"); });
}
