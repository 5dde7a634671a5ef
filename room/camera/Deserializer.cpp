/*
 * Turns AMF0 values from a message into text entries of the attached THash, or just reads past
 * them when none is attached. One call reads one value at the buffer's position. Containers
 * recurse and are flattened, so nested properties land in the same list under their own names. A
 * key is set first and the next scalar read uses it up. Running out of bytes or nesting too deep
 * ends the read by exception, and entries recorded up to then stay in the list.
 */
#include "room/camera/Deserializer.h"

#include "room/camera/Serializer.h"

#include <cmath>
#include <cstdio>

namespace {
std::string Bytes(TByteBuffer& in, int32_t n)
{
    std::string s(static_cast<size_t>(n), '\0');
    in.Get(s.data(), n);
    // the values end up in zero-terminated texts
    const auto nul = s.find('\0');
    if (nul != std::string::npos)
        s.resize(nul);
    return s;
}

// Numbers are kept as whole decimal text: 2.5 gives "2", 3.5 gives "4", and -0.4 gives "0" rather
// than "-0" because negative zero compares equal to 0.
std::string RoundedText(double v)
{
    if (!std::isfinite(v))
        return "0";
    const double r = std::nearbyint(v);   // default rounding: halves to even
    if (r == 0)
        return "0";
    // The largest finite double prints as 309 digits, so sign and terminator bring the need to 311
    // characters.
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", r);
    return text;
}
}   // namespace

int TDeserializer::DeserializeObject(TByteBuffer& _in) { return ReadValue(_in, 0); }

void TDeserializer::Record(const std::string& value)
{
    // Without a pending key the value has still been consumed from the buffer but leaves no entry.
    if (m_pHash && m_pHash->HasPendingKey())
        m_pHash->AddValue(value);
}

int TDeserializer::ReadTypeMarker(TByteBuffer& _in)
{
    // Skips markers until one with a meaning here turns up; on a message with none left, Get
    // throws and ends the loop.
    for (;;) {
        const uint8_t m = _in.Get();
        switch (m) {
        case Amf0::Number:
            return kNumber;
        case Amf0::Boolean:
            return kBoolean;
        case Amf0::String:
            return kString;
        case Amf0::Object:
            return kObject;
        case Amf0::Null:
            return kNull;
        case Amf0::Undefined:
            return kUndefined;
        case Amf0::Reference:
            return kReference;
        case Amf0::EcmaArray:
            return kEcmaArray;
        case Amf0::StrictArray:
            return kStrictArray;
        case Amf0::Date:
            return kDate;
        case Amf0::LongString:
            return kLongString;
        case Amf0::Unsupported:
            return kUnsupported;
        case Amf0::XmlDocument:
            return kXml;
        case Amf0::TypedObject:
            return kTypedObject;
        default:
            break;   // object end, movie clip, record set and unknown markers carry no value
        }
    }
}

int TDeserializer::ReadValue(TByteBuffer& _in, int depth)
{
    // The outermost value has depth 0, so 32 levels below it are accepted and the next one throws,
    // which bounds the recursion.
    if (depth > kMaxDepth)
        throw TAmfTooDeep();
    const int kind = ReadTypeMarker(_in);
    switch (kind) {
    case kNumber:
        Record(RoundedText(_in.GetDouble()));
        break;
    case kBoolean:
        Record(std::to_string(_in.Get()));
        break;
    case kString:
        Record(ReadString(_in));
        break;
    case kLongString:
    case kXml:
        Record(ReadLongString(_in));
        break;
    case kObject:
        ReadObjectProperties(_in, depth);
        break;
    case kTypedObject:
        ReadString(_in);   // class name
        ReadObjectProperties(_in, depth);
        break;
    case kEcmaArray:
        ReadEcmaArray(_in, depth);
        break;
    case kStrictArray:
        ReadStrictArray(_in, depth);
        break;
    case kDate:
        // Eight bytes of time and two of time zone are passed over; the "0" gives the key an entry
        // all the same.
        _in.Skip(10);
        Record("0");
        break;
    case kReference:
        _in.Skip(2);
        Record("0");
        break;
    default:   // null, undefined, unsupported
        Record("0");
        break;
    }
    return kind;
}

std::string TDeserializer::ReadString(TByteBuffer& _in)
{
    const int32_t n = _in.GetShortInt();
    return Bytes(_in, n);
}

std::string TDeserializer::ReadLongString(TByteBuffer& _in)
{
    const uint32_t n = static_cast<uint32_t>(_in.GetInt());
    // Compared as unsigned before the string is allocated, so a length of 0xFFFFFFFF throws here
    // and the cast below cannot turn negative.
    if (n > static_cast<uint32_t>(_in.Remain()))
        throw TBufferUnderflow();
    return Bytes(_in, static_cast<int32_t>(n));
}

bool TDeserializer::IsObjectEnd(TByteBuffer& _in)
{
    // Fewer than three bytes cannot hold an end marker, so an object cut off without one counts as
    // ended and those bytes stay unread.
    if (_in.Remain() < 3)
        return true;
    const uint8_t* p = _in.Buf();
    if (p[0] == 0 && p[1] == 0 && p[2] == Amf0::ObjectEnd) {
        _in.Skip(3);
        return true;
    }
    return false;
}

void TDeserializer::ReadObjectProperties(TByteBuffer& _in, int depth)
{
    while (!IsObjectEnd(_in)) {
        const std::string name = ReadString(_in);
        if (m_pHash)
            m_pHash->AddKey(name);
        ReadValue(_in, depth + 1);
        if (m_pHash && m_pHash->HasPendingKey())
            m_pHash->AddValue(std::string());   // clears a key whose value recorded nothing
    }
}

void TDeserializer::ReadEcmaArray(TByteBuffer& _in, int depth)
{
    _in.GetInt();   // count, not trusted
    ReadObjectProperties(_in, depth);
}

void TDeserializer::ReadStrictArray(TByteBuffer& _in, int depth)
{
    const uint32_t count = static_cast<uint32_t>(_in.GetInt());
    // every value takes at least one byte
    if (count > static_cast<uint32_t>(_in.Remain()))
        throw TBufferUnderflow();
    // Elements have no names: under the key "a", the array [1, 2] records a=1, which uses up the
    // key, and 2 is dropped.
    for (uint32_t i = 0; i < count; ++i)
        ReadValue(_in, depth + 1);
}
