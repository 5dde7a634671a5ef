#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

class NginxRtmpServer;

// ffmpeg publishing a live test picture to an RTMP address, as a camera
// elsewhere in the room would: testsrc at the size and rate asked for, a red
// square in the top-left quarter, H.264 without B-frames, key frames every 6.
class FfmpegPublisher
{
public:
    struct Options {
        int width = 320;
        int height = 240;
        int fps = 12;
        bool audio = false; // an AAC sine beside the video
        int seconds = 60;
    };

    FfmpegPublisher() = default;
    ~FfmpegPublisher();

    bool start(const QString &url, const Options &options);
    // Waits until nginx has the stream; false (with ffmpeg's words) when not.
    bool waitPublished(const NginxRtmpServer &server, const QString &stream, int ms = 10000);
    void stop();
    QString output() const;

private:
    std::unique_ptr<QProcess> m_process;
};

// How often nginx has logged a publish of stream.
int NginxPublishes(const NginxRtmpServer &server, const QString &stream);
