#pragma once
// What the voice thread reports about its devices and socket, for the UI
// thread and for tests: written by the voice thread (udpActive and
// udpGeneration also by TVoice on the UI thread), read anywhere.
#include <QtGlobal>

#include <atomic>

struct TVoiceStatus {
    std::atomic<bool> udpActive{false};
    std::atomic<quint64> udpGeneration{0}; // counts the UI thread's activations
    std::atomic<quint16> udpLocalPort{0};
    std::atomic<bool> recActive{false};
    std::atomic<bool> plyActive{false};
    std::atomic<bool> uplyActive{false};
    std::atomic<int> recRate{16000};
    std::atomic<int> plyRate{16000};
    std::atomic<int> uplyRate{16000};
    // Peak of the last captured block, 0 to 100.
    std::atomic<int> recLevel{0};

    std::atomic<qint64> blocksCaptured{0};
    std::atomic<qint64> datagramsSent{0};      // voice datagrams
    std::atomic<qint64> otherDatagramsSent{0}; // the session's (login, keep-alive)
    std::atomic<qint64> datagramsFromPeer{0};
    std::atomic<qint64> datagramsFromOthers{0}; // dropped unread
    std::atomic<qint64> datagramsPlayedMain{0};
    std::atomic<qint64> datagramsPlayedDuplex{0};
    std::atomic<qint64> datagramsDropped{0};   // gated or not voice
    std::atomic<qint64> playedBytesDropped{0}; // old audio pushed out of a full playback buffer
};
