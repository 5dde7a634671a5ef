// Picture downloads and uploads; the picture threads fill these.
#include "room/window/Tchatu.h"

void Tchatu::ProfileImageDownload(const QString &userId, const QString &folder, const QString &url,
                                  const QString &target)
{
    Q_UNUSED(userId);
    Q_UNUSED(folder);
    Q_UNUSED(url);
    Q_UNUSED(target);
}

void Tchatu::EndPictureThreads() { }
