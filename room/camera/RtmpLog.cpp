#include "room/camera/RtmpLog.h"

#include <atomic>

namespace {
std::atomic<TRtmpLogFn> g_log{nullptr};
}

void RtmpSetLogCallback(TRtmpLogFn fn) { g_log = fn; }

void RtmpLog(TRtmpLogLevel level, const std::string& line)
{
    if (const TRtmpLogFn fn = g_log.load()) {
        try {
            fn(level, line.c_str());
        } catch (...) {
            // a failing log is not the connection's problem
        }
    }
}
