/*
 * Puts a flat, exception-free face on the session and metadata code for the encoder. Connection
 * calls check for a null record, then pass on to RtmpSession; calls that may allocate go through
 * Guarded, which turns an exception into a plain failure value.
 */
#include "room/camera/RtmpApi.h"

#include "room/camera/Connection.h"
#include "room/camera/Metadata.h"
#include "room/camera/RtmpSession.h"

#include <exception>
#include <strings.h>

namespace {
// No exception (out of memory) leaves these operations: the encoder's
// threads call them.
template <typename F>
auto Guarded(F&& f, decltype(f()) failed = {})
{
    try {
        return f();
    } catch (const std::exception&) {
        // The default is the value-initialized result type: false for the bool operations, null
        // for RtmpBeginMetadata.
        return failed;
    }
}
}   // namespace

// Defined here, where Connection.h is included, because destroying pConn needs the complete
// TConnection type.
tagCONN_INFO::tagCONN_INFO() = default;
tagCONN_INFO::~tagCONN_INFO() = default;

tagCONN_INFO* RtmpNewConnection() { return new tagCONN_INFO(); }

void RtmpFreeConnection(tagCONN_INFO* record) { delete record; }

bool RtmpConnect(tagCONN_INFO* record, const char* url)
{
    return record && Guarded([&] { return RtmpSession::ConnectUrl(*record, url); });
}

bool RtmpClose(tagCONN_INFO* record) { return record && RtmpSession::SetStreamMode(*record, 0); }

bool RtmpPublish(tagCONN_INFO* record, const char* typeName)
{
    if (!record)
        return false;
    // A null or unknown name keeps 9, which publishes as "live".
    int mode = 9;
    if (typeName && strcasecmp(typeName, "record") == 0)
        mode = 8;
    else if (typeName && strcasecmp(typeName, "append") == 0)
        mode = 10;
    return Guarded([&] { return RtmpSession::SetStreamMode(*record, mode); });
}

bool RtmpWriteMedia(tagCONN_INFO* record, const uint8_t* data, int32_t size, int timestamp, int typeId)
{
    // WriteMediaData takes typeId before timestamp, the reverse of this function. Both are int, so
    // a mix-up would still compile.
    return record && Guarded([&] { return RtmpSession::WriteMediaData(*record, data, size, typeId, timestamp); });
}

bool RtmpIsConnected(const tagCONN_INFO* record) { return record && RtmpSession::IsConnected(*record); }

TInvokeBuffer* RtmpBeginMetadata()
{
    return Guarded([] { return BeginMetadata(); });
}

bool RtmpAddMetadataText(TInvokeBuffer* buffer, const char* key, const char* text)
{
    return Guarded([&] { return AddMetadataText(buffer, key, text); });
}

bool RtmpAddMetadataNumber(TInvokeBuffer* buffer, const char* key, double number)
{
    return Guarded([&] { return AddMetadataNumber(buffer, key, number); });
}

bool RtmpSendMetadata(tagCONN_INFO* record, TInvokeBuffer* buffer)
{
    return Guarded([&] { return SendMetadata(record, buffer); });
}

void RtmpSetSendTimeout(tagCONN_INFO* record, int ms)
{
    if (record && ms > 0)
        record->nSendTimeoutMs = ms;
}

void RtmpAbort(tagCONN_INFO* record)
{
    // Only raises the flag and leaves pConn alone. While it is set, RtmpConnect frees the old
    // connection and returns false.
    if (record)
        record->bAbort = true;
}
