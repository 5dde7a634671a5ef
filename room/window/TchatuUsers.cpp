// The users list and the bottom labels; the users list fills these.
#include "room/window/Tchatu.h"
#include "room/window/voice/Voice.h"

void Tchatu::UpdateRoomLabels() { }

// Each record's FuserTalking, FUserTalkingMulti and FaudioQuality.
QList<TTalkerQuality> Tchatu::TalkerQualities() const { return {}; }

void Tchatu::PictureDownloaded(const QString &auserid, const QString &fileName, const QString &target)
{
    Q_UNUSED(auserid);
    Q_UNUSED(fileName);
    Q_UNUSED(target);
}
