#pragma once
#include <QPixmap>

// The two user icon sets: "NEW" (28x28, U0..U44) and the older one
// (24x24, M0..M44).
inline constexpr int UserIconCount = 45;

bool IsNewIconStyle(const QString &iconStyle);
QSize UserIconSize(bool newSet);
QPixmap UserIcon(bool newSet, int index);

// A picture the program carries by resource name (":/room/<name>.png"),
// or a plain placeholder of the given size when it is missing.
QPixmap RoomPicture(const QString &name, QSize fallbackSize);
