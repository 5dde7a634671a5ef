#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

// Saved logins: one settings group per user name holding the icon index,
// and the two passwords in the system keychain (service "Varnesk", one entry
// per name and field). Keychain work is asynchronous; answers arrive as
// signals. A name is percent-encoded before it becomes a group, so "/" or
// "\" in it cannot make nested keys.
class SavedLoginStore : public QObject
{
    Q_OBJECT
public:
    explicit SavedLoginStore(QObject *parent = nullptr);

    // Saved names, sorted without regard to letter case.
    QStringList Names() const;
    bool Contains(const QString &name) const;

    // Stores a login; an empty password or icon text leaves the stored one
    // in place. Emits saveFinished when the keychain has answered.
    void Save(const QString &name, const QString &roomPassword, const QString &iconText,
              const QString &namePassword);

    // The icon index saved for the name, or empty.
    QString IconText(const QString &name) const;

    // Reads both passwords; emits passwordsLoaded. Passwords saved by older
    // versions in scrambled form are moved to the keychain on the way.
    void LoadPasswords(const QString &name);

    void Remove(const QString &name);

    static QString GroupOf(const QString &name);
    static QString KeychainKey(const QString &name, const QString &field);
    static QString KeychainUnavailableText();

signals:
    void passwordsLoaded(const QString &name, const QString &roomPassword, const QString &namePassword);
    // ok false: the keychain could not store a password; the user is told.
    void saveFinished(const QString &name, bool ok);

private:
    void WritePassword(const QString &name, const QString &field, const QString &password,
                       std::function<void(bool)> done);
    void ReadPassword(const QString &name, const QString &field, std::function<void(QString)> done);
    void MigrateScrambled(const QString &name);
};
