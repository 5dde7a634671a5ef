#pragma once
#include "room/camera/ConnInfo.h"
#include "room/camera/InvokeBuffer.h"

// The stream metadata: "@setDataFrame", "onMetaData" and an object of
// properties, sent as one data message.
TInvokeBuffer* BeginMetadata();
bool AddMetadataText(TInvokeBuffer* buffer, const char* key, const char* text);
bool AddMetadataNumber(TInvokeBuffer* buffer, const char* key, double number);
// Sends on the record's connection and frees the buffer.
bool SendMetadata(tagCONN_INFO* record, TInvokeBuffer* buffer);
// The chunked message SendMetadata writes (the buffer is consumed).
TByteBuffer& PacketMetadata(TInvokeBuffer& buffer);
