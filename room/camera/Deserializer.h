#pragma once
#include "room/camera/ByteBuffer.h"
#include "room/camera/Hash.h"

#include <stdexcept>
#include <string>

// Thrown for AMF0 input nested deeper than a reply can reasonably be.
class TAmfTooDeep : public std::runtime_error {
public:
    TAmfTooDeep() : std::runtime_error("AMF0 nesting too deep") { }
};

// AMF0 reading into a name/value list. Reads throw TBufferUnderflow when a
// value runs past the end of its message; the caller drops that message.
class TDeserializer {
public:
    static constexpr int kMaxDepth = 32;

    enum Kind {
        kNumber,
        kBoolean,
        kString,
        kObject,
        kNull,
        kUndefined,
        kReference,
        kEcmaArray,
        kStrictArray,
        kDate,
        kLongString,
        kUnsupported,
        kXml,
        kTypedObject
    };

    THash* m_pHash = nullptr;

    int DeserializeObject(TByteBuffer& _in);

private:
    int ReadValue(TByteBuffer& _in, int depth);
    int ReadTypeMarker(TByteBuffer& _in);
    std::string ReadString(TByteBuffer& _in);
    std::string ReadLongString(TByteBuffer& _in);
    void ReadObjectProperties(TByteBuffer& _in, int depth);
    void ReadEcmaArray(TByteBuffer& _in, int depth);
    void ReadStrictArray(TByteBuffer& _in, int depth);
    bool IsObjectEnd(TByteBuffer& _in);
    void Record(const std::string& value);
};
