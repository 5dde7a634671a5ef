#pragma once
#include <QPixmap>

// The lobby's own pictures, loaded once from the program's resources and
// shared by every row.
namespace LobbyIcons {

const QPixmap &UsersCount();   // "C0"
const QPixmap &RoomsCount();   // "C1"
const QPixmap &StarActive();   // "AC1"
const QPixmap &StarInactive(); // "AC2"
const QPixmap &AdultMark();    // "AC3"

// :/lobby/<name>.png
QPixmap Picture(const QString &name);

} // namespace LobbyIcons
