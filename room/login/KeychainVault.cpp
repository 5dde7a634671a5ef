#include "room/login/KeychainVault.h"

#include "room/login/LoginLog.h"

#include <qt6keychain/keychain.h>

namespace {
const QString kService = QStringLiteral("Varnesk");
} // namespace

// Keychain jobs own themselves (no parent, deleted when they finish): the
// keychain backend calls back into a job after its request, so a job must
// outlive a window that is closed while the request is under way. Answers
// reach the caller only while its context exists.

void KeychainVault::Write(const QString &key, const QString &password, QObject *context, std::function<void(bool)> done)
{
    auto *job = new QKeychain::WritePasswordJob(kService);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(password);
    QObject::connect(job, &QKeychain::Job::finished, context, [done = std::move(done)](QKeychain::Job *j) {
        const bool ok = j->error() == QKeychain::NoError;
        if (!ok)
            qCWarning(lcLogin) << "keychain: a password could not be stored:" << j->errorString();
        done(ok);
    });
    job->start();
}

void KeychainVault::Read(const QString &key, QObject *context, std::function<void(QString)> done)
{
    auto *job = new QKeychain::ReadPasswordJob(kService);
    job->setAutoDelete(true);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, context, [done = std::move(done)](QKeychain::Job *j) {
        auto *read = static_cast<QKeychain::ReadPasswordJob *>(j);
        if (read->error() != QKeychain::NoError && read->error() != QKeychain::EntryNotFound)
            qCWarning(lcLogin) << "keychain: a password could not be read:" << read->errorString();
        done(read->error() == QKeychain::NoError ? read->textData() : QString());
    });
    job->start();
}

void KeychainVault::Remove(const QString &key)
{
    auto *job = new QKeychain::DeletePasswordJob(kService);
    job->setAutoDelete(true);
    job->setKey(key);
    job->start();
}
