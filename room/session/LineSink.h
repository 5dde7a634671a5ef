#pragma once
#include <QString>
#include <QStringList>

// Where windows and pages send their client lines. The room session is one;
// tests hand a TRecordingLineSink to a piece and look at what it sent.
class ILineSink
{
public:
    virtual ~ILineSink() = default;
    // One complete client line without its line end, for example
    // "1GULIST|" or "1msg|hello|000000|". Dropped while not connected.
    virtual void SendDataLine(const QString &line) = 0;
};

// "1" + word + "|" + each field followed by "|". Fields go as given: the
// senders of free text remove "|" and line breaks first.
QString BuildClientLine(QStringView word, const QStringList &fields = {});

// Keeps every line it is given.
class TRecordingLineSink final : public ILineSink
{
public:
    void SendDataLine(const QString &line) override { Lines.append(line); }
    QStringList Lines;
};
