#pragma once
// A plain line client of the stand-in room server for tests: it logs in with
// the protected login line, keeps every line it receives, and waits for lines.
#include "room/identity/ProtectedText.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

class TLineClient
{
public:
    explicit TLineClient(quint16 port)
    {
        tcp.connectToHost(QHostAddress::LocalHost, port);
        QObject::connect(&tcp, &QTcpSocket::readyRead, [this] {
            pending += tcp.readAll();
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                lines.append(QString::fromUtf8(pending.left(end)));
                pending.remove(0, end + 1);
            }
        });
    }
    void Send(const QString &line) { tcp.write(line.toUtf8() + '\n'); }
    QStringList All(const QString &prefix) const
    {
        QStringList found;
        for (const QString &line : lines)
            if (line.startsWith(prefix))
                found.append(line);
        return found;
    }
    QString Find(const QString &prefix) const { return All(prefix).value(0); }
    // The protected login line alone.
    void SendLogin(const QString &name, const QString &type, const QString &password = {})
    {
        const QStringList fields = {"Login",   name, password, QString(), type, "demo", "dev",
                                    "machine", "4",  "100",    "DES",     "1",  "NO",   "UnMute"};
        Send(u'2' + EncryptProtectedText(fields.join(u'|') + u'|'));
    }
    // The login, then the room's style, settings and users, and the join.
    bool Enter(const QString &name, const QString &type, const QString &password = {})
    {
        SendLogin(name, type, password);
        Send(QStringLiteral("1GSTYLE|"));
        Send(QStringLiteral("1GSETTINGS|"));
        Send(QStringLiteral("1GULIST|"));
        if (!QTest::qWaitFor([this] { return !Find(QStringLiteral("GULISTReady|")).isEmpty(); }, 5000))
            return false;
        Send(QStringLiteral("1Join|"));
        return true;
    }
    // Sends, then waits until a line of the prefix has come count times.
    bool Expect(const QString &prefix, int count = 1)
    {
        return QTest::qWaitFor([&] { return All(prefix).size() >= count; }, 5000);
    }
    QTcpSocket tcp;
    QByteArray pending;
    QStringList lines;
};
