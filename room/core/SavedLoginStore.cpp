/*
 * Keeps saved logins in two places: the settings group of a name holds the icon, and the vault
 * holds the two passwords. Saving and loading start vault work and count the answers, then emit
 * one closing signal when the last has come. Loading also moves scrambled passwords from the group
 * to the vault. The group decides whether a login exists, so Contains guards both loading and
 * removing.
 */
#include "room/core/SavedLoginStore.h"

#include "room/core/CoreLog.h"
#include "room/core/LoginScrambler.h"
#include "room/core/RegistrySettings.h"
#include "room/core/UiText.h"

#include <QCollator>
#include <QUrl>

#include <algorithm>

namespace {
// These names serve both as value names in the settings group and, for the two passwords, as the
// start of the vault key. Changing one would cut off data already saved.
const QString kRoomField = QStringLiteral("PWD");
const QString kNameField = QStringLiteral("RPWD");
const QString kIconField = QStringLiteral("ICNPO");
} // namespace

// The store owns the vault and passes itself as the context of its reads and writes, so no answer
// reaches a store that has been destroyed.
SavedLoginStore::SavedLoginStore(std::unique_ptr<PasswordVault> vault, QObject *parent)
    : QObject(parent), m_vault(std::move(vault))
{ }

SavedLoginStore::~SavedLoginStore() = default;

QString SavedLoginStore::GroupOf(const QString &name) { return QString::fromLatin1(QUrl::toPercentEncoding(name)); }

QString SavedLoginStore::KeychainKey(const QString &name, const QString &field)
{
    // The field comes first and holds no colon, so a colon in the name cannot make two keys alike:
    // "PWD:ann" and "RPWD:ann" stay distinct.
    return field + QLatin1Char(':') + name;
}

QString SavedLoginStore::KeychainUnavailableText()
{
    return Tr(u"The password was not saved: the system keychain is not available.",
              u"لم يتم حفظ كلمة المرور: خزنة كلمات المرور غير متاحة.");
}

QString SavedLoginStore::ScrambledKeptText()
{
    return Tr(u"The saved password stays in its old form: the system keychain is not available.",
              u"بقيت كلمة المرور المحفوظة بشكلها القديم: خزنة كلمات المرور غير متاحة.");
}

