/*
 * Maps picture addresses to files in the cache folder and downloads a picture into its file.
 * Callers get the path from CacheFileFor and can test it with IsCached; Fetch itself makes its
 * HEAD request without looking at the cache first.
 */
#include "lobby/core/PictureCache.h"

#include "lobby/core/PanelHttpClient.h"
#include "shared/CacheFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace PictureCache {

QString CacheFileFor(const QString &folder, const QString &address)
{
    // The name is appended directly, so folder must end with a separator.
    const QString name = CacheFileName(address);
    return name.isEmpty() ? QString() : folder + name;
}

bool IsCached(const QString &cacheFile) { return !cacheFile.isEmpty() && QFileInfo(cacheFile).isFile(); }

bool IsListPictureAddress(const QString &address)
{
    if (!address.contains(QLatin1String("http")))
        return false;
    // Lower case lets "A.PNG" pass; ".jpeg" is not in the list.
    const QString name = CacheFileName(address).toLower();
    for (const char *extension : {".png", ".gif", ".jpg", ".bmp"})
        if (name.endsWith(QLatin1String(extension)))
            return true;
    return false;
}

FetchResult Fetch(TPanelHttpClient &client, const QString &address, const QString &folder, const QString &cacheFile)
{
    if (cacheFile.isEmpty())
        return FetchResult::NotAPicture;
    // The result is ignored because mkdir also returns false for an existing folder; a missing one
    // shows up when the file is opened.
    QDir().mkdir(folder);
    const TPanelHttpClient::Answer head = client.Head(address);
    const QByteArray type = head.contentType;
    // The type is compared whole, so one with parameters after it is refused. A stop during HEAD
    // also ends here.
    if (!head.ok || head.status != 200 || (type != "image/jpeg" && type != "image/png" && type != "image/gif"))
        return FetchResult::NotAPicture;

    const TPanelHttpClient::Answer get = client.Get(address, MaxPictureBytes);
    if (!get.ok)
        return FetchResult::GetFailed;
    // Another thread or the room client may have written it meanwhile.
    if (IsCached(cacheFile))
        return FetchResult::Fetched;
    QSaveFile file(cacheFile);
    // Commit runs only after a full write; without it the temporary file is discarded and
    // cacheFile stays untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(get.body) != get.body.size() || !file.commit())
        return FetchResult::GetFailed;
    return FetchResult::Fetched;
}

} // namespace PictureCache
