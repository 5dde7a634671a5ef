#pragma once
#include "room/camera/ConnInfo.h"

#include <cstdint>

// Publishing on top of one connection record.
namespace RtmpSession {
constexpr int kAnswerWaitMs = 3000;

bool ConnectUrl(tagCONN_INFO& record, const char* url);
bool ConnectSession(tagCONN_INFO& record);
// 0 frees the connection, 1 play, 2 close stream, 8/9/10 publish as
// "record"/"live"/"append" and wait for the server's publish status.
bool SetStreamMode(tagCONN_INFO& record, int mode);
bool WriteMediaData(tagCONN_INFO& record, const uint8_t* data, int32_t size, int typeId, int timestamp);
bool IsConnected(const tagCONN_INFO& record);

int ConnectResultCallback(tagCALL_RESULT* result, const char* line, int length);
int PublishResultCallback(tagCALL_RESULT* result, const char* line, int length);
}   // namespace RtmpSession
