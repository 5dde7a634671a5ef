#pragma once
// The sound streams of one device user (rec, ply or uply), kept per rate and
// device. Qt's PulseAudio streams run the event loop inside their
// destructors, which must not happen in the middle of a switch or of a
// datagram; so a stream that is not needed is only stopped, and all of
// them go when their user goes. Three rates times the devices present is
// the most there can be.
#include <QByteArray>

#include <vector>

template <typename Stream> class TVoiceDeviceCache
{
public:
    TVoiceDeviceCache() = default;
    TVoiceDeviceCache(const TVoiceDeviceCache &) = delete;
    TVoiceDeviceCache &operator=(const TVoiceDeviceCache &) = delete;
    ~TVoiceDeviceCache() { Clear(); }

    Stream *Find(int rate, const QByteArray &deviceId) const
    {
        for (const Entry &entry : m_entries)
            if (entry.rate == rate && entry.deviceId == deviceId)
                return entry.stream;
        return nullptr;
    }
    // Takes ownership.
    void Add(int rate, const QByteArray &deviceId, Stream *stream) { m_entries.push_back({rate, deviceId, stream}); }
    qsizetype Size() const { return qsizetype(m_entries.size()); }

    void Clear()
    {
        // Taken out first: a destructor's event loop may look in here.
        std::vector<Entry> entries;
        entries.swap(m_entries);
        for (const Entry &entry : entries) {
            entry.stream->stop();
            delete entry.stream;
        }
    }

private:
    struct Entry {
        int rate;
        QByteArray deviceId;
        Stream *stream;
    };
    std::vector<Entry> m_entries;
};