QStringList SavedLoginStore::Names() const
{
    auto settings = OpenRegistrySettings();
    QStringList names;
    // Undoes GroupOf. Percent-encoded text is plain ASCII, so the Latin-1 conversion loses
    // nothing.
    for (const QString &group : settings->childGroups())
        names << QUrl::fromPercentEncoding(group.toLatin1());
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(),
              [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return names;
}

bool SavedLoginStore::Contains(const QString &name) const
{
    return !name.isEmpty() && OpenRegistrySettings()->childGroups().contains(GroupOf(name));
}

QString SavedLoginStore::IconText(const QString &name) const
{
    // Without a name the key would be "/ICNPO", which belongs to no login.
    if (name.isEmpty())
        return {};
    return OpenRegistrySettings()->value(GroupOf(name) + QLatin1Char('/') + kIconField).toString();
}

// With an empty scrambled text the value is removed whatever it holds, as Save wants after storing
// a new password. With a text given, as in a move, it goes only if it still equals that text.
void SavedLoginStore::RemoveScrambled(const QString &name, const QString &field, const QString &scrambled)
{
    auto settings = OpenRegistrySettings();
    const QString key = GroupOf(name) + QLatin1Char('/') + field;
    // Only the value that was moved: one written since stays.
    if (scrambled.isEmpty() || settings->value(key).toString() == scrambled)
        settings->remove(key);
}

void SavedLoginStore::Save(const QString &name, const QString &roomPassword, const QString &iconText,
                           const QString &namePassword)
{
    if (name.isEmpty())
        return;
    {
        auto settings = OpenRegistrySettings();
        // Stored beside the groups as a plain value, so Names, which lists groups, does not show
        // it as a login.
        settings->setValue(QStringLiteral("UNME"), name);
        settings->beginGroup(GroupOf(name));
        // The group must exist even when nothing else is stored in it.
        settings->setValue(kIconField, iconText.isEmpty() ? settings->value(kIconField, QString()) : iconText);
        settings->endGroup();
        settings->sync();
    }
    struct Pending {
        int left = 0;
        bool ok = true;
    };
    // Shared by the write callbacks, which may run after Save has returned.
    auto pending = std::make_shared<Pending>();
    // Counted before the first write, so a vault that answers at once cannot bring the count to
    // zero early. With two passwords it starts at 2; if one write fails and the other succeeds,
    // saveFinished comes once, with false.
    pending->left = (roomPassword.isEmpty() ? 0 : 1) + (namePassword.isEmpty() ? 0 : 1);
    // With no password to store no callback would ever run, so the signal is sent here, before
    // Save returns.
    if (pending->left == 0) {
        emit saveFinished(name, true);
        return;
    }
    for (const auto &entry : {std::pair{kRoomField, roomPassword}, std::pair{kNameField, namePassword}}) {
        const QString &field = entry.first;
        if (entry.second.isEmpty())
            continue;
        m_vault->Write(KeychainKey(name, field), entry.second, this, [this, name, field, pending](bool ok) {
            // A scrambled value of an older version would otherwise come
            // back over the new password at the next reading.
            if (ok)
                RemoveScrambled(name, field, QString());
            pending->ok = pending->ok && ok;
            if (--pending->left == 0)
                emit saveFinished(name, pending->ok);
        });
    }
}

// Writes the plain password to the vault first and deletes the scrambled one only on success, so a
// failed write loses nothing. The caller's done runs in both cases, after the removal.
void SavedLoginStore::MigrateScrambled(const QString &name, const QString &field, const QString &scrambled,
                                       const QString &password, std::function<void(bool)> done)
{
    m_vault->Write(KeychainKey(name, field), password, this,
                   [this, name, field, scrambled, done = std::move(done)](bool ok) {
                       if (ok)
                           RemoveScrambled(name, field, scrambled);
                       done(ok);
                   });
}

void SavedLoginStore::LoadPasswords(const QString &name)
{
    if (!Contains(name)) {
        // An unknown name is answered too, with empty passwords and before the call returns, so
        // connect to the signal before calling.
        emit passwordsLoaded(name, QString(), QString());
        return;
    }
    QString scrambledRoom, scrambledName;
    {
        auto settings = OpenRegistrySettings();
        settings->beginGroup(GroupOf(name));
        // Both values are read before any move begins, since a successful move deletes its value
        // from the group.
        scrambledRoom = settings->value(kRoomField).toString();
        scrambledName = settings->value(kNameField).toString();
    }
    // A scrambled value is used as it is, whether or not it moves now.
    const QString legacyRoom = UnscrambleText(scrambledRoom, LoginScrambleStartKey);
    const QString legacyName = UnscrambleText(scrambledName, LoginScrambleStartKey);
    // Shared by both moves, so if both fail the warning and the signal still come once.
    auto told = std::make_shared<bool>(false);
    auto migrated = [this, name, told](bool ok) {
        if (ok || *told)
            return;
        *told = true;
        qCWarning(lcRoomCore) << "the scrambled passwords of a saved login stay: the vault did not take them";
        emit scrambledPasswordsKept(name);
    };
    // Empty when nothing was scrambled or the text is not valid hex; then nothing is moved and the
    // group is left alone.
    if (!legacyRoom.isEmpty())
        MigrateScrambled(name, kRoomField, scrambledRoom, legacyRoom, migrated);
    if (!legacyName.isEmpty())
        MigrateScrambled(name, kNameField, scrambledName, legacyName, migrated);

    // Starts with the unscrambled passwords, and a vault answer fills a half only while it is
    // empty. The result is therefore right even if a read overtakes the move's write, and a
    // scrambled password wins over one in the vault.
    auto result = std::make_shared<QPair<QString, QString>>(legacyRoom, legacyName);
    // Two reads are always started, one per password. Each answers even when it finds nothing, so
    // the count reaches zero and passwordsLoaded is emitted once, in whichever order they finish.
    auto left = std::make_shared<int>(2);
    auto finishOne = [this, name, result, left] {
        if (--*left == 0)
            emit passwordsLoaded(name, result->first, result->second);
    };
    m_vault->Read(KeychainKey(name, kRoomField), this, [result, finishOne](const QString &p) {
        if (result->first.isEmpty())
            result->first = p;
        finishOne();
    });
    m_vault->Read(KeychainKey(name, kNameField), this, [result, finishOne](const QString &p) {
        if (result->second.isEmpty())
            result->second = p;
        finishOne();
    });
}

void SavedLoginStore::Remove(const QString &name)
{
    if (!Contains(name))
        return;
    // Removing the group takes the icon and any scrambled passwords with it. The vault entries lie
    // outside the settings and are removed one by one, without waiting for an answer.
    OpenRegistrySettings()->remove(GroupOf(name));
    for (const QString &field : {kRoomField, kNameField})
        m_vault->Remove(KeychainKey(name, field));
}
