// The users list and the bottom labels; the users list fills these.
#include "room/window/Tchatu.h"

void Tchatu::UpdateRoomLabels() { }

void Tchatu::PictureDownloaded(const QString &auserid, const QString &fileName, const QString &target)
{
    Q_UNUSED(auserid);
    Q_UNUSED(fileName);
    Q_UNUSED(target);
}
