/*
 * Keeps routes in the order they were added and finds one by a linear scan. The handler pointer it
 * returns points into the table, so routes should be registered before lookups begin.
 */
#include "PanelRoutes.h"

void PanelRoutes::add(const QByteArray &method, const QString &path, PanelHandler handler)
{
    m_routes.push_back({method, path, false, std::move(handler)});
}

void PanelRoutes::addPrefix(const QByteArray &method, const QString &prefix, PanelHandler handler)
{
    m_routes.push_back({method, prefix, true, std::move(handler)});
}

void PanelRoutes::setFallback(PanelHandler handler) { m_fallback = std::move(handler); }

const PanelHandler *PanelRoutes::find(const QByteArray &method, const QString &path) const
{
    const QByteArray wanted = method == "HEAD" ? QByteArray("GET") : method;
    const Route *best = nullptr;
    for (const Route &r : m_routes) {
        if (r.method != wanted && r.method != method)
            continue;
        if (!r.prefix) {
            if (r.path == path)
                return &r.handler;
            continue;
        }
        // The strict comparison keeps the earlier of two equal prefixes. For /a/b/c, the prefix
        // /a/b/ (5 characters) replaces /a/ (3).
        if (path.startsWith(r.path) && (!best || r.path.size() > best->path.size()))
            best = &r;
    }
    if (best)
        return &best->handler;
    return m_fallback ? &m_fallback : nullptr;
}
