#include "room/window/pictures/PictureThreads.h"

TProfileImageDownload *StartImageDownload(const QString &userId, const QString &folder, const QString &url,
                                          const QString &target, QObject *owner, TProfileImageEvent handler)
{
    auto *download = new TProfileImageDownload(userId, folder, url, target, owner, std::move(handler));
    Constant::ImageDownloadThread = download;
    return download;
}

TUPLOADTHR *StartImageUpload(const QString &target, const QString &url, const QString &file, QObject *owner,
                             TloadinThreadEV handler, const QString &kind)
{
    auto *upload = new TUPLOADTHR(target, url, file, owner, std::move(handler), kind, Constant::ImageUploadThread);
    Constant::ImageUploadThread = upload;
    return upload;
}

void EndImageThreads()
{
    if (Constant::ImageDownloadThread)
        Constant::ImageDownloadThread->Terminate();
    if (Constant::ImageUploadThread)
        Constant::ImageUploadThread->Terminate();
}
