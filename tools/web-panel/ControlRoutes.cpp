// Queries for tests under /_panel/ (not counted themselves):
//   /_panel/ping                      "ok" once the panel serves
//   /_panel/count?path=P[&method=M]   requests to path P (of method M)
//   /_panel/counts                    "METHOD PATH N" lines
//   /_panel/reset                     sets every counter to zero
//   /_panel/form?path=P               the last form posted to P, one "name=value" line a field
#include "PanelRoutes.h"
#include "PanelState.h"

void RegisterControlRoutes(PanelRoutes &routes)
{
    routes.add("GET", QStringLiteral("/_panel/ping"),
               [](const PanelRequest &, PanelState &) { return PanelReply::text(200, "ok"); });
    routes.add("GET", QStringLiteral("/_panel/count"), [](const PanelRequest &req, PanelState &state) {
        const QString path = req.query.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded);
        const QByteArray method = req.query.queryItemValue(QStringLiteral("method")).toLatin1();
        return PanelReply::text(200, QByteArray::number(state.countOf(path, method)));
    });
    routes.add("GET", QStringLiteral("/_panel/counts"), [](const PanelRequest &, PanelState &state) {
        return PanelReply::text(200, state.countsText().toUtf8());
    });
    PanelHandler reset = [](const PanelRequest &, PanelState &state) {
        state.resetCounts();
        return PanelReply::text(200, "ok");
    };
    routes.add("GET", QStringLiteral("/_panel/reset"), reset);
    routes.add("POST", QStringLiteral("/_panel/reset"), reset);
    routes.add("GET", QStringLiteral("/_panel/form"), [](const PanelRequest &req, PanelState &state) {
        const QString path = req.query.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded);
        QByteArray text;
        for (const QString &line : state.lastForm(path))
            text += line.toUtf8() + '\n';
        return PanelReply::text(200, text);
    });
}
