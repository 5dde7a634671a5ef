#pragma once
#include "room/camera/ConnInfo.h"
#include "room/camera/InvokeBuffer.h"

#include <cstdint>

// The flat operations through which the media encoder drives one publishing
// connection. The record is made once and kept for the encoder's life.
tagCONN_INFO* RtmpNewConnection();
void RtmpFreeConnection(tagCONN_INFO* record);
bool RtmpConnect(tagCONN_INFO* record, const char* url);
bool RtmpClose(tagCONN_INFO* record);
// "record", "append" (any case), anything else publishes "live". True only
// when the server reports the publish as started.
bool RtmpPublish(tagCONN_INFO* record, const char* typeName);
bool RtmpWriteMedia(tagCONN_INFO* record, const uint8_t* data, int32_t size, int timestamp, int typeId);
bool RtmpIsConnected(const tagCONN_INFO* record);
TInvokeBuffer* RtmpBeginMetadata();
bool RtmpAddMetadataText(TInvokeBuffer* buffer, const char* key, const char* text);
bool RtmpAddMetadataNumber(TInvokeBuffer* buffer, const char* key, double number);
bool RtmpSendMetadata(tagCONN_INFO* record, TInvokeBuffer* buffer);
// A send that makes no progress for ms milliseconds fails and closes the
// connection (5,000 unless set).
void RtmpSetSendTimeout(tagCONN_INFO* record, int ms);
// Safe from any thread: every wait of the record's connection ends within
// a moment, and connecting and sending fail from then on. For a stop.
void RtmpAbort(tagCONN_INFO* record);
