#pragma once
#include <QString>

class QSettings;

// Reads the machine identifier into Constant::MachineId, creating it on the
// first run: the protected text of a new braced GUID, kept under the key
// path (a group below the program's own settings key) with a marker sub-key
// saying it exists. With the marker present the stored value is taken as it
// is, even when missing. When the names do not open or the store cannot be
// written, MachineId stays empty (the login line is then not sent).
void LoadMachineId();

// The same over a given store.
void LoadMachineIdIn(QSettings &store);

// The settings group of a registry-style key path ("\\" or "/" between
// parts); empty when a part is empty.
QString MachineIdGroupPath(const QString &keyPath);
