/*
 * Plays named alerts through one shared QSoundEffect, once the sound settings and, where needed,
 * the installed microphone probe allow it.
 */
#include "room/ui/AlertSound.h"

#include "room/core/Constant.h"
#include "room/ui/UiLog.h"
#include "shared/ExeFolder.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace {
std::function<bool()> &MicProbe()
{
    static std::function<bool()> probe;
    return probe;
}
} // namespace

void SetMicCaptureProbe(std::function<bool()> probe) { MicProbe() = std::move(probe); }

QString AlertSoundPath(const QString &name) { return GetExeFolder() + QStringLiteral("sounds/") + name + QStringLiteral(".wav"); }

void PlayAlertSound(const QString &name)
{
    if (Constant::DisableSoundAlerts == QLatin1String("YES"))
        return;
    // Calling an empty std::function throws, so the probe is tested before it is asked. With no
    // probe set, the sound plays as if nobody were talking.
    if (Constant::DisableAlertsWhileTalking == QLatin1String("YES") && MicProbe() && MicProbe()())
        return;
    const QString path = AlertSoundPath(name);
    if (!QFileInfo::exists(path)) {
        qCDebug(lcRoomUi) << "no sound file" << path;
        return;
    }
    // One player for the process, so the next sound cuts off the last.
    static QSoundEffect *player = new QSoundEffect;
    player->stop();
    player->setSource(QUrl::fromLocalFile(path));
    player->play();
}
