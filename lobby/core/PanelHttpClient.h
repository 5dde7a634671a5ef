#pragma once
#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>

#include <atomic>

// The HTTP client of one lobby worker thread: made and used on that thread
// only. Cookies are kept per client; redirects are followed to the same
// origin, at most three. Every request has a time-out and ends at once when
// the owner's stop flag is set. Only http and https addresses are fetched.
class TPanelHttpClient
{
public:
    struct Answer {
        bool ok = false; // answered with a 2xx status, within limits
        int status = 0;
        QByteArray contentType; // the raw header
        QByteArray body;
    };

    TPanelHttpClient(const QString &userAgent, const std::atomic_bool &stop);

    Answer Get(const QString &address, qint64 maxBytes);
    Answer Head(const QString &address);

    // The body as text, in the character set the answer declares (UTF-8
    // when it declares none or one this platform cannot decode).
    static QString BodyText(const Answer &answer);

    static bool IsFetchable(const QString &address);

    // Longest silence and longest whole request; for tests.
    static void SetTimeouts(int silenceMs, int totalMs);

private:
    Answer Send(const QString &address, bool head, qint64 maxBytes);

    QNetworkAccessManager m_manager;
    QString m_userAgent;
    const std::atomic_bool &m_stop;
};

inline constexpr qint64 MaxTextAnswerBytes = 4 * 1024 * 1024;
inline constexpr qint64 MaxPictureBytes = 8 * 1024 * 1024;
