#pragma once
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class TVideoScreen;

// The camera viewer's player. A worker thread opens the stream (rtmp over
// tcp only, FLV only), decodes its video and keeps the newest picture; the
// screen shows it as soon as it is decoded: live, never paced to the
// stream's clock. Every wait of the worker ends at ReadTimeout without data
// or at Stop. Lives on the UI thread; its events come there.
class TFFPlayer : public QObject {
    Q_OBJECT
public:
    explicit TFFPlayer(QObject* parent = nullptr);
    ~TFFPlayer() override;   // stops and joins the worker

    // The media libraries are linked in: always loaded.
    bool AVLibLoaded() const { return true; }
    bool LoadAVLib(const QString& folder);

    int ReadTimeout = 6000;     // ms without data before an open or a play ends
    bool DisableAudio = true;   // video only; audio packets are dropped either way
    double AspectRatio = 1.2;   // width / height the screen fits the picture to

    // Starts opening url; the picture goes to screen (a QObject that is a
    // TVideoScreen), OnFileOpen comes with the first picture, OnOpenFailed
    // when no picture came. A previous stream is stopped first. False when
    // the worker cannot start (nothing is reported then).
    bool TryOpen(const QString& url, QObject* screen, bool paused = false);
    // Ends the stream. Returns at once: the worker ends in the background
    // and reports nothing more; it is joined by the next open or the
    // destructor. wait = true joins it here.
    void Stop(bool wait = false);

    // The last picture shown (kept after the stream ends).
    QImage CurrentFrame() const { return m_shown; }
    bool Playing() const { return m_playing; }
    QString Url() const { return m_url; }
    int FramesShown() const { return m_framesShown; }

signals:
    void OnFileOpen();
    void OnOpenFailed();

private:
    struct TWork;
    void Run(std::shared_ptr<TWork> work);
    void Deliver(quint64 generation);
    void Failed(quint64 generation);
    void Ended(quint64 generation);
    void JoinWorker();

    quint64 m_generation = 0;
    std::thread m_worker;
    std::shared_ptr<TWork> m_work;   // the stream the worker runs, shared with it
    QPointer<QObject> m_screen;
    QImage m_shown;
    QString m_url;
    bool m_playing = false;
    bool m_opened = false;
    int m_framesShown = 0;
};
