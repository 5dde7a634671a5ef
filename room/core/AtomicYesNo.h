#pragma once
// A "YES"/"NO" flag of the session state that a worker thread reads while
// the UI thread writes it. It reads and compares like the text it stands
// for: any text other than "YES" is stored as "NO".
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <atomic>

class TAtomicYesNo
{
public:
    TAtomicYesNo() = default;
    TAtomicYesNo(const TAtomicYesNo &) = delete;
    TAtomicYesNo &operator=(const TAtomicYesNo &) = delete;

    TAtomicYesNo &operator=(QStringView text)
    {
        m_yes.store(text == QLatin1StringView("YES"), std::memory_order_relaxed);
        return *this;
    }
    TAtomicYesNo &operator=(const QString &text) { return *this = QStringView(text); }
    TAtomicYesNo &operator=(QLatin1StringView text) { return *this = QString(text); }
    TAtomicYesNo &operator=(const char *text) { return *this = QLatin1StringView(text); }

    bool IsYes() const { return m_yes.load(std::memory_order_relaxed); }
    QString Text() const { return IsYes() ? QStringLiteral("YES") : QStringLiteral("NO"); }
    operator QString() const { return Text(); }

    friend bool operator==(const TAtomicYesNo &flag, QStringView text) { return QStringView(flag.Text()) == text; }
    friend bool operator==(const TAtomicYesNo &flag, const QString &text) { return flag.Text() == text; }
    friend bool operator==(const TAtomicYesNo &flag, QLatin1StringView text) { return flag.Text() == text; }
    friend bool operator==(const TAtomicYesNo &flag, const char *text)
    {
        return flag.Text() == QLatin1StringView(text);
    }

private:
    std::atomic<bool> m_yes{false};
};
