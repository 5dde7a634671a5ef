/*
 * Splits an RTMP URL into host, application, stream name and the URL without the stream, and
 * stores them in the record once all checks have passed. On failure strUrl is left empty while the
 * other fields keep their earlier values.
 */
#include "room/camera/RtmpUrl.h"

#include <cstring>
#include <initializer_list>
#include <strings.h>

bool ParseRtmpUrl(tagCONN_INFO& record, const char* url)
{
    record.strUrl.clear();
    if (!url || std::strlen(url) < 7 || strncasecmp(url, "rtmp://", 7) != 0)
        return false;
    const std::string text = url;

    // Pieces between slashes; pieces shorter than two characters are dropped,
    // so the first kept piece is "rtmp:" and the second the host.
    size_t start = 0;
    int kept = 0;
    std::string host;
    size_t hostEnd = std::string::npos;
    while (kept < 2) {
        // The host must be followed by a slash, or the search runs out and the URL is refused.
        const size_t cut = text.find('/', start);
        if (cut == std::string::npos)
            return false;
        const std::string piece = text.substr(start, cut - start);
        if (piece.size() >= 2) {
            ++kept;
            if (kept == 2) {
                host = piece;
                hostEnd = cut;
            }
        }
        start = cut + 1;
    }
    // The last slash separates the stream, so the path live/room/cam1 gives application
    // "live/room" and stream "cam1". With a single path piece the last slash is the one at
    // hostEnd, the application is empty and the URL is refused.
    const size_t last = text.rfind('/');
    if (last == std::string::npos || last < hostEnd)
        return false;
    const std::string app = last > hostEnd ? text.substr(hostEnd + 1, last - hostEnd - 1) : std::string();
    const std::string stream = text.substr(last + 1);
    const std::string tcUrl = text.substr(0, last);
    if (host.empty() || app.empty())
        return false;
    for (const std::string* s : std::initializer_list<const std::string*>{&host, &app, &stream, &tcUrl}) {
        if (s->size() > tagCONN_INFO::kMaxText)
            return false;
    }
    record.strServerIP = host;
    record.strAppName = app;
    record.strStreamName = stream;
    record.strUrl = tcUrl;
    record.strLoginName.clear();
    record.strLoginPswd.clear();
    return true;
}
