#include "room/session/ServerLine.h"

TServerLine::TServerLine(QString line) : m_line(std::move(line))
{
    const QChar *data = m_line.constData();
    const qsizetype size = m_line.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] == u'|') {
            m_spans.append({start, i - start});
            start = i + 1;
        }
    }
    // Offsets, not views: a copy of the line shares the same characters, so
    // a copied TServerLine stays valid on its own.
    m_count = int(m_spans.size());
}

QStringView TServerLine::View(int index) const
{
    if (index < 0 || index >= m_count)
        return {};
    const Span &span = m_spans[index];
    return QStringView(m_line).mid(span.start, span.length);
}
