#pragma once
#include "ConnInfo.h"
#include "InvokeBuffer.h"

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
