/*
 * Splits each saved login between two stores: a settings group holds the icon text, and the system
 * keychain holds the passwords. Save writes the settings at once, then starts up to two keychain
 * jobs and emits one signal when the last has answered. LoadPasswords takes scrambled values from
 * the settings first, has them moved to the keychain, and fills the gaps from two keychain reads.
 * The settings group alone decides whether a name counts as saved.
 */
#include "room/login/SavedLogins.h"

#include "room/core/Constant.h"
#include "room/core/LoginScrambler.h"
#include "room/core/RegistrySettings.h"

#include <QCollator>
#include <QUrl>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {
const QString kService = QStringLiteral("Varnesk");
// This and kNameField serve twice: as the settings key of an old scrambled value and as the prefix
// of a keychain key. Changing either text leaves the passwords already stored under it out of
// reach.
const QString kRoomField = QStringLiteral("PWD");
const QString kNameField = QStringLiteral("RPWD");
const QString kIconField = QStringLiteral("ICNPO");
} // namespace

// Keychain jobs own themselves (no parent, deleted when they finish): the
// keychain backend calls back into a job after its request, so a job must
// outlive a store that is closed while the request is under way. Answers
// reach the store only while it exists.
SavedLoginStore::SavedLoginStore(QObject *parent) : QObject(parent) {}

// The encoded text is plain ASCII, so the Latin-1 conversion loses nothing and Names can decode it
// again. For example "a/b" becomes "a%2Fb", one group and not a group inside another.
QString SavedLoginStore::GroupOf(const QString &name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

// The field comes first and contains no colon, so the first colon ends it even when the name has
// colons: room password and name "a:b" give "PWD:a:b". All reads, writes and deletes must build
// the key here to meet the same entry.
QString SavedLoginStore::KeychainKey(const QString &name, const QString &field)
{
    return field + QLatin1Char(':') + name;
}

// Language "0" gives the English text; every other value gives the Arabic one.
QString SavedLoginStore::KeychainUnavailableText()
{
    return Constant::UiLanguage == QLatin1String("0")
               ? QStringLiteral("The password was not saved: the system keychain is not available.")
               : QStringLiteral("لم يتم حفظ كلمة المرور: خزنة كلمات المرور غير متاحة.");
}

QStringList SavedLoginStore::Names() const
{
    auto settings = OpenRegistrySettings();
    QStringList names;
    for (const QString &group : settings->childGroups())
        names << QUrl::fromPercentEncoding(group.toLatin1());
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that differ only in letter case compare as equal here, so their order among themselves
    // is not fixed.
    std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return names;
}

// Compares encoded names, because childGroups returns them as stored. The keychain is not asked,
// so a login without passwords still counts.
bool SavedLoginStore::Contains(const QString &name) const
{
    return !name.isEmpty() && OpenRegistrySettings()->childGroups().contains(GroupOf(name));
}

QString SavedLoginStore::IconText(const QString &name) const
{
    if (name.isEmpty())
        return {};
    return OpenRegistrySettings()->value(GroupOf(name) + QLatin1Char('/') + kIconField).toString();
}

void SavedLoginStore::WritePassword(const QString &name, const QString &field, const QString &password,
                                    std::function<void(bool)> done)
{
    auto *job = new QKeychain::WritePasswordJob(kService);
    job->setAutoDelete(true);
    job->setKey(KeychainKey(name, field));
    job->setTextData(password);
    // The store is the context object: once it is destroyed, Qt drops this connection and done is
    // not run, while the job still completes.
    connect(job, &QKeychain::Job::finished, this,
            [done = std::move(done)](QKeychain::Job *j) { done(j->error() == QKeychain::NoError); });
    job->start();
}

// Every failure, a missing entry included, reaches done as an empty string, so callers cannot tell
// "no password" from "keychain not available".
void SavedLoginStore::ReadPassword(const QString &name, const QString &field, std::function<void(QString)> done)
{
    auto *job = new QKeychain::ReadPasswordJob(kService);
    job->setAutoDelete(true);
    job->setKey(KeychainKey(name, field));
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job *j) {
        // The signal carries the base type; the sender is the read job created above, so the
        // downcast holds.
        auto *read = static_cast<QKeychain::ReadPasswordJob *>(j);
        done(read->error() == QKeychain::NoError ? read->textData() : QString());
    });
    job->start();
}

