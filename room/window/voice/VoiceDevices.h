#pragma once
// The sound devices as the device lists show them: the system's default
// device first, then the others in the system's order. A device is chosen
// by its id, which stays unique where names repeat.
#include <QAudioDevice>
#include <QByteArray>
#include <QList>

QList<QAudioDevice> VoiceInputDevices();
QList<QAudioDevice> VoiceOutputDevices();
// The device with that id; the default device when the id is empty or no
// longer present (a null device when the system has none).
QAudioDevice FindVoiceInput(const QByteArray &id);
QAudioDevice FindVoiceOutput(const QByteArray &id);
