/*
 * Runs a private PulseAudio daemon in a temporary folder, with virtual devices that let a test
 * play and record without sound hardware. Start creates the folder, launches the daemon, polls it
 * with pactl until it answers, sets the default devices and points this process at it through
 * PULSE_SERVER. The socket address and the children's environment derive from that folder, so
 * Start has to succeed before KeepProbeAwake is called. Stop ends the recorder and the daemon, and
 * the destructor calls it too.
 */
#include "PrivatePulse.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

// Must be called before the process is started, as the modifier runs in the new child. Linux ties
// the death signal to the thread that started the child, so that thread has to live as long as the
// child is needed.
void EndWithThisProcess(QProcess &process)
{
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent] {
        // Between fork and exec: only async-signal-safe calls.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal would ever come. The child then
        // has a different parent id and leaves by itself.
        if (getppid() != parent)
            _exit(1);
    });
}

TPrivatePulse::TPrivatePulse() = default;

TPrivatePulse::~TPrivatePulse() { Stop(); }

QString TPrivatePulse::Server() const { return QStringLiteral("unix:") + m_dir->path() + QStringLiteral("/native"); }

QProcessEnvironment TPrivatePulse::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Home, runtime and configuration paths all lead into the temporary folder, so the children do
    // not pick up the user's own PulseAudio settings.
    env.insert(QStringLiteral("HOME"), m_dir->path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir->path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("PULSE_SERVER"), Server());
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

bool TPrivatePulse::RunPactl(const QStringList &arguments, QString *error) const
{
    QProcess pactl;
    pactl.setProcessEnvironment(Environment());
    pactl.start(QStringLiteral("pactl"), arguments);
    // Covers a pactl that cannot start, hangs, crashes or reports failure. The exit code means
    // something only after a normal exit, so that is tested first.
    if (!pactl.waitForFinished(5000) || pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("pactl %1: %2")
                         .arg(arguments.join(u' '), QString::fromLocal8Bit(pactl.readAllStandardError()));
        // Needed for the timeout case; on a process that has already ended it does nothing.
        pactl.kill();
        pactl.waitForFinished(1000);
        return false;
    }
    return true;
}

bool TPrivatePulse::Start(QString *error)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
        *error = QStringLiteral("pulseaudio and pactl are needed (tools/install-deps.sh installs them)");
        return false;
    }
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/varnesk-pulse.XXXXXX"));
    if (!m_dir->isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    // The socket accepts clients without authentication (auth-anonymous=1), so the folder's
    // owner-only permissions are what keeps other users out.
    QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir(m_dir->path()).mkpath(QStringLiteral("config"));
    const QString socket = m_dir->path() + QStringLiteral("/native");
    m_daemon.setProcessEnvironment(Environment());
    EndWithThisProcess(m_daemon);
    // The daemon logs to stderr; merging the channels brings that into daemon.log, which is quoted
    // when the daemon does not answer.
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    m_daemon.setStandardOutputFile(m_dir->path() + QStringLiteral("/daemon.log"));
    // With -n only the modules listed here load, in this order: the null sink "probe" must exist
    // before the others name it as master. Its left channel carries "mouth" and its right
    // "speaker". "mic" records the left channel of the monitor, so it hears what is played into
    // "mouth" but not what goes to "speaker".
    m_daemon.start(
        QStringLiteral("pulseaudio"),
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--use-pid-file=no"),
         QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
         QStringLiteral("--disallow-module-loading"), QStringLiteral("--log-target=stderr"), QStringLiteral("-L"),
         QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket, QStringLiteral("-L"),
         QStringLiteral("module-null-sink sink_name=probe channels=2 rate=48000"), QStringLiteral("-L"),
         QStringLiteral("module-remap-sink sink_name=mouth master=probe channels=1 "
                        "master_channel_map=front-left channel_map=mono"),
         QStringLiteral("-L"),
         QStringLiteral("module-remap-sink sink_name=speaker master=probe channels=1 "
                        "master_channel_map=front-right channel_map=mono"),
         QStringLiteral("-L"),
         QStringLiteral("module-remap-source source_name=mic master=probe.monitor channels=1 "
                        "master_channel_map=front-left channel_map=mono")});
    if (!m_daemon.waitForStarted(5000)) {
        *error = QStringLiteral("pulseaudio does not start");
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    QString last;
    // A started process may not have opened its socket yet, so pactl is retried. Each failure
    // overwrites last, and only the final message is reported.
    while (!RunPactl({QStringLiteral("info")}, &last)) {
        // Gives up at once if the daemon has died. The clock is read only between tries, and one
        // try can take 5 seconds, so the wait can run past 10.
        if (m_daemon.state() != QProcess::Running || clock.elapsed() > 10000) {
            QFile log(m_dir->path() + QStringLiteral("/daemon.log"));
            log.open(QIODevice::ReadOnly);
            *error = QStringLiteral("pulseaudio does not answer: ") + last + QString::fromLocal8Bit(log.readAll());
            Stop();
            return false;
        }
        QThread::msleep(50);
    }
    // Programs that name no device now play to "speaker" and record from "mic".
    if (!RunPactl({QStringLiteral("set-default-sink"), QStringLiteral("speaker")}, error)
        || !RunPactl({QStringLiteral("set-default-source"), QStringLiteral("mic")}, error)) {
        Stop();
        return false;
    }
    // Set last, once everything works. It affects PulseAudio connections this process opens
    // afterwards, so call Start before creating them.
    qputenv("PULSE_SERVER", Server().toLocal8Bit());
    return true;
}

bool TPrivatePulse::KeepProbeAwake(QString *error)
{
    // A small recording (8 kHz mono) into a file of the runtime folder; once
    // it grows, the sink runs its short cycle.
    const QString file = m_dir->path() + QStringLiteral("/keeper.raw");
    m_keeper.setProcessEnvironment(Environment());
    EndWithThisProcess(m_keeper);
    // Writing to a file means nobody has to drain a pipe, and the file's size shows whether sound
    // data flows.
    m_keeper.setStandardOutputFile(file);
    m_keeper.start(QStringLiteral("parec"),
                   {QStringLiteral("--device=probe.monitor"), QStringLiteral("--latency-msec=10"),
                    QStringLiteral("--rate=8000"), QStringLiteral("--channels=1"), QStringLiteral("--raw")});
    if (!m_keeper.waitForStarted(5000)) {
        *error = QStringLiteral("parec does not start");
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // A new QFileInfo each round reads the size afresh; a file that does not exist yet counts as
    // 0.
    while (QFileInfo(file).size() == 0) {
        if (m_keeper.state() != QProcess::Running || clock.elapsed() > 10000) {
            *error = QStringLiteral("the probe sink delivers nothing");
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

// The recorder is a client of the daemon, so it ends first. Each process gets 3 seconds to end on
// request before it is killed. Processes that are not running are skipped, so repeated calls do no
// harm.
void TPrivatePulse::Stop()
{
    if (m_keeper.state() != QProcess::NotRunning) {
        m_keeper.terminate();
        if (!m_keeper.waitForFinished(3000)) {
            m_keeper.kill();
            m_keeper.waitForFinished(3000);
        }
    }
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(3000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(3000);
        }
    }
}
