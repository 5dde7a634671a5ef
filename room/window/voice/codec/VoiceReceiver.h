#pragma once
// What one received voice datagram does: the tag, the gate (SoundOn, and
// the ignored talker of its channel), then the channel's player is switched on when it is off and the
// decoded block is written to it. The players are behind a small interface,
// so the rules are tested without sound devices.
#include "room/window/voice/codec/VoiceDatagram.h"

#include <QByteArrayView>

#include <memory>

class IVoicePlayer
{
public:
    virtual ~IVoicePlayer() = default;
    virtual bool IsActive() const = 0;
    virtual void SetActive(bool on) = 0;
    virtual void Write(const char *pcm, qsizetype bytes) = 0;
};

class TVoiceReceiver
{
public:
    // ply plays "Audio1", uply "Audio2"; neither is owned.
    TVoiceReceiver(IVoicePlayer &ply, IVoicePlayer &uply);
    ~TVoiceReceiver();

    // The player reached, or None when the datagram was dropped.
    // talkerIgnored gates "Audio1", talkerIgnoredMulti "Audio2".
    VoiceChannel Receive(QByteArrayView datagram, quint8 soundOn, quint8 talkerIgnored, quint8 talkerIgnoredMulti = 0);

private:
    IVoicePlayer &m_ply;
    IVoicePlayer &m_uply;
    // Decoded PCM of the largest datagram; sized once.
    std::unique_ptr<char[]> m_pcm;
};
