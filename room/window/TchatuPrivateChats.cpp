// Private chats as tabs of the room window; the private chats fill this.
#include "room/window/Tchatu.h"

void Tchatu::LockPrivateWindow(const QString &userId, const QString &leaveHtml)
{
    Q_UNUSED(userId);
    Q_UNUSED(leaveHtml);
}
