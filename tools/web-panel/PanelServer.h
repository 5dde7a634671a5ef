#pragma once
// HTTP/1.1 on 127.0.0.1 for the web panel stand-in: reads requests (with a
// Content-Length body), hands each to its route and writes the reply.
// Persistent connections are kept unless a side asks to close.

#include "PanelRoutes.h"
#include "PanelState.h"

#include <QObject>
#include <QTcpServer>

class QTcpSocket;

class PanelServer : public QObject
{
    Q_OBJECT
public:
    PanelServer(QStringList roots, QObject *parent = nullptr);

    bool listen(quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }
    PanelState &state() { return m_state; }

    // Parses one request from the start of buffer. Returns the bytes used,
    // 0 when more bytes are needed, -1 for a request that cannot be served
    // (status then holds the answer).
    static qsizetype ParseRequest(const QByteArray &buffer, PanelRequest &request, int &status);

private:
    void onNewConnection();
    void onReadable(QTcpSocket *socket);
    void serve(QTcpSocket *socket, const PanelRequest &request);
    void writeReply(QTcpSocket *socket, const PanelRequest &request, const PanelReply &reply);

    QTcpServer m_server;
    PanelState m_state;
    PanelRoutes m_routes;
};
