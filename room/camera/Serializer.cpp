/*
 * Appends AMF0 values to a byte buffer, each as a one-byte type marker followed by its payload.
 * The named forms put a bare key first and then use the plain writer for the value. A map is
 * written in order: SerializeMap, its named values, then SerializeParamEnd.
 */
#include "room/camera/Serializer.h"

#include <algorithm>

namespace {
// AMF0 short strings carry a 16-bit length.
int32_t ShortLength(const std::string& s) { return static_cast<int32_t>(std::min<size_t>(s.size(), 0xFFFF)); }
}   // namespace

void TSerializer::SerializeDouble(TByteBuffer& out, double value)
{
    out.Put(Amf0::Number);
    out.PutDouble(value);
}

void TSerializer::SerializeBool(TByteBuffer& out, bool value)
{
    out.Put(Amf0::Boolean);
    out.Put(static_cast<uint8_t>(value ? 1 : 0));
}

// Text beyond 65535 bytes is cut; length and data use the same limit, so a reader stays in step
// with what follows.
void TSerializer::SerializeString(TByteBuffer& out, const std::string& value)
{
    out.Put(Amf0::String);
    out.PutShortInt(ShortLength(value));
    out.Put(value.data(), ShortLength(value));
}

void TSerializer::SerializeMap(TByteBuffer& out, int32_t nNum)
{
    out.Put(Amf0::EcmaArray);
    out.PutInt(nNum);
}

void TSerializer::PutName(TByteBuffer& out, const std::string& key)
{
    out.PutShortInt(ShortLength(key));
    out.Put(key.data(), ShortLength(key));
}

void TSerializer::SerializeParamString(TByteBuffer& out, const std::string& key, const std::string& value)
{
    PutName(out, key);
    SerializeString(out, value);
}

void TSerializer::SerializeParamDouble(TByteBuffer& out, const std::string& key, double value)
{
    PutName(out, key);
    SerializeDouble(out, value);
}

void TSerializer::SerializeParamBool(TByteBuffer& out, const std::string& key, bool value)
{
    PutName(out, key);
    SerializeBool(out, value);
}

// A key of length zero (two zero bytes) and the ObjectEnd marker close the map.
void TSerializer::SerializeParamEnd(TByteBuffer& out)
{
    out.Put(uint8_t(0));
    out.Put(uint8_t(0));
    out.Put(Amf0::ObjectEnd);
}
