/*
 * Makes a protected text that names this computer. The firmware's values are read, cleaned and
 * joined between fixed markers, then encrypted; without a serial the decrypted Constant::MachineId
 * takes its place, so LoadMachineId has to run first. Encryption draws a fresh salt, so two calls
 * give different texts for the same computer.
 */
#include "room/identity/DeviceId.h"

#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/identity/SecureString.h"

#include <QFile>

namespace {

QString ReadSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(256));
}

// Trimmed, then without "|" (the line separator) and line breaks.
QString Cleaned(const QString &value)
{
    QString cleaned = value.trimmed();
    cleaned.remove(u'|');
    cleaned.remove(u'\r');
    cleaned.remove(u'\n');
    return cleaned;
}

void SetOk(bool *ok, bool value)
{
    if (ok)
        *ok = value;
}

} // namespace

FirmwareIdentity ReadFirmwareIdentity()
{
    FirmwareIdentity firmware;
#ifdef Q_OS_LINUX
    firmware.Serial = ReadSmallFile(QStringLiteral("/sys/class/dmi/id/product_serial"));
    firmware.Product = ReadSmallFile(QStringLiteral("/sys/class/dmi/id/product_name"));
#endif
    return firmware;
}

QString BuildDeviceId(bool *ok) { return BuildDeviceIdFrom(ReadFirmwareIdentity(), ok); }

QString BuildDeviceIdFrom(FirmwareIdentity firmware, bool *ok)
{
    // False until the end, so the early return needs no further call.
    SetOk(ok, false);
    QString serial = Cleaned(firmware.Serial);
    QString product = Cleaned(firmware.Product);
    // Cleaned may hand back the same buffer when it changed nothing; WipeText leaves shared
    // buffers alone, so serial and product survive this.
    WipeText(firmware.Serial);
    WipeText(firmware.Product);
    if (serial.isEmpty()) {
        ProtectedTextError error = ProtectedTextError::None;
        serial = DecryptProtectedText(Constant::MachineId, &error);
        // No device text without the GUID: an empty stand-in would be the
        // same for every such computer.
        if (error != ProtectedTextError::None || serial.isEmpty()) {
            WipeText(product);
            return {};
        }
    }
    // Serial "AB1" and product "Box" give "-1FD-AB1-n-Box-2BD-"; an empty product is accepted.
    QString plain = QStringLiteral("-1FD-") + serial + QStringLiteral("-n-") + product + QStringLiteral("-2BD-");
    ProtectedTextError error = ProtectedTextError::None;
    const QString deviceId = EncryptProtectedText(plain, &error);
    WipeText(plain);
    WipeText(serial);
    WipeText(product);
    SetOk(ok, error == ProtectedTextError::None);
    return deviceId;
}
