/*
 * Keeps the page position of one list and turns it into row offsets for the server. Start must
 * take a count before Next can move, since pagecount begins at 0.
 */
#include "room/admin/core/ListPaging.h"

#include "room/core/UiText.h"

#include <limits>

TListPaging::TListPaging(const char16_t *englishPrefix, const char16_t *arabicPrefix)
    : m_english(englishPrefix), m_arabic(arabicPrefix)
{ }

int TListPaging::PagesOf(const QString &count)
{
    // Eighteen digits always fit in 64 bits, so neither the conversion nor the rounding below can
    // overflow.
    if (count.isEmpty() || count.size() > 18)
        return 0;
    for (QChar c : count)
        if (c < u'0' || c > u'9')
            return 0;
    const qint64 rows = count.toLongLong();
    // Rounds up: 100 rows give 149 / 50 = 2 pages, 101 give 3, and 0 give 0.
    const qint64 pages = (rows + RowsPerPage - 1) / RowsPerPage;
    return int(qMin<qint64>(pages, std::numeric_limits<int>::max()));
}

int TListPaging::Start(const QString &count)
{
    m_count = count;
    pagecount = PagesOf(count);
    return Restart();
}

int TListPaging::Restart()
{
    pageno = 1;
    maxpages = RowsPerPage;
    NextEnabled = true;
    PreviousEnabled = true;
    return Offset();
}

std::optional<int> TListPaging::Next()
{
    // Next goes dead on the click that finds no further page, not on reaching the last one.
    if (pageno >= pagecount) {
        NextEnabled = false;
        return std::nullopt;
    }
    PreviousEnabled = true;
    ++pageno;
    return Offset();
}

std::optional<int> TListPaging::Previous()
{
    if (pageno <= 1) {
        PreviousEnabled = false;
        return std::nullopt;
    }
    NextEnabled = true;
    --pageno;
    return Offset();
}

QString TListPaging::CountText() const { return Tr(m_english, m_arabic) + m_count; }

QString TListPaging::PageLabelText() { return Tr(u"PageNumber ", u"عدد الصفحات "); }

QString TListPaging::Indicator() const
{
    return QString::number(pageno) + QStringLiteral(" / ") + QString::number(pagecount);
}
