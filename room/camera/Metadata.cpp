/*
 * Builds the stream metadata message step by step and sends it. The buffer from BeginMetadata
 * belongs to the caller until SendMetadata takes it over; properties have to be added in between,
 * since packing closes the object and turns the buffer into chunks.
 */
#include "room/camera/Metadata.h"

#include "room/camera/Connection.h"
#include "room/camera/Rtmp.h"
#include "room/camera/RtmpHeader.h"

#include <chrono>
#include <memory>
#include <thread>

TInvokeBuffer* BeginMetadata()
{
    auto* b = new TInvokeBuffer(2048);
    b->AddParam("@setDataFrame");
    b->AddParam("onMetaData");
    b->SetObject();
    return b;
}

bool AddMetadataText(TInvokeBuffer* buffer, const char* key, const char* text)
{
    if (!buffer || !key || !text)
        return false;
    buffer->AddParam(key, text);
    return true;
}

bool AddMetadataNumber(TInvokeBuffer* buffer, const char* key, double number)
{
    if (!buffer || !key)
        return false;
    buffer->AddParam(key, number);
    return true;
}

TByteBuffer& PacketMetadata(TInvokeBuffer& buffer)
{
    buffer.EndParam();
    // A local TRTMP carries the header, so the header records of the live connection are not
    // involved.
    TRTMP rtmp;
    tagHeader& h = rtmp.GetHeader(4);
    h.bCreate = true;
    h.nAMFType = RtmpType::Data;
    h.nStreamID = 1;
    h.nTimer = 0;
    return buffer.Packet(rtmp, 4);
}

bool SendMetadata(tagCONN_INFO* record, TInvokeBuffer* buffer)
{
    // The buffer is ours from here on, whatever the outcome.
    std::unique_ptr<TInvokeBuffer> owned(buffer);
    if (!record || !owned)
        return false;
    // The result refers to the owned buffer itself, which therefore has to outlive the Write.
    TByteBuffer& out = PacketMetadata(*owned);
    const bool ok = record->pConn && record->pConn->Write(out);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return ok;
}
