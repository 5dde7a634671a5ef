#pragma once
#include "room/core/PasswordVault.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// Saved logins: one settings group per user name holding the icon index,
// and the two passwords in a password vault (the system keychain: service
// "Varnesk", one entry per name and field). Vault work is asynchronous;
// answers arrive as signals. A name is percent-encoded before it becomes a
// group, so "/" or "\" in it cannot make nested keys.
//
// Older versions kept the passwords scrambled in the group ("PWD", "RPWD").
// Such a value is moved to the vault when it is read, and removed only once
// the vault has stored it; until then it stays and is used as before.
class SavedLoginStore : public QObject
{
    Q_OBJECT
public:
    explicit SavedLoginStore(std::unique_ptr<PasswordVault> vault, QObject *parent = nullptr);
    ~SavedLoginStore() override;

    // Saved names, sorted without regard to letter case.
    QStringList Names() const;
    bool Contains(const QString &name) const;

    // Stores a login; an empty password or icon text leaves the stored one
    // in place. Emits saveFinished when the vault has answered.
    void Save(const QString &name, const QString &roomPassword, const QString &iconText, const QString &namePassword);

    // The icon index saved for the name, or empty.
    QString IconText(const QString &name) const;

    // Reads both passwords; emits passwordsLoaded. Scrambled passwords of
    // older versions are moved to the vault on the way.
    void LoadPasswords(const QString &name);

    void Remove(const QString &name);

    static QString GroupOf(const QString &name);
    static QString KeychainKey(const QString &name, const QString &field);
    static QString KeychainUnavailableText();
    static QString ScrambledKeptText();

signals:
    void passwordsLoaded(const QString &name, const QString &roomPassword, const QString &namePassword);
    // ok false: the vault could not store a password; the user is told.
    void saveFinished(const QString &name, bool ok);
    // The vault could not take the scrambled passwords of an older version:
    // they stay where they are; the user is told.
    void scrambledPasswordsKept(const QString &name);

private:
    void MigrateScrambled(const QString &name, const QString &field, const QString &scrambled, const QString &password,
                          std::function<void(bool)> done);
    void RemoveScrambled(const QString &name, const QString &field, const QString &scrambled);

    std::unique_ptr<PasswordVault> m_vault;
};
