#pragma once
// Posts one picture to the web panel as a multipart form and hands the
// panel's answer to its owner. The form's fields follow the upload kind:
//   "MSG"   adelreq (empty), image
//   "ROOM"  adelreq (empty), mpass = RoomSecurityCode, accid = AccountId, image
//   "PROF"  adelreq (empty), mpass = RegPassword, accid = MyName, image
// (the session values are copied when the upload is created). Any other
// kind posts nothing. The handler runs once on the UI thread with the answer
// text, empty after a failure, and only while the owner exists. Redirects
// stay on the panel's host; the form is never logged.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QNetworkReply;
class TUPLOADTHR;

// (Sender, the owner's target word, the panel's answer)
using TloadinThreadEV = std::function<void(TUPLOADTHR *Sender, QString &TargetLoad, QString &adata)>;

class TUPLOADTHR : public QObject
{
    Q_OBJECT
public:
    // Starts when the event loop next turns, or, when after is given and
    // still running, once after has ended (its handler has run by then).
    TUPLOADTHR(const QString &atarget, const QString &adataURL, const QString &AFileToUpload, QObject *owner,
               TloadinThreadEV AOnUpdateVisual, const QString &aTargetupload, TUPLOADTHR *after = nullptr);
    ~TUPLOADTHR() override;

    // Before it began: it never posts and never calls the handler. While
    // running: the transfer stops and the handler is not called.
    void Terminate();
    bool Finished() const { return m_finished; }

    TloadinThreadEV FOnUpdateVisual;
    QString Ftargetupload;
    QString Fatarget;
    QString Foutdata;
    QString FdataURL;
    QString FFileToUpload;

signals:
    void Done();

private:
    void Execute();
    void PostFinished();
    void DoUpdateVisual();
    void End();

    QPointer<QObject> m_owner;
    QPointer<QNetworkReply> m_reply;
    QString m_roomCode, m_accountId, m_regPassword, m_myName, m_userAgent;
    bool m_started = false;
    bool m_finished = false;
    bool m_terminated = false;
};
