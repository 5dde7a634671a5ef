#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>

// Reads RTMP chunks back into messages, the way a server would, for checking
// what the client writes. Keeps the first header type and chunk sizes of each
// message so tests can look at the framing.
struct ChunkMessage {
    int csid = 0;
    int firstFmt = 0;
    quint32 timeField = 0;   // as written in the first header
    quint32 timestamp = 0;   // absolute: type 0 as is, others added to the previous
    int type = 0;
    quint32 streamId = 0;
    QByteArray payload;
    QList<int> chunkSizes;
    QList<int> basicHeaderBytes;   // first byte of each chunk's basic header
};

class ChunkReader {
public:
    explicit ChunkReader(int chunkSize = 128) : m_chunkSize(chunkSize) {}
    // Feeds bytes; returns false on input a server would reject.
    bool feed(const QByteArray& bytes);
    QList<ChunkMessage> takeMessages();
    void setChunkSize(int n) { m_chunkSize = n; }
    int pendingBytes() const { return m_data.size(); }

private:
    struct Stream {
        ChunkMessage current;
        int length = 0;
        quint32 delta = 0;
        quint32 timestamp = 0;
        int type = 0;
        quint32 streamId = 0;
        bool extended = false;
        bool known = false;
    };
    bool parseOne();

    int m_chunkSize;
    QByteArray m_data;
    QMap<int, Stream> m_streams;
    QList<ChunkMessage> m_done;
};
