#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>

class QTcpServer;

// A small web panel for the lobby's tests: HTTP/1.1 on 127.0.0.1 on a free
// port, on a thread of its own, answering from a table of targets (path and
// query, compared percent-decoded). Unknown targets get 404. It records
// every request, so tests can count them and look at their headers.
class TPanelFixture
{
public:
    struct Reply {
        int status = 200;
        QByteArray contentType = "text/plain; charset=utf-8";
        QByteArray body;
        int delayMs = 0;   // answer after this long
        bool hang = false; // never answer
    };
    struct Request {
        QByteArray method;
        QByteArray rawTarget;
        QString target; // percent-decoded
        QByteArray userAgent;
    };

    TPanelFixture();
    ~TPanelFixture();

    QString Root() const; // "http://127.0.0.1:<port>/"
    quint16 Port() const { return m_port; }

    void Set(const QString &target, const Reply &reply);
    void SetText(const QString &target, const QString &text, int status = 200);
    void SetPicture(const QString &target, const QByteArray &bytes, const QByteArray &type = "image/png");

    QList<Request> Requests() const;
    int Count(const QByteArray &method, const QString &target) const;
    int CountAll() const;
    void ClearRequests();

    // Looked up by the server thread.
    Reply Lookup(const QString &target) const;
    void Record(const Request &request);

private:
    class Worker;
    QThread m_thread;
    Worker *m_worker = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QHash<QString, Reply> m_replies;
    QList<Request> m_requests;
};

// A small PNG or GIF of a colour, for picture answers.
QByteArray TestPicture(const char *format, int side, Qt::GlobalColor colour);
