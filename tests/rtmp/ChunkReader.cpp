/*
 * Cuts a stream of RTMP bytes into chunks and joins them into messages, one unfinished message per
 * chunk stream id. feed() adds to a buffer and calls parseOne() until that consumes nothing;
 * finished messages wait for takeMessages(). A chunk leaves the buffer only when all of it is
 * there, so input may be split anywhere.
 */
#include "ChunkReader.h"

namespace {
quint32 be(const QByteArray& d, int at, int n)
{
    quint32 v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | quint8(d[at + i]);
    return v;
}
} // namespace

bool ChunkReader::feed(const QByteArray& bytes)
{
    m_data += bytes;
    for (;;) {
        const int before = m_data.size();
        // The rejected bytes stay in the buffer, so later calls fail at the same chunk.
        if (!parseOne())
            return false;
        if (m_data.size() == before)
            return true;   // needs more
    }
}

QList<ChunkMessage> ChunkReader::takeMessages()
{
    QList<ChunkMessage> out;
    out.swap(m_done);
    return out;
}

bool ChunkReader::parseOne()
{
    if (m_data.isEmpty())
        return true;
    const quint8 b0 = quint8(m_data[0]);
    const int fmt = b0 >> 6;
    int at = 1;
    // The low six bits are the id itself, except 0 and 1, which announce one or two more bytes.
    // 0xC3 gives type 3 on id 3; the bytes 0x00 0x0A give type 0 on id 74.
    int csid = b0 & 0x3F;
    if (csid == 0) {
        if (m_data.size() < 2)
            return true;
        csid = 64 + quint8(m_data[1]);
        at = 2;
    } else if (csid == 1) {
        if (m_data.size() < 3)
            return true;
        csid = 64 + quint8(m_data[1]) + 256 * quint8(m_data[2]);
        at = 3;
    }
    static const int sizes[4] = {11, 7, 3, 0};
    if (m_data.size() < at + sizes[fmt])
        return true;
    Stream& s = m_streams[csid];
    // Types 1 to 3 leave out fields and take them from the previous chunk on this id, so the first
    // one must be type 0.
    if (fmt != 0 && !s.known)
        return false;
    quint32 tf = 0;
    int length = s.length, type = s.type;
    quint32 msid = s.streamId;
    if (fmt <= 2)
        tf = be(m_data, at, 3);
    if (fmt <= 1) {
        length = int(be(m_data, at + 3, 3));
        type = quint8(m_data[at + 6]);
    }
    if (fmt == 0) {
        // Unlike the other header fields, the stream id is little-endian.
        msid = quint32(quint8(m_data[at + 7])) | quint32(quint8(m_data[at + 8])) << 8
            | quint32(quint8(m_data[at + 9])) << 16 | quint32(quint8(m_data[at + 10])) << 24;
    }
    int hdr = at + sizes[fmt];
    // Type 3 has no time field to test, so it follows the last header that had one.
    const bool ext = fmt <= 2 ? tf == 0xFFFFFF : s.extended;
    if (ext) {
        if (m_data.size() < hdr + 4)
            return true;
        const quint32 e = be(m_data, hdr, 4);
        if (fmt <= 2)
            tf = e;
        hdr += 4;
    }
    const bool newMessage = s.current.payload.isEmpty() && s.current.chunkSizes.isEmpty();
    const int have = newMessage ? 0 : s.current.payload.size();
    // With chunk size 128, a message of 300 bytes is read as 128, 128 and 44.
    const int n = qMin(m_chunkSize, (fmt <= 1 ? length : s.length) - have);
    if (m_data.size() < hdr + n)
        return true;

    if (newMessage) {
        s.current = ChunkMessage{};
        s.current.csid = csid;
        s.current.firstFmt = fmt;
        s.current.timeField = tf;
        if (fmt == 0) {
            s.timestamp = tf;
            s.delta = 0;
        } else {
            if (fmt <= 2)
                s.delta = tf;
            // A type 3 chunk that starts a message repeats the last delta: 1000, then type 1 with
            // 40, then type 3 gives 1040 and 1080.
            s.timestamp += s.delta;
        }
        s.current.timestamp = s.timestamp;
        s.current.type = type;
        s.current.streamId = msid;
    }
    if (fmt <= 2)
        s.extended = ext;
    s.length = length;
    s.type = type;
    s.streamId = msid;
    s.known = true;
    s.current.basicHeaderBytes << quint8(m_data[0]);
    s.current.chunkSizes << n;
    s.current.payload += m_data.mid(hdr, n);
    m_data.remove(0, hdr + n);
    if (s.current.payload.size() >= s.length) {
        m_done << s.current;
        s.current = ChunkMessage{};
    }
    return true;
}
