#pragma once
#include <QSettings>

#include <memory>

// The current user's settings under the program's key (Software\Varnesk on
// Windows, the user's configuration folder elsewhere).
std::unique_ptr<QSettings> OpenRegistrySettings();

// The root of the current user's settings (HKEY_CURRENT_USER on Windows),
// where a key path such as "Software\Name" is a group. Kept apart from the
// program's key, whose every sub-key is a saved login.
std::unique_ptr<QSettings> OpenCurrentUserRegistry();
