#include "room/window/voice/codec/VoiceReceiver.h"

#include "room/window/voice/codec/ALaw.h"
#include "room/window/voice/codec/VoiceCodecLog.h"

TVoiceReceiver::TVoiceReceiver(IVoicePlayer &ply, IVoicePlayer &uply)
    : m_ply(ply), m_uply(uply), m_pcm(new char[size_t(2 * VoiceMaxDatagram)])
{ }

TVoiceReceiver::~TVoiceReceiver() = default;

VoiceChannel TVoiceReceiver::Receive(QByteArrayView datagram, quint8 soundOn, quint8 talkerIgnored,
                                     quint8 talkerIgnoredMulti)
{
    const TVoiceDatagramView view = ParseVoiceDatagram(datagram.first(qMin(datagram.size(), VoiceMaxDatagram)));
    if (view.channel == VoiceChannel::None) {
        qCDebug(lcVoiceCodec) << "datagram without a voice tag dropped," << datagram.size() << "bytes";
        return VoiceChannel::None;
    }
    if (!VoiceReceiveOpen(soundOn, view.channel, talkerIgnored, talkerIgnoredMulti)) {
        qCDebug(lcVoiceCodec) << "voice dropped while off or the talker is ignored," << datagram.size() << "bytes";
        return VoiceChannel::None;
    }
    IVoicePlayer &player = view.channel == VoiceChannel::Main ? m_ply : m_uply;
    if (!player.IsActive())
        player.SetActive(true);
    if (view.payloadSize > 0) {
        const qsizetype bytes = ALawDecodeBuffer(view.payload, view.payloadSize, m_pcm.get());
        player.Write(m_pcm.get(), bytes);
    }
    return view.channel;
}
