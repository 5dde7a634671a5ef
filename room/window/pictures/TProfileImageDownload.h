#pragma once
// Fetches one picture into the picture cache and tells its owner where it
// is. A cached file is used as it is, without any request. Otherwise a HEAD
// request must answer 200 with exactly "image/jpeg", "image/png" or
// "image/gif" before a GET fetches the picture; only a GET that answers 200
// with a body of that type, within the size limit, is written (whole, or not
// at all). The handler runs once on the UI thread when the HEAD was good or
// the file was cached, and only while the owner exists; a download whose
// owner goes is stopped.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QNetworkReply;
class TProfileImageDownload;

// (Sender, the owner's key, the picture's file, the target word)
using TProfileImageEvent = std::function<void(TProfileImageDownload *Sender, QString &auserid, QString &aImagePathOut,
                                              const QString &atargetdown)>;

class TProfileImageDownload : public QObject
{
    Q_OBJECT
public:
    // Starts at once (the first step runs when the event loop next turns).
    // owner: the object the handler belongs to; the download is its child.
    TProfileImageDownload(const QString &AuserPid, const QString &ALOCALPATH, const QString &aImageProfileurl,
                          const QString &Atargetdownload, QObject *owner, TProfileImageEvent AOnUpdateVisual);
    ~TProfileImageDownload() override;

    // Stops the transfer; the handler is not called.
    void Terminate();
    bool Finished() const { return m_finished; }

    TProfileImageEvent FOnUpdateVisual;
    QString Fuserid;
    QString FuserImageURL;
    QString FLOCALPATH;
    QString FoutFullImagePath;
    QString Ftargetdownload;

    // The user agent of picture downloads.
    static QByteArray UserAgent();

signals:
    // The download is over (handler called or not); it deletes itself later.
    void Done();

private:
    void Execute();
    void HeadFinished();
    void GetFinished();
    void DoUpdateVisual();
    void End();

    QPointer<QObject> m_owner;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_type;
    bool m_finished = false;
    bool m_terminated = false;
};
