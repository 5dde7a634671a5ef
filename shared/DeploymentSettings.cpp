/*
 * Reads the deployment settings from a Name=Value text, checks them and keeps one process-wide
 * copy. The table of entries drives the work: it tells which names are known, how each value is
 * checked and which field receives it. Parsing first collects the lines, then walks the table, and
 * results are handed over only when everything has passed. Problems come back as message text,
 * with an empty text meaning success.
 */
#include "shared/DeploymentSettings.h"

#include "shared/ExeFolder.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>

namespace {

DeploymentSettings g_deployment;

constexpr qint64 MaxFileSize = 64 * 1024;

// Chooses the check in CheckValue; OptionalUrl is also the one kind that may be absent.
enum class Kind { Url, OptionalUrl, Agent, Stored, Scrambled, LetterKey };

struct Entry
{
    const char *name;
    Kind kind;
    QString DeploymentSettings::*field;
};

// A new setting needs a row here, or its line is refused as unknown. The order decides which
// missing or bad value is reported first. The messages for Agent, Scrambled and LetterKey name
// their setting literally, so a second row of such a kind needs its own wording.
const Entry Entries[] = {
    {"PanelRootUrl", Kind::Url, &DeploymentSettings::PanelRootUrl},
    {"LobbyPanelRootUrl", Kind::OptionalUrl, &DeploymentSettings::LobbyPanelRootUrl},
    {"PanelUserAgent", Kind::Agent, &DeploymentSettings::PanelUserAgent},
    {"StreamCipherId", Kind::Stored, &DeploymentSettings::StreamCipherId},
    {"BlockCipherId", Kind::Stored, &DeploymentSettings::BlockCipherId},
    {"ChainModeId", Kind::Stored, &DeploymentSettings::ChainModeId},
    {"CodecPassword", Kind::Stored, &DeploymentSettings::CodecPassword},
    {"MachineIdKeyPath", Kind::Stored, &DeploymentSettings::MachineIdKeyPath},
    {"MachineIdMarker", Kind::Stored, &DeploymentSettings::MachineIdMarker},
    {"MachineIdValueName", Kind::Stored, &DeploymentSettings::MachineIdValueName},
    {"StoredTextScrambled", Kind::Scrambled, &DeploymentSettings::StoredTextScrambled},
    {"StoredTextKey", Kind::LetterKey, &DeploymentSettings::StoredTextKey},
};

bool IsAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// An http(s) address with a host; trailing slashes removed.
bool NormaliseUrl(QString &value)
{
    // A path ending "/panel//" becomes "/panel". The caller's value is changed even when the check
    // then fails.
    while (value.endsWith(u'/'))
        value.chop(1);
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    // QUrl gives the scheme in lower case, so "HTTPS" passes as well.
    const QString scheme = url.scheme();
    return scheme == u"http" || scheme == u"https";
}

bool IsStoredText(const QString &value)
{
    if (value.isEmpty())
        return false;
    // Strict decoding: by default Qt skips characters outside the alphabet, and a damaged value
    // would pass.
    const auto decoded = QByteArray::fromBase64Encoding(value.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    return decoded && !decoded.decoded.isEmpty();
}

// Returns an empty text when the value is good. May rewrite value, as addresses lose their
// trailing slashes.
QString CheckValue(const Entry &entry, QString &value)
{
    switch (entry.kind) {
    case Kind::Url:
    case Kind::OptionalUrl:
        if (!NormaliseUrl(value))
            return QStringLiteral("%1 is not an http or https address").arg(QLatin1String(entry.name));
        return {};
    case Kind::Agent:
        if (value.size() != 4 || !std::all_of(value.begin(), value.end(), IsAsciiLetter))
            return QStringLiteral("PanelUserAgent must be a word of four letters");
        return {};
    case Kind::Stored:
        if (!IsStoredText(value))
            return QStringLiteral("%1 is not a stored text (Base64)").arg(QLatin1String(entry.name));
        return {};
    case Kind::Scrambled:
        // Only the length is checked. The parser has trimmed the value, so a blank at either end
        // is not counted.
        if (value.size() != StoredTextScrambledLength)
            return QStringLiteral("StoredTextScrambled must hold %1 characters").arg(StoredTextScrambledLength);
        return {};
    case Kind::LetterKey:
        if (value.size() != StoredTextKeyLength
            || !std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; }))
            return QStringLiteral("StoredTextKey must be %1 capital letters A to Z").arg(StoredTextKeyLength);
        return {};
    }
    return {};
}

} // namespace

