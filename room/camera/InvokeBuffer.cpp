/*
 * Builds a command or data message in place: values are appended as AMF0, then Packet replaces
 * them with the chunked form of the same message. The order of calls is the order on the wire, so
 * a command needs its name, then the invoke ID, then the command object or null.
 */
#include "room/camera/InvokeBuffer.h"

#include "room/camera/Rtmp.h"

#include <vector>

void TInvokeBuffer::AddParam(const char* strParam)
{
    if (strParam)
        m_serializer.SerializeString(*this, strParam);
}

void TInvokeBuffer::AddParam(double value) { m_serializer.SerializeDouble(*this, value); }

void TInvokeBuffer::AddParam(bool value) { m_serializer.SerializeBool(*this, value); }

void TInvokeBuffer::AddParam(const char* strKey, const char* strValue)
{
    // An empty name is skipped because in AMF0 it begins the end marker of an object; an empty
    // value is allowed.
    if (!strKey || !strValue || !*strKey)
        return;
    m_serializer.SerializeParamString(*this, strKey, strValue);
}

void TInvokeBuffer::AddParam(const char* strKey, double dValue)
{
    if (!strKey || !*strKey)
        return;
    m_serializer.SerializeParamDouble(*this, strKey, dValue);
}

void TInvokeBuffer::AddParam(const char* strKey, bool bValue)
{
    if (!strKey || !*strKey)
        return;
    m_serializer.SerializeParamBool(*this, strKey, bValue);
}

void TInvokeBuffer::SetInvokeID(double id) { m_serializer.SerializeDouble(*this, id); }

void TInvokeBuffer::SetMapNull() { Put(Amf0::Null); }

void TInvokeBuffer::SetObject() { Put(Amf0::Object); }

void TInvokeBuffer::SetMap() { m_serializer.SerializeMap(*this, 0); }

void TInvokeBuffer::EndParam() { m_serializer.SerializeParamEnd(*this); }

TByteBuffer& TInvokeBuffer::Packet(TRTMP& rtmp, int nChannelID)
{
    // Must be worked out before Flip moves position and limit.
    const bool empty = Pos() == 0 && Lim() == Cap();   // written nothing yet
    Flip();
    // The body is copied out because the chunks are written into this same buffer.
    std::vector<uint8_t> body;
    if (!empty)
        body.assign(Buf(), Buf() + Remain());
    rtmp.GetHeader(nChannelID).nAMFSize = static_cast<int32_t>(body.size());
    TByteBuffer in(body.data(), static_cast<int32_t>(body.size()));
    NewBuf();
    m_encoder.EncodePacket(rtmp, nChannelID, *this, in);
    Flip();
    return *this;
}
