#pragma once
// What the web panel stand-in keeps while it runs: the fixture folders, the
// request counters, the pictures uploaded to it and the last form posted to
// each upload address.

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

class PanelState
{
public:
    explicit PanelState(QStringList roots);

    // Fixture files: the first root that holds path (relative, "/"-separated)
    // wins. Empty when no root has it or the path leaves the roots.
    QString fixturePath(const QString &path) const;
    QByteArray fixture(const QString &path) const;
    const QStringList &roots() const { return m_roots; }

    // A value of the [section] of panel.ini in the first root that has one;
    // hasSection tells whether that section exists at all.
    bool hasSection(const QString &section) const;
    QString setting(const QString &section, const QString &key) const;

    // Request counters, per path and per method and path.
    void count(const QByteArray &method, const QString &path);
    int countOf(const QString &path, const QByteArray &method = {}) const;
    QString countsText() const;
    void resetCounts();

    // Pictures uploaded to the panel, served under /uploads/.
    QString storeUpload(const QByteArray &data, const QString &extension);
    QByteArray upload(const QString &name) const;

    // The last form posted to a path, as "name=value" lines in order (values
    // of secret fields are described, never given).
    void setLastForm(const QString &path, const QStringList &lines) { m_forms[path] = lines; }
    QStringList lastForm(const QString &path) const { return m_forms.value(path); }

    static QByteArray contentTypeFor(const QString &fileName);

    // An answer tests force on an upload address: its body (when given),
    // a delay, or no answer at all. Kept until cleared.
    struct ForcedAnswer {
        bool hasBody = false;
        QByteArray body;
        int delayMs = 0;
        bool hang = false;
    };
    void setForcedAnswer(const QString &path, const ForcedAnswer &answer) { m_forced[path] = answer; }
    void clearForcedAnswer(const QString &path) { m_forced.remove(path); }
    const ForcedAnswer *forcedAnswer(const QString &path) const
    {
        const auto it = m_forced.constFind(path);
        return it == m_forced.constEnd() ? nullptr : &*it;
    }
    // The camera server the demo room's line gives ("{camserver}"): from the
    // command line, rtmp://127.0.0.1:1935/live/ unless told.
    void setCamServer(const QString &address) { m_camServer = address; }
    const QString &camServer() const { return m_camServer; }

private:
    QHash<QString, QHash<QString, QString>> ini() const;

    QStringList m_roots;
    QMap<QString, int> m_counts;
    QMap<QString, int> m_methodCounts;
    QHash<QString, QByteArray> m_uploads;
    int m_uploadSerial = 0;
    QHash<QString, QStringList> m_forms;
    QHash<QString, ForcedAnswer> m_forced;
    QString m_camServer = QStringLiteral("rtmp://127.0.0.1:1935/live/");
};
