#pragma once
#include "room/camera/ConnInfo.h"

// Splits rtmp://HOST[:PORT]/APPLICATION[/MORE]/STREAM into the record's host,
// application, stream name and tcUrl. False for an address of another form.
bool ParseRtmpUrl(tagCONN_INFO& record, const char* url);
