#pragma once
#include <QString>

// The firmware's system serial number and product name, as read.
struct FirmwareIdentity {
    QString Serial;
    QString Product;
};

// Reads them from the firmware tables (on Linux /sys/class/dmi/id; the
// serial is readable by root only, so it is usually empty). Missing or
// unreadable values are empty.
FirmwareIdentity ReadFirmwareIdentity();

// The device identifier: the protected text of
// "-1FD-" + serial + "-n-" + product + "-2BD-". "|", CR and LF are removed
// from both values; an empty serial is replaced by the machine GUID opened
// from Constant::MachineId. Empty, with *ok false, when a protected text
// cannot be made or the machine identifier does not open.
QString BuildDeviceId(bool *ok = nullptr);
QString BuildDeviceIdFrom(FirmwareIdentity firmware, bool *ok = nullptr);
