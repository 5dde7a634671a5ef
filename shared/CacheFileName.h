#pragma once
#include <QString>

// The cache file name of a picture address: the last segment of its path.
// Empty when that segment is unusable as a file name (empty, ".", "..", or
// holding a separator, a drive colon or NUL, also when percent-encoded), so
// an address can never name a file outside the cache folder.
QString CacheFileName(const QString &address);