void SavedLoginStore::Save(const QString &name, const QString &roomPassword, const QString &iconText,
                           const QString &namePassword)
{
    if (name.isEmpty())
        return;
    {
        auto settings = OpenRegistrySettings();
        // Written before beginGroup, so it is a top-level value with the name saved last. It is a
        // value and not a group, so Names does not list it.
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
    // Save returns before the keychain answers, and each job holds its own copy of finishOne. The
    // shared pointer keeps one counter alive for both copies.
    auto pending = std::make_shared<Pending>();
    auto finishOne = [this, name, pending](bool ok) {
        pending->ok = pending->ok && ok;
        // With two passwords left starts at 2. If the first write fails, ok becomes false and left
        // 1; if the second succeeds, ok stays false, left reaches 0 and one saveFinished(name,
        // false) goes out.
        if (--pending->left == 0)
            emit saveFinished(name, pending->ok);
    };
    // Counted in full before the first write starts, so an early answer cannot bring the counter
    // to 0 while another write is still to come.
    pending->left = (roomPassword.isEmpty() ? 0 : 1) + (namePassword.isEmpty() ? 0 : 1);
    if (pending->left == 0) {
        // With no password to write the signal is emitted before Save returns, so receivers must
        // be connected before the call.
        emit saveFinished(name, true);
        return;
    }
    if (!roomPassword.isEmpty())
        WritePassword(name, kRoomField, roomPassword, finishOne);
    if (!namePassword.isEmpty())
        WritePassword(name, kNameField, namePassword, finishOne);
}

void SavedLoginStore::MigrateScrambled(const QString &name)
{
    auto settings = OpenRegistrySettings();
    settings->beginGroup(GroupOf(name));
    for (const QString &field : {kRoomField, kNameField}) {
        const QString scrambled = settings->value(field).toString();
        // Skipping an absent value also keeps an existing keychain entry from being overwritten
        // with nothing.
        if (scrambled.isEmpty())
            continue;
        const QString password = UnscrambleText(scrambled, LoginScrambleStartKey);
        settings->remove(field);
        if (!password.isEmpty())
            WritePassword(name, field, password, [](bool) {});
    }
}

void SavedLoginStore::LoadPasswords(const QString &name)
{
    // An unknown name is answered inside this call with empty passwords, so the caller gets its
    // signal in this case too.
    if (!Contains(name)) {
        emit passwordsLoaded(name, QString(), QString());
        return;
    }
    // Values scrambled by older versions: read them once, then they live
    // in the keychain only.
    QString legacyRoom, legacyName;
    {
        auto settings = OpenRegistrySettings();
        settings->beginGroup(GroupOf(name));
        legacyRoom = UnscrambleText(settings->value(kRoomField).toString(), LoginScrambleStartKey);
        legacyName = UnscrambleText(settings->value(kNameField).toString(), LoginScrambleStartKey);
    }
    if (!legacyRoom.isEmpty() || !legacyName.isEmpty())
        MigrateScrambled(name);

    // Starts with the unscrambled values, since the writes started by MigrateScrambled may not
    // have finished when the reads below answer.
    auto result = std::make_shared<QPair<QString, QString>>(legacyRoom, legacyName);
    // Both reads are always started, and each counts down once whether it finds a password or not.
    // The signal therefore comes once, after the slower one, in whichever order they answer.
    auto left = std::make_shared<int>(2);
    auto finishOne = [this, name, result, left] {
        if (--*left == 0)
            emit passwordsLoaded(name, result->first, result->second);
    };
    ReadPassword(name, kRoomField, [result, finishOne](const QString &p) {
        // A keychain answer only fills an empty place; a value taken from the settings wins.
        if (result->first.isEmpty())
            result->first = p;
        finishOne();
    });
    ReadPassword(name, kNameField, [result, finishOne](const QString &p) {
        if (result->second.isEmpty())
            result->second = p;
        finishOne();
    });
}

void SavedLoginStore::Remove(const QString &name)
{
    if (!Contains(name))
        return;
    // The group goes first, so Contains is false from here on, while the keychain jobs are still
    // running.
    OpenRegistrySettings()->remove(GroupOf(name));
    for (const QString &field : {kRoomField, kNameField}) {
        auto *job = new QKeychain::DeletePasswordJob(kService);
        job->setAutoDelete(true);
        job->setKey(KeychainKey(name, field));
        // No handler is connected, so a login that had only one password, or none, needs no
        // special case.
        job->start();
    }
}
