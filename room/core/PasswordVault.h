#pragma once
#include <QObject>
#include <QString>

#include <functional>

// Where saved login passwords are kept: the system keychain in the program,
// a stand-in in tests. Work may finish later; answers come on the thread of
// context, and not at all once context is gone.
class PasswordVault
{
public:
    virtual ~PasswordVault() = default;
    // done(true) once the password is stored.
    virtual void Write(const QString &key, const QString &password, QObject *context,
                       std::function<void(bool)> done) = 0;
    // done(the password), empty when there is none or it cannot be read.
    virtual void Read(const QString &key, QObject *context, std::function<void(QString)> done) = 0;
    virtual void Remove(const QString &key) = 0;
};
