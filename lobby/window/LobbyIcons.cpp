/*
 * Hands out references to one shared set of pixmaps, built as a whole by whichever accessor is
 * called first. That call needs an existing GUI application, since pixmaps cannot be made without
 * one.
 */
#include "lobby/window/LobbyIcons.h"

#include <QCoreApplication>

namespace LobbyIcons {

namespace {

struct Icons {
    QPixmap usersCount = Picture(QStringLiteral("C0"));
    QPixmap roomsCount = Picture(QStringLiteral("C1"));
    QPixmap starActive = Picture(QStringLiteral("AC1"));
    QPixmap starInactive = Picture(QStringLiteral("AC2"));
    QPixmap adultMark = Picture(QStringLiteral("AC3"));
};

const Icons &All()
{
    // Loaded on first use and freed with the application object (pixmaps
    // must not outlive it).
    static Icons *icons = nullptr;
    if (!icons) {
        icons = new Icons;
        qAddPostRoutine([] {
            delete icons;
            // Null again, so a later call would build a new set instead of reading the freed one.
            icons = nullptr;
        });
    }
    return *icons;
}

} // namespace

const QPixmap &UsersCount() { return All().usersCount; }
const QPixmap &RoomsCount() { return All().roomsCount; }
const QPixmap &StarActive() { return All().starActive; }
const QPixmap &StarInactive() { return All().starInactive; }
const QPixmap &AdultMark() { return All().adultMark; }

QPixmap Picture(const QString &name) { return QPixmap(QStringLiteral(":/lobby/%1.png").arg(name)); }

} // namespace LobbyIcons
