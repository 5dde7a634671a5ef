#pragma once
#include <QString>

// Full path of the parent process's executable, or empty when it cannot be
// found (parent gone, no access).
QString GetParentProcessPath();

// Full path of this process's executable, resolved the same way, so the two
// compare exactly.
QString GetOwnProcessPath();
