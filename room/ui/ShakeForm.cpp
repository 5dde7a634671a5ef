/*
 * Jolts a window in one uninterrupted loop, then sounds an alert.
 */
#include "room/ui/ShakeForm.h"

#include "room/ui/AlertSound.h"

#include <QRandomGenerator>
#include <QWidget>

void ShakeForm(QWidget *window)
{
    if (!window)
        return;
    const QPoint origin = window->pos();
    auto *random = QRandomGenerator::global();
    // bounded(30) gives 0 to 29, so x = 100 lands between 90 and 119.
    for (int i = 0; i < 80; ++i)
        window->move(origin.x() - 10 + random->bounded(30), origin.y() - 10 + random->bounded(30));
    window->move(origin);
    PlayAlertSound(QStringLiteral("ERROR"));
}
