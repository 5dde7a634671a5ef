/*
 * Copies the pictures built into the program as Qt resources to disk, for a new Uicons folder.
 * WriteUiconsFolderWhenMissing runs ExtractIcons once per icon prefix on a sibling folder and
 * renames that folder as its last step. Failures travel up as false from CopyPicture, and the next
 * start can try again.
 */
#include "room/window/frame/RoomDataFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kIconCount = 45;
// The badges and chat-line pictures, after the icons.
const char *const kPictures[] = {"P.png", "PR.png", "R.png", "IN.png", "OUT.png", "Alert.png", "BB.png"};

bool CopyPicture(const QString &name, const QString &folder)
{
    QFile source(QStringLiteral(":/Uicons/") + name);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QFile target(folder + name);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write or the -1 of a failed one differs from the source size and counts as failure.
    return target.write(source.readAll()) == source.size();
}

} // namespace

bool ExtractIcons(const QString &prefix, const QString &folder)
{
    bool ok = true;
    // The copy stands left of && ok, so one failed picture does not skip the later ones.
    for (int n = 0; n < kIconCount; ++n)
        ok = CopyPicture(prefix + QString::number(n) + QStringLiteral(".png"), folder) && ok;
    for (const char *picture : kPictures)
        ok = CopyPicture(QString::fromLatin1(picture), folder) && ok;
    return ok;
}

QStringList UiconsFileNames()
{
    QStringList names;
    for (const char *prefix : {"U", "M"}) {
        for (int n = 0; n < kIconCount; ++n)
            names << QString::fromLatin1(prefix) + QString::number(n) + QStringLiteral(".png");
    }
    for (const char *picture : kPictures)
        names << QString::fromLatin1(picture);
    return names;
}

bool WriteUiconsFolderWhenMissing(const QString &dataFolder)
{
    const QString folder = dataFolder + QStringLiteral("Uicons");
    // An existing entry of that name is enough, whatever it holds.
    if (QFileInfo::exists(folder))
        return false;
    QDir temporary(dataFolder + QStringLiteral("Uicons.partial"));
    temporary.removeRecursively();
    if (!temporary.mkpath(QStringLiteral(".")))
        return false;
    const QString path = temporary.path() + u'/';
    // The second call truncates and rewrites the shared badge pictures.
    const bool written = ExtractIcons(QStringLiteral("U"), path) && ExtractIcons(QStringLiteral("M"), path);
    if (!written || !QDir().rename(temporary.path(), folder)) {
        temporary.removeRecursively();
        return false;
    }
    return true;
}
