#pragma once
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

// One line received from the room server: the command word and its fields,
// each followed by "|". The line is split once; fields are read through
// Field(), which gives "" past the end, so no handler reads past the line
// whatever the server sent.
class TServerLine
{
public:
    TServerLine() = default;
    explicit TServerLine(QString line);

    // False for an empty line or one without any "|" (such lines are ignored).
    bool IsValid() const { return m_count > 0; }

    // Field 0 is the command word.
    QStringView Word() const { return View(0); }
    QString Field(int index) const { return View(index).toString(); }
    QStringView View(int index) const;

    // Fields before the line end (the text after the last "|" is not one).
    int FieldCount() const { return m_count; }
    const QString &Text() const { return m_line; }

private:
    struct Span
    {
        qsizetype start;
        qsizetype length;
    };
    QString m_line;
    QVarLengthArray<Span, 32> m_spans;
    int m_count = 0;
};
