/*
 * Opens the two places where user settings live. Each call creates a new QSettings that the caller
 * owns. Outside Windows the two are separate files of one organization, so groups in one do not
 * appear in the other.
 */
#include "room/core/RegistrySettings.h"

std::unique_ptr<QSettings> OpenRegistrySettings()
{
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Varnesk"), QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Varnesk"),
                                       QStringLiteral("Varnesk"));
#endif
}

std::unique_ptr<QSettings> OpenCurrentUserRegistry()
{
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER"), QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Varnesk"),
                                       QStringLiteral("CurrentUser"));
#endif
}
