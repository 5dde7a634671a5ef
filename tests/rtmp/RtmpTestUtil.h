/*
 * Builds RTMP bytes by hand and records what the camera code hands out, so a test can compare the
 * two without a network. The amf helpers each return one encoded value, and joining them makes a
 * message body that chunked() then wraps in chunk headers. RecordingOwner and RecordingTagWriter
 * sit at the receiving end and copy what they are given into lists the test reads afterwards.
 */
#pragma once
#include "room/camera/ByteBuffer.h"
#include "room/camera/DecoderOwner.h"
#include "room/camera/PingBuffer.h"
#include "room/camera/TagWriter.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QtEndian>
#include <cstring>

// Shared by the RTMP tests: byte helpers, a decoder owner that records what
// it is told, a tag writer that keeps the tags, and a chunk writer that
// frames messages the way a server does.
namespace RtmpTest {

inline QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text)); }

inline QByteArray amfNumber(double v)
{
    // Copying the bits keeps the IEEE 754 pattern, where a cast would convert the value: 1.0
    // becomes 00 3f f0 and six zero bytes.
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    QByteArray out(9, '\0');
    out[0] = 0x00;
    qToBigEndian(bits, out.data() + 1);
    return out;
}

inline QByteArray amfString(const QByteArray& s)
{
    QByteArray out(3, '\0');
    out[0] = 0x02;
    qToBigEndian(quint16(s.size()), out.data() + 1);
    return out + s;
}

inline QByteArray amfName(const QByteArray& s)
{
    QByteArray out(2, '\0');
    qToBigEndian(quint16(s.size()), out.data());
    return out + s;
}

inline QByteArray be32(quint32 v)
{
    QByteArray out(4, '\0');
    qToBigEndian(v, out.data());
    return out;
}

// The readable bytes of a buffer in read mode.
inline QByteArray bytesOf(const TByteBuffer& b)
{
    return QByteArray(reinterpret_cast<const char*>(b.Buf()), b.Remain());
}

// A message as chunks: type-0 header, then type-3 headers between chunks.
inline QByteArray chunked(int csid, int type, quint32 msid, const QByteArray& payload, int chunkSize = 128,
                          quint32 timestamp = 0)
{
    QByteArray out;
    // Writes a basic header of 1, 2 or 3 bytes. With fmt 3, id 4 gives c4 and id 64 gives c0 00;
    // with fmt 0, id 320 gives 01 00 01, the low byte of 256 first.
    auto basic = [&](int fmt) {
        if (csid < 64) {
            out += char((fmt << 6) | csid);
        } else if (csid < 320) {
            out += char(fmt << 6);
            out += char(csid - 64);
        } else {
            out += char((fmt << 6) | 1);
            out += char((csid - 64) & 0xFF);
            out += char((csid - 64) >> 8);
        }
    };
    basic(0);
    char h[11];
    h[0] = char(timestamp >> 16);
    h[1] = char(timestamp >> 8);
    h[2] = char(timestamp);
    h[3] = char(payload.size() >> 16);
    h[4] = char(payload.size() >> 8);
    h[5] = char(payload.size());
    h[6] = char(type);
    // The message stream id is the one little-endian field here. No extended timestamp is written,
    // so timestamp must stay below 0xFFFFFF.
    qToLittleEndian(msid, h + 7);
    out += QByteArray(h, 11);
    // The at == 0 test lets an empty payload in once, and the break then leaves it as a header
    // alone. 300 bytes at 128 give pieces of 128, 128 and 44.
    for (int at = 0; at < payload.size() || at == 0; at += chunkSize) {
        if (at > 0)
            basic(3);
        out += payload.mid(at, chunkSize);
        if (payload.isEmpty())
            break;
    }
    return out;
}

// A command message body: name, transaction id, then the given values.
inline QByteArray command(const QByteArray& name, double id, const QByteArray& rest)
{
    return amfString(name) + amfNumber(id) + rest;
}

class RecordingOwner : public TDecoderOwner {
public:
    bool OnResult(const std::string& s) override
    {
        lines << QString::fromStdString(s);
        return true;
    }
    bool CallBack(const std::string& s) override
    {
        callbacks << QString::fromStdString(s);
        return true;
    }
    bool PingServer(TPingBuffer& b) override
    {
        pings << bytesOf(b);
        return true;
    }
    void PutVideoBuf(const uint8_t* d, int32_t n, uint32_t ts) override
    {
        video << QByteArray(reinterpret_cast<const char*>(d), n);
        videoTimes << ts;
    }
    void PutAudioBuf(const uint8_t* d, int32_t n, uint32_t ts) override
    {
        audio << QByteArray(reinterpret_cast<const char*>(d), n);
        audioTimes << ts;
    }
    void ProtocolError(const char*) override { ++errors; }

    QStringList lines, callbacks;
    QList<QByteArray> pings, video, audio;
    // Entry i of a times list belongs to entry i of the matching data list.
    QList<quint32> videoTimes, audioTimes;
    int errors = 0;
};

struct Tag {
    int type;
    int timestamp;
    QByteArray body;
};

class RecordingTagWriter : public TTagWriter {
public:
    bool WriteTag(TByteBuffer& bufTag, int dataType, int timeStamp) override
    {
        // The tag arrives in write mode and has to be flipped before its bytes can be read back.
        bufTag.Flip();
        tags << Tag{dataType, timeStamp, bytesOf(bufTag)};
        // With result set to false the caller sees a failed write, yet the tag is still kept.
        return result;
    }
    QList<Tag> tags;
    bool result = true;
};

} // namespace RtmpTest
