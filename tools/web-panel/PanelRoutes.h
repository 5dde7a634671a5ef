#pragma once
// The route table of the web panel stand-in.
//
// Each feature keeps its requests in a file of its own with one function
// that registers them, for example:
//
//     void RegisterLobbyRoutes(PanelRoutes &routes)
//     {
//         routes.add("GET", "/pnl/rooms.php", [](const PanelRequest &req, PanelState &state) {
//             return PanelReply::text(200, state.fixture("rooms.txt"));
//         });
//     }
//
// To add a feature: write its file, declare its function below, call it in
// RegisterAllRoutes (AllRoutes.cpp) and list the file in CMakeLists.txt.
// A "GET" route answers HEAD too (the body is left out, its length kept).
// Requests that no route takes are served from the fixture folders.

#include "PanelTypes.h"

#include <functional>
#include <vector>

class PanelState;

using PanelHandler = std::function<PanelReply(const PanelRequest &, PanelState &)>;

class PanelRoutes
{
public:
    // An exact path.
    void add(const QByteArray &method, const QString &path, PanelHandler handler);
    // Every path that starts with prefix (which should end with "/").
    void addPrefix(const QByteArray &method, const QString &prefix, PanelHandler handler);
    // Requests no route takes; at most one.
    void setFallback(PanelHandler handler);

    // The handler for a request, or null. Exact paths win over prefixes,
    // longer prefixes over shorter ones.
    const PanelHandler *find(const QByteArray &method, const QString &path) const;

private:
    struct Route {
        QByteArray method;
        QString path;
        bool prefix = false;
        PanelHandler handler;
    };
    std::vector<Route> m_routes;
    PanelHandler m_fallback;
};

// Feature registrations (one file each).
void RegisterControlRoutes(PanelRoutes &routes); // ControlRoutes.cpp: /_panel/ queries for tests
void RegisterFixtureRoutes(PanelRoutes &routes); // FixtureRoutes.cpp: files and pictures
void RegisterUploadRoutes(PanelRoutes &routes);  // UploadRoutes.cpp: the three picture uploads
void RegisterTestRoutes(PanelRoutes &routes);    // TestRoutes.cpp: /_test/ answers shaped by the query
void RegisterLobbyRoutes(PanelRoutes &routes);   // LobbyRoutes.cpp: the lobby's lists, messages and totals

void RegisterAllRoutes(PanelRoutes &routes); // AllRoutes.cpp
