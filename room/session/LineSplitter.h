#pragma once
#include <QByteArray>
#include <QString>

// Cuts a TCP byte stream into lines ended by LF alone. Bytes may arrive in
// any pieces: a line split across reads is joined, several lines in one read
// come out one by one. Lines are decoded as UTF-8 (bad bytes become U+FFFD)
// and have no length limit. A CR before the LF stays in the line; it lies
// after the last "|" and is never read as a field.
class TLineSplitter
{
public:
    void Append(const QByteArray &bytes);
    // The next complete line without its LF; false when none is complete.
    bool TakeLine(QString &line);
    // Bytes of an unfinished line held back.
    qsizetype Pending() const { return m_buffer.size() - m_read; }
    void Clear();

private:
    QByteArray m_buffer;
    qsizetype m_read = 0;  // start of the first line not yet taken
    qsizetype m_scan = 0;  // bytes from m_read already known to hold no LF
};
