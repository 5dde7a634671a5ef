#include "room/window/voice/codec/VoiceDatagram.h"

#include "room/window/voice/codec/ALaw.h"

#include <cstring>

VoiceChannel OutgoingVoiceChannel(bool duplexMic) { return duplexMic ? VoiceChannel::Duplex : VoiceChannel::Main; }

VoiceChannel OutgoingVoiceChannel(const QString &duplexMic)
{
    return OutgoingVoiceChannel(duplexMic == QLatin1StringView("YES"));
}

qsizetype BuildVoiceDatagram(VoiceChannel channel, const char *pcm, qsizetype pcmBytes, char *out)
{
    std::memcpy(out, channel == VoiceChannel::Duplex ? VoiceTagDuplex : VoiceTagMain, VoiceTagSize);
    // A 640-byte block (20 ms at 16000) gives 6 + 320 = 326 bytes.
    return VoiceTagSize + ALawEncodeBuffer(pcm, pcmBytes, out + VoiceTagSize);
}

TVoiceDatagramView ParseVoiceDatagram(QByteArrayView datagram)
{
    TVoiceDatagramView view;
    if (datagram.size() < VoiceTagSize)
        return view;
    const QByteArrayView tag = datagram.first(VoiceTagSize);
    if (tag == QByteArrayView(VoiceTagMain, VoiceTagSize))
        view.channel = VoiceChannel::Main;
    else if (tag == QByteArrayView(VoiceTagDuplex, VoiceTagSize))
        view.channel = VoiceChannel::Duplex;
    else
        return view;
    // A datagram of exactly six bytes gets here too: its channel is set and payloadSize is 0.
    view.payload = datagram.data() + VoiceTagSize;
    view.payloadSize = datagram.size() - VoiceTagSize;
    return view;
}

bool VoiceSendOpen(quint8 tcpConnected, bool udpActive, const char *data, qsizetype bytes)
{
    return tcpConnected == 1 && udpActive && data != nullptr && bytes > 0;
}

bool VoiceReceiveOpen(quint8 soundOn, VoiceChannel channel, quint8 talkerIgnored, quint8 talkerIgnoredMulti)
{
    if (soundOn == 0)
        return false;
    switch (channel) {
    case VoiceChannel::Main: return talkerIgnored != 1;
    case VoiceChannel::Duplex: return talkerIgnoredMulti != 1;
    case VoiceChannel::None: break;
    }
    return false;
}
