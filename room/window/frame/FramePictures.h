#pragma once
#include <QPixmap>
#include <QString>

// A picture of the room window: the program's picture ":/room/<name>.png",
// or for the two buttons that have none (pause, volume) a drawn one.
QPixmap FramePicture(const QString &name, QSize size);
