#pragma once
// One request as the web panel stand-in received it, and the reply a route
// gives for it.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

struct PanelRequest {
    QByteArray method; // "GET", "HEAD", "POST", ...
    QByteArray target; // as sent: path and query, still encoded
    QString path;      // decoded path, without query
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    quint16 localPort = 0;

    QByteArray header(const QByteArray &lowerName) const { return headers.value(lowerName); }
    bool isHead() const { return method == "HEAD"; }
    // "http://127.0.0.1:PORT", for answers that hold an address of this panel.
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(localPort); }
};

struct PanelReply {
    int status = 200;
    QByteArray contentType = "text/html; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // extra headers

    // Behaviour for tests: answer after a delay, never answer, send the body
    // in small pieces apart in time, leave out Content-Length (the body ends
    // when the connection closes), or announce another length on HEAD.
    int delayMs = 0;
    bool hang = false;
    int trickleMs = 0;
    bool omitLength = false;
    qint64 headLength = -1;

    static PanelReply text(int status, const QByteArray &body)
    {
        PanelReply r;
        r.status = status;
        r.body = body;
        return r;
    }
    static PanelReply notFound() { return text(404, "not found"); }
};