QString ParseDeploymentSettings(const QByteArray &fileText, DeploymentSettings &out)
{
    // Stateless makes a sequence cut off at the end an error instead of input to be continued.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Must be a QString, not auto: decode() converts only on assignment, and hasError() below
    // needs the conversion done.
    QString text = decoder.decode(fileText);
    if (decoder.hasError())
        return QStringLiteral("the file is not UTF-8 text");
    // A byte order mark left in place would become part of the first line's name.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QHash<QString, QString> values;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also removes the "\r" of Windows line ends.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
            continue;
        // The first "=" splits the line, so the "=" fill of a Base64 value stays in the value.
        const qsizetype eq = line.indexOf(u'=');
        // Refuses both a line without "=" (-1) and one with an empty name (0).
        if (eq <= 0)
            return QStringLiteral("line %1: expected Name=Value").arg(i + 1);
        const QString name = line.left(eq).trimmed();
        const auto known = std::find_if(std::begin(Entries), std::end(Entries),
                                        [&](const Entry &e) { return name == QLatin1String(e.name); });
        if (known == std::end(Entries))
            return QStringLiteral("line %1: unknown setting \"%2\"").arg(i + 1).arg(name);
        // A repeated name is an error, so neither value silently wins.
        if (values.contains(name))
            return QStringLiteral("line %1: %2 is set twice").arg(i + 1).arg(name);
        values.insert(name, line.mid(eq + 1).trimmed());
    }

    DeploymentSettings parsed;
    for (const Entry &entry : Entries) {
        const QString name = QLatin1String(entry.name);
        auto found = values.find(name);
        if (found == values.end()) {
            // Only absence is excused: a line with the name and an empty value still goes to
            // CheckValue and fails.
            if (entry.kind == Kind::OptionalUrl)
                continue;
            return QStringLiteral("%1 is missing").arg(name);
        }
        QString value = *found;
        const QString problem = CheckValue(entry, value);
        if (!problem.isEmpty())
            return problem;
        parsed.*entry.field = value;
    }
    if (parsed.LobbyPanelRootUrl.isEmpty())
        parsed.LobbyPanelRootUrl = parsed.PanelRootUrl;
    // NormaliseUrl removed the trailing slashes from either source, so exactly one ends the
    // address.
    parsed.LobbyPanelRootUrl += u'/';
    out = parsed;
    return {};
}

QString ReadDeploymentSettings(const QString &path, DeploymentSettings &out)
{
    QFile file(path);
    if (!file.exists())
        return QStringLiteral("The settings file %1 is missing.").arg(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The settings file %1 cannot be read: %2").arg(path, file.errorString());
    // A file of exactly 65536 bytes is still accepted.
    if (file.size() > MaxFileSize)
        return QStringLiteral("The settings file %1 is too large.").arg(path);
    // The read is bounded as well, in case the file grows after the size check.
    const QString problem = ParseDeploymentSettings(file.read(MaxFileSize + 1), out);
    // The full stop is added here, so the parser's messages end without one.
    if (!problem.isEmpty())
        return QStringLiteral("The settings file %1 is not valid: %2.").arg(path, problem);
    return {};
}

QString LoadDeploymentSettings()
{
    DeploymentSettings loaded;
    // Loading into a local keeps the current settings when the file fails. The name is appended
    // directly, so GetExeFolder() must end with a separator.
    const QString problem = ReadDeploymentSettings(GetExeFolder() + QStringLiteral("deployment.ini"), loaded);
    if (problem.isEmpty())
        g_deployment = loaded;
    return problem;
}

// The reference is to the shared object itself, so a later load or SetDeployment shows through it.
// No lock guards it: set it before other threads read.
const DeploymentSettings &Deployment()
{
    return g_deployment;
}

void SetDeployment(const DeploymentSettings &settings)
{
    g_deployment = settings;
}
