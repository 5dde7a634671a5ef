#pragma once
// One voice datagram: a six-character channel tag, then the A-law bytes of
// one 20 ms block. No length, sequence, time, sender or rate travels with it.
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

enum class VoiceChannel : quint8 {
    None,   // not a voice datagram, or dropped
    Main,   // "Audio1": the main microphone, played on ply
    Duplex, // "Audio2": the second (duplex) microphone, played on uply
};

inline constexpr qsizetype VoiceTagSize = 6;
inline constexpr char VoiceTagMain[] = "Audio1";
inline constexpr char VoiceTagDuplex[] = "Audio2";
// The largest UDP payload over IPv4; the receive buffer holds one.
inline constexpr qsizetype VoiceMaxDatagram = 65507;

// The own microphone's channel: "Audio2" exactly while DuplexMic is "YES".
VoiceChannel OutgoingVoiceChannel(bool duplexMic);
VoiceChannel OutgoingVoiceChannel(const QString &duplexMic);

// Size of the datagram for a block of pcmBytes (an odd last byte ignored).
constexpr qsizetype VoiceDatagramSize(qsizetype pcmBytes) { return VoiceTagSize + pcmBytes / 2; }

// Writes tag + A-law of the block into out, which holds at least
// VoiceDatagramSize(pcmBytes) bytes; returns that size. Allocates nothing.
// channel must be Main or Duplex.
qsizetype BuildVoiceDatagram(VoiceChannel channel, const char *pcm, qsizetype pcmBytes, char *out);

// A received datagram read in place.
struct TVoiceDatagramView {
    VoiceChannel channel = VoiceChannel::None;
    const char *payload = nullptr; // the A-law bytes after the tag
    qsizetype payloadSize = 0;
};

// The tag is compared exactly (letter case too); a datagram shorter than
// the tag, or with another tag, gives channel None.
TVoiceDatagramView ParseVoiceDatagram(QByteArrayView datagram);

// Captured blocks go out only while the TCP session is up, the UDP channel
// is active and the block is not empty.
bool VoiceSendOpen(quint8 tcpConnected, bool udpActive, const char *data, qsizetype bytes);
// Received voice is played only while SoundOn is not 0 and the talker of its
// channel is not ignored: TalkerIgnored 1 drops "Audio1", TalkerIgnoredMulti
// 1 drops "Audio2".
bool VoiceReceiveOpen(quint8 soundOn, VoiceChannel channel, quint8 talkerIgnored, quint8 talkerIgnoredMulti);
