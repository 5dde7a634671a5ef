#pragma once
#include "room/core/PasswordVault.h"

// Saved login passwords in the system keychain, service "Varnesk".
class KeychainVault final : public PasswordVault
{
public:
    void Write(const QString &key, const QString &password, QObject *context, std::function<void(bool)> done) override;
    void Read(const QString &key, QObject *context, std::function<void(QString)> done) override;
    void Remove(const QString &key) override;
};
