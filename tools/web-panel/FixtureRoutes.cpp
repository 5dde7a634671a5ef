// Files of the fixture folders, pictures among them, by their path: GET and
// HEAD with the content type of the file's extension. Pictures uploaded to
// the panel are served under /uploads/.
#include "PanelRoutes.h"
#include "PanelState.h"

void RegisterFixtureRoutes(PanelRoutes &routes)
{
    routes.addPrefix("GET", QStringLiteral("/uploads/"), [](const PanelRequest &req, PanelState &state) {
        const QString name = req.path.mid(QStringLiteral("/uploads/").size());
        const QByteArray data = state.upload(name);
        if (data.isEmpty())
            return PanelReply::notFound();
        PanelReply reply;
        reply.contentType = PanelState::contentTypeFor(name);
        reply.body = data;
        return reply;
    });
    routes.setFallback([](const PanelRequest &req, PanelState &state) {
        if (req.method != "GET" && req.method != "HEAD")
            return PanelReply::text(405, "method not allowed");
        const QString file = state.fixturePath(req.path);
        if (file.isEmpty())
            return PanelReply::notFound();
        PanelReply reply;
        reply.contentType = PanelState::contentTypeFor(file);
        reply.body = state.fixture(req.path);
        return reply;
    });
}
