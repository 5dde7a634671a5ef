#pragma once
// What picture downloads and uploads share: their limits, the one network
// access manager of the UI thread, and the rules for addresses and
// redirects. Transfers run asynchronously on the UI thread; nothing blocks.

#include <QByteArray>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QObject;
class QUrl;

struct PictureTransferLimits {
    int idleMs = 15000;                       // no byte moved for this long: given up (connecting included)
    int totalMs = 60000;                      // a whole transfer
    qint64 maxPictureBytes = 5 * 1024 * 1024; // a downloaded picture
    qint64 maxUploadBytes = 8 * 1024 * 1024;  // a file to upload
    qint64 maxAnswerBytes = 64 * 1024;        // the panel's answer to an upload
};

// The limits in force (tests shorten them).
PictureTransferLimits &PictureLimits();

QNetworkAccessManager *PictureNetwork();

// Only http and https addresses with a host are fetched.
bool IsFetchableUrl(const QUrl &url);

// A request with the limits, the user agent and redirects that stay on the
// address's host (at most 3); reply is watched for the total time.
QNetworkRequest PictureRequest(const QUrl &url, const QByteArray &userAgent);
void WatchPictureReply(QNetworkReply *reply, const QUrl &origin);

// A header of the reply's last response (after redirects the reply keeps
// the headers of every response; their values would otherwise be joined).
QByteArray LastHeader(const QNetworkReply *reply, const QByteArray &name);

// The picture types the panel serves, and whether data starts like one.
bool IsPictureType(const QByteArray &contentType);
bool BodyMatchesType(const QByteArray &data, const QByteArray &contentType);
