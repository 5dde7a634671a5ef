#pragma once
#include <QString>

class TPanelHttpClient;

// The lobby's use of the picture cache shared with the room client: a
// picture is kept as the cache folder + the last segment of its address's
// path, fetched once and never refreshed.
namespace PictureCache {

// The cache file of an address; "" when its name is unusable (then nothing
// is fetched and no picture shown).
QString CacheFileFor(const QString &folder, const QString &address);

// True when a file (not a folder) is there.
bool IsCached(const QString &cacheFile);

// The category and room loaders fetch only addresses that hold "http" and
// whose file name ends in ".png", ".gif", ".jpg" or ".bmp" (any case).
bool IsListPictureAddress(const QString &address);

enum class FetchResult {
    NotAPicture, // HEAD failed, or not 200 with image/jpeg, image/png or image/gif
    Fetched,     // saved into the cache
    GetFailed,   // HEAD passed, but the GET or the save failed
};

// HEAD, then GET into the cache file through a temporary file and a rename.
// The folder is created (one level) when missing.
FetchResult Fetch(TPanelHttpClient &client, const QString &address, const QString &folder, const QString &cacheFile);

} // namespace PictureCache
