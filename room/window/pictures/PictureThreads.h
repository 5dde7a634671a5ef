#pragma once
// The download and upload the room client remembers, and their starters.

#include "room/window/pictures/TProfileImageDownload.h"
#include "room/window/pictures/TUPLOADTHR.h"

#include <QPointer>

namespace Constant {
// The last download and upload started; empty once they are over.
inline QPointer<TProfileImageDownload> ImageDownloadThread;
inline QPointer<TUPLOADTHR> ImageUploadThread;
} // namespace Constant

// A download remembered in ImageDownloadThread; the one remembered before
// goes on by itself.
TProfileImageDownload *StartImageDownload(const QString &userId, const QString &folder, const QString &url,
                                          const QString &target, QObject *owner, TProfileImageEvent handler);
// An upload remembered in ImageUploadThread. It starts once the upload
// remembered before has ended and its handler has run.
TUPLOADTHR *StartImageUpload(const QString &target, const QString &url, const QString &file, QObject *owner,
                             TloadinThreadEV handler, const QString &kind);
// Stops the remembered download and upload at once (the room window's end).
void EndImageThreads();
