/*
 * Lists the system's sound devices with the default in front and finds one by id. Inputs and
 * outputs share two helpers, and each call asks QMediaDevices afresh, so no list is kept between
 * calls.
 */
#include "room/window/voice/VoiceDevices.h"

#include <QMediaDevices>

namespace {

QList<QAudioDevice> DefaultFirst(QList<QAudioDevice> devices, const QAudioDevice &fallback)
{
    qsizetype at = -1;
    for (qsizetype i = 0; i < devices.size(); ++i) {
        if (devices[i].isDefault()) {
            at = i;
            break;
        }
    }
    // When no entry is flagged as default, the separately reported default is looked up in the
    // list; if it is not there, at stays -1 and the order is unchanged.
    if (at < 0 && !fallback.isNull())
        at = devices.indexOf(fallback);
    // With A, B, C and C the default, at is 2 and the result is C, A, B. At 0 there is nothing to
    // move.
    if (at > 0)
        devices.move(at, 0);
    return devices;
}

QAudioDevice FindById(const QList<QAudioDevice> &devices, const QByteArray &id, const QAudioDevice &fallback)
{
    if (!id.isEmpty())
        for (const QAudioDevice &device : devices)
            if (device.id() == id)
                return device;
    return fallback;
}

} // namespace

QList<QAudioDevice> VoiceInputDevices()
{
    return DefaultFirst(QMediaDevices::audioInputs(), QMediaDevices::defaultAudioInput());
}

QList<QAudioDevice> VoiceOutputDevices()
{
    return DefaultFirst(QMediaDevices::audioOutputs(), QMediaDevices::defaultAudioOutput());
}

QAudioDevice FindVoiceInput(const QByteArray &id)
{
    return FindById(QMediaDevices::audioInputs(), id, QMediaDevices::defaultAudioInput());
}

QAudioDevice FindVoiceOutput(const QByteArray &id)
{
    return FindById(QMediaDevices::audioOutputs(), id, QMediaDevices::defaultAudioOutput());
}
