#include "room/session/LineSplitter.h"

void TLineSplitter::Append(const QByteArray &bytes)
{
    // Drop what was taken before the buffer grows, so a long stream of short
    // lines does not keep old bytes or move them once per line.
    if (m_read > 0 && (m_read == m_buffer.size() || m_read > m_buffer.size() / 2)) {
        m_buffer.remove(0, m_read);
        m_read = 0;
    }
    m_buffer.append(bytes);
}

bool TLineSplitter::TakeLine(QString &line)
{
    const qsizetype from = m_read + m_scan;
    const qsizetype end = m_buffer.indexOf('\n', from);
    if (end < 0) {
        m_scan = m_buffer.size() - m_read;
        return false;
    }
    line = QString::fromUtf8(m_buffer.constData() + m_read, end - m_read);
    m_read = end + 1;
    m_scan = 0;
    return true;
}

void TLineSplitter::Clear()
{
    m_buffer.clear();
    m_read = 0;
    m_scan = 0;
}
