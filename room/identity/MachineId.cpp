/*
 * Finds or creates this installation's identifier and leaves its protected form in
 * Constant::MachineId. LoadMachineIdIn opens three stored names, uses the marker group to tell a
 * first run from a later one, and then reads the value or makes and stores a new one.
 * BuildDeviceIdFrom decrypts the result when the firmware gives no serial.
 */
#include "room/identity/MachineId.h"

#include "room/core/Constant.h"
#include "room/core/RegistrySettings.h"
#include "room/identity/IdentityLog.h"
#include "room/identity/ProtectedText.h"
#include "room/identity/SecureString.h"
#include "room/identity/StoredText.h"
#include "shared/DeploymentSettings.h"

#include <QSettings>
#include <QUuid>

// Separators become "/", which QSettings uses between groups: "A\B" gives "A/B". A doubled or
// leading separator, or an empty path, makes an empty part and so an empty result.
QString MachineIdGroupPath(const QString &keyPath)
{
    QString path = keyPath;
    path.replace(u'\\', u'/');
    const QStringList parts = path.split(u'/', Qt::KeepEmptyParts);
    for (const QString &part : parts) {
        if (part.trimmed().isEmpty())
            return {};
    }
    return path;
}

namespace {

bool IsPlainName(const QString &name)
{
    return !name.trimmed().isEmpty() && !name.contains(u'/') && !name.contains(u'\\');
}

// The registry's default value of a key; writing it creates the sub-key.
const QString MarkerEntry = QStringLiteral("Default");

} // namespace

void LoadMachineId()
{
    const std::unique_ptr<QSettings> store = OpenCurrentUserRegistry();
    LoadMachineIdIn(*store);
}

void LoadMachineIdIn(QSettings &store)
{
    // Cleared first, so a failed load leaves no identifier from an earlier call.
    Constant::MachineId.clear();
    const DeploymentSettings &deployment = Deployment();
    bool keyOk = false;
    bool markerOk = false;
    bool valueOk = false;
    QString keyPath = OpenStoredText(deployment.MachineIdKeyPath, &keyOk);
    QString marker = OpenStoredText(deployment.MachineIdMarker, &markerOk);
    QString valueName = OpenStoredText(deployment.MachineIdValueName, &valueOk);
    const QString group = MachineIdGroupPath(keyPath);

    // Without all three names there is no safe place to read or write.
    if (keyOk && markerOk && valueOk && !group.isEmpty() && IsPlainName(marker) && IsPlainName(valueName)
        && store.status() == QSettings::NoError) {
        store.beginGroup(group);
        if (store.childGroups().contains(marker)) {
            // Stays in its protected form; whether it decrypts shows only when it is used.
            Constant::MachineId = store.value(valueName).toString();
        } else {
            QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
            const QString machineId = EncryptProtectedText(guid);
            WipeText(guid);
            if (!machineId.isEmpty()) {
                store.setValue(marker + u'/' + MarkerEntry, QString());
                store.setValue(valueName, machineId);
                // setValue alone does not prove that anything was written; sync writes and status
                // tells the outcome, so an identifier that was not kept is not used in this run
                // either.
                store.sync();
                if (store.status() == QSettings::NoError)
                    Constant::MachineId = machineId;
                else
                    qCWarning(lcIdentity) << "the machine identifier could not be stored";
            } else {
                qCWarning(lcIdentity) << "the machine identifier could not be protected";
            }
        }
        store.endGroup();
    } else {
        qCWarning(lcIdentity) << "the settings names of the machine identifier do not open; no identifier";
    }
    WipeText(keyPath);
    WipeText(marker);
    WipeText(valueName);
}
