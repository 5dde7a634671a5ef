/*
 * Looks up files and settings in an ordered list of root folders and holds counters, uploads and
 * forms in memory. Files and panel.ini are read from disk on each call, while the rest is lost
 * when the object goes away. Lookups that find nothing give empty values rather than errors, so
 * callers test for emptiness.
 */
#include "PanelState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {
// panel.ini: "[section]" lines and "key=value" lines; "#" starts a comment.
QHash<QString, QHash<QString, QString>> readIni(const QString &file)
{
    QHash<QString, QHash<QString, QString>> ini;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return ini;
    QString section;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2);
            // Creates the section even if no keys follow, so that hasSection finds it.
            ini[section];
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Splits at the first equals sign, so a value may contain more of them. A repeated key
        // keeps its last value, and keys before any section go under the empty name.
        if (eq > 0)
            ini[section][line.left(eq).trimmed()] = line.mid(eq + 1).trimmed();
    }
    return ini;
}
} // namespace

PanelState::PanelState(QStringList roots) : m_roots(std::move(roots)) { }

// Read on each use, so tests may write it while the panel runs.
QHash<QString, QHash<QString, QString>> PanelState::ini() const
{
    for (const QString &root : m_roots) {
        const QString file = root + QStringLiteral("/panel.ini");
        if (QFile::exists(file))
            return readIni(file);
    }
    return {};
}

QString PanelState::fixturePath(const QString &path) const
{
    const QStringList segments = path.split(u'/', Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return {};
    // Refuses segments that could step out of a root, including backslashes, which Windows takes
    // as separators. Empty segments are already gone, so /a//b.txt is looked up as a/b.txt.
    for (const QString &s : segments) {
        if (s == QLatin1String("..") || s == QLatin1String(".") || s.contains(u'\\') || s.contains(QChar(0)))
            return {};
    }
    const QString relative = segments.join(u'/');
    for (const QString &root : m_roots) {
        const QFileInfo info(QDir(root).filePath(relative));
        if (info.isFile())
            return info.filePath();
    }
    return {};
}

QByteArray PanelState::fixture(const QString &path) const
{
    QFile f(fixturePath(path));
    // An empty name means that fixturePath found nothing. A missing file and an empty one look the
    // same to the caller.
    if (f.fileName().isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool PanelState::hasSection(const QString &section) const { return ini().contains(section); }

QString PanelState::setting(const QString &section, const QString &key) const
{
    return ini().value(section).value(key);
}

void PanelState::count(const QByteArray &method, const QString &path)
{
    ++m_counts[path];
    // The key is method, space and path, such as "GET /a"; countOf must build it the same way.
    ++m_methodCounts[QString::fromLatin1(method) + u' ' + path];
}

int PanelState::countOf(const QString &path, const QByteArray &method) const
{
    if (method.isEmpty())
        return m_counts.value(path);
    return m_methodCounts.value(QString::fromLatin1(method) + u' ' + path);
}

QString PanelState::countsText() const
{
    QString text;
    // QMap iterates in key order, so the text is sorted by method and then path, whatever order
    // the requests came in.
    for (auto it = m_methodCounts.cbegin(); it != m_methodCounts.cend(); ++it)
        text += it.key() + u' ' + QString::number(it.value()) + u'\n';
    return text;
}

void PanelState::resetCounts()
{
    m_counts.clear();
    m_methodCounts.clear();
}

QString PanelState::storeUpload(const QByteArray &data, const QString &extension)
{
    // The serial goes up before use, so the first PNG is u1.png. It is shared by all extensions
    // and not reset with the counters, so a later upload does not replace an earlier one.
    const QString name = QStringLiteral("u%1.%2").arg(++m_uploadSerial).arg(extension);
    m_uploads.insert(name, data);
    return name;
}

QByteArray PanelState::upload(const QString &name) const { return m_uploads.value(name); }

QByteArray PanelState::contentTypeFor(const QString &fileName)
{
    // Only the part after the last dot counts, in any case: a.b.PNG gives png.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("png"))
        return "image/png";
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return "image/jpeg";
    if (ext == QLatin1String("gif"))
        return "image/gif";
    if (ext == QLatin1String("bmp"))
        return "image/bmp";
    if (ext == QLatin1String("json"))
        return "application/json";
    if (ext == QLatin1String("txt"))
        return "text/plain; charset=utf-8";
    if (ext == QLatin1String("html") || ext == QLatin1String("htm") || ext == QLatin1String("php"))
        return "text/html; charset=utf-8";
    return "application/octet-stream";
}
