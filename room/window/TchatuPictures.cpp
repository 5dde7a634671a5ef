// Picture downloads and uploads of the room window: the remembered download
// reports to the users list, and both end with the window.
#include "room/window/Tchatu.h"

#include "room/window/pictures/PictureThreads.h"

void Tchatu::ProfileImageDownload(const QString &userId, const QString &folder, const QString &url,
                                  const QString &target)
{
    StartImageDownload(userId, folder, url, target, this,
                       [this](TProfileImageDownload *, QString &auserid, QString &aImagePathOut,
                              const QString &atarget) { PictureDownloaded(auserid, aImagePathOut, atarget); });
}

void Tchatu::EndPictureThreads() { EndImageThreads(); }
