#pragma once
// The paging of the administration lists that the server sends 50 rows at a
// time (the log, the global logins, the filter and the reports). The server
// answers a count request with the number of rows it holds; the list then
// asks for one page at a time by its offset.
//
// One object per list. It holds the page state and the two buttons' enabled
// state; the page shows them and sends what it is told to ask for.
// Texts follow the interface language (Reads Constant: UiLanguage).
#include <QString>

#include <optional>

class TListPaging
{
public:
    static constexpr int RowsPerPage = 50;

    // The list's count prefix, English and Arabic ("Login Count ", ...).
    TListPaging(const char16_t *englishPrefix, const char16_t *arabicPrefix);

    // A count line: page 1 of ceil(count / 50) pages; anything but decimal
    // digits counts as 0 rows. Both buttons are enabled again, as at
    // opening: otherwise a list paged to its end and counted anew would
    // leave both dead. Returns the offset to ask for (always 0).
    int Start(const QString &count);
    // Back to page 1 of the known pages; both buttons enabled. Returns 0.
    int Restart();

    // Next page: its offset, enabling Previous; on the last page (or with
    // no pages) Next disables itself and nothing is asked for.
    std::optional<int> Next();
    // Previous page: its offset, enabling Next; on page 1 Previous
    // disables itself and nothing is asked for.
    std::optional<int> Previous();

    // pagecount, pageno and maxpages of the page.
    int pagecount = 0;
    int pageno = 1;
    int maxpages = RowsPerPage;
    bool NextEnabled = true;
    bool PreviousEnabled = true;

    // The offset of the current page.
    int Offset() const { return (pageno - 1) * maxpages; }
    // Count label: the prefix and the count as received.
    QString CountText() const;
    // Page label: "PageNumber ".
    static QString PageLabelText();
    // Page indicator: "p / N".
    QString Indicator() const;

    // The number of pages of a count text (0 for one that is no decimal number).
    static int PagesOf(const QString &count);

private:
    const char16_t *m_english;
    const char16_t *m_arabic;
    QString m_count;
};
