#pragma once
#include <string>

// Where the RTMP client says why a connection failed or ended: a callback
// the program installs (none by default), called on the thread that saw it.
// Lines name the host and port at most, never a stream name, a login
// argument or anything else a listener could use.
enum class TRtmpLogLevel { Info = 0, Warning = 1 };
using TRtmpLogFn = void (*)(TRtmpLogLevel level, const char* line);

void RtmpSetLogCallback(TRtmpLogFn fn);
void RtmpLog(TRtmpLogLevel level, const std::string& line);
