/*
 * Declares the writers of AMF0 values and the marker bytes that tell a reader which type comes
 * next. The functions are static and keep no state, so it is up to the caller to close each map it
 * opens.
 */
#pragma once
#include "room/camera/ByteBuffer.h"

#include <string>

// AMF0 writing.
class TSerializer {
public:
    static void SerializeDouble(TByteBuffer& out, double value);
    static void SerializeBool(TByteBuffer& out, bool value);
    static void SerializeString(TByteBuffer& out, const std::string& value);
    // nNum is written as given and is not checked against the number of entries that follow.
    static void SerializeMap(TByteBuffer& out, int32_t nNum);
    static void SerializeParamString(TByteBuffer& out, const std::string& key, const std::string& value);
    static void SerializeParamDouble(TByteBuffer& out, const std::string& key, double value);
    static void SerializeParamBool(TByteBuffer& out, const std::string& key, bool value);
    static void SerializeParamEnd(TByteBuffer& out);

private:
    // A key has no type marker, unlike a string value, so SerializeString cannot stand in for
    // this.
    static void PutName(TByteBuffer& out, const std::string& key);
};

namespace Amf0 {
constexpr uint8_t Number = 0x00;
constexpr uint8_t Boolean = 0x01;
constexpr uint8_t String = 0x02;
constexpr uint8_t Object = 0x03;
constexpr uint8_t MovieClip = 0x04;
constexpr uint8_t Null = 0x05;
constexpr uint8_t Undefined = 0x06;
constexpr uint8_t Reference = 0x07;
constexpr uint8_t EcmaArray = 0x08;
constexpr uint8_t ObjectEnd = 0x09;
constexpr uint8_t StrictArray = 0x0A;
constexpr uint8_t Date = 0x0B;
constexpr uint8_t LongString = 0x0C;
constexpr uint8_t Unsupported = 0x0D;
constexpr uint8_t RecordSet = 0x0E;
constexpr uint8_t XmlDocument = 0x0F;
constexpr uint8_t TypedObject = 0x10;
}   // namespace Amf0
