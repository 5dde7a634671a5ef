// The launch guard, with real processes: the room client runs only when its
// parent is the lobby program in its own folder.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <unistd.h>

namespace {

const QString kProgramDir = QStringLiteral(VARNESK_PROGRAM_DIR "/");
// Starts the room client beside it for a demo room, as the lobby does on a click.
const QString kLobbyStandIn = QStringLiteral(VARNESK_LOBBY_STAND_IN);

QProcessEnvironment ChildEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

// Starts a program in a process group of its own, so the whole tree can be
// ended at once.
void StartInOwnGroup(QProcess &process, const QString &program, const QStringList &arguments = {})
{
    process.setProcessEnvironment(ChildEnvironment());
    process.setChildProcessModifier([] { setpgid(0, 0); });
    process.start(program, arguments);
}

void EndGroup(QProcess &process)
{
    if (process.state() != QProcess::NotRunning) {
        ::kill(-pid_t(process.processId()), SIGKILL);
        process.waitForFinished(5000);
    }
}

// The window tree of the display; empty when the display cannot be read.
QString WindowTree()
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!xwininfo.waitForFinished(5000) || xwininfo.exitCode() != 0)
        return {};
    return QString::fromUtf8(xwininfo.readAllStandardOutput());
}

bool WindowShown(const QString &title)
{
    return WindowTree().contains(QLatin1Char('"') + title + QLatin1Char('"'));
}

void CopyProgram(const QString &from, const QString &to)
{
    QVERIFY(QFile::copy(from, to));
    QVERIFY(QFile::setPermissions(to, QFile::permissions(from)));
}

} // namespace

class tst_LaunchGuard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startedByAnythingElseEndsSilently();
    void otherLobbiesAreRefused_data();
    void otherLobbiesAreRefused();
    void startedByTheLobbyShowsTheLoginWindow();
    void missingDeploymentIsAClearError();
};

void tst_LaunchGuard::initTestCase()
{
    QVERIFY(QFile::exists(kProgramDir + "room"));
    QVERIFY(QFile::exists(kProgramDir + "Varnesk"));
    QVERIFY(QFile::exists(kLobbyStandIn));
    QVERIFY(!qEnvironmentVariableIsEmpty("DISPLAY"));
    // "No window" below means something only when the display answers.
    QVERIFY(!WindowTree().isEmpty());
    QVERIFY(!WindowShown("Varnesk Login"));
}

void tst_LaunchGuard::startedByAnythingElseEndsSilently()
{
    QProcess room;
    StartInOwnGroup(room, kProgramDir + "room", {QStringLiteral("anything")});
    QVERIFY(room.waitForFinished(10000));
    QCOMPARE(room.exitStatus(), QProcess::NormalExit);
    QCOMPARE(room.exitCode(), 0);
    QCOMPARE(room.readAllStandardOutput(), QByteArray());
    QVERIFY(!WindowShown("Varnesk Login"));
}

void tst_LaunchGuard::otherLobbiesAreRefused_data()
{
    QTest::addColumn<QString>("lobbyName");
    QTest::addColumn<bool>("linkRealRoom");
    // A lobby elsewhere starting the real room client through a link.
    QTest::newRow("lobby in another folder") << "Varnesk" << true;
    // Both programs copied together, but the lobby under another name.
    QTest::newRow("lobby under another name") << "varnesk" << false;
}

void tst_LaunchGuard::otherLobbiesAreRefused()
{
    QFETCH(QString, lobbyName);
    QFETCH(bool, linkRealRoom);
    QTemporaryDir dir;
    CopyProgram(kLobbyStandIn, dir.filePath(lobbyName));
    if (linkRealRoom) {
        QVERIFY(QFile::link(kProgramDir + "room", dir.filePath("room")));
    } else {
        CopyProgram(kProgramDir + "room", dir.filePath("room"));
        QVERIFY(QFile::copy(kProgramDir + "deployment.ini", dir.filePath("deployment.ini")));
    }
    QProcess lobby;
    StartInOwnGroup(lobby, dir.filePath(lobbyName));
    QVERIFY(lobby.waitForFinished(10000));
    QCOMPARE(lobby.exitCode(), 0);
    QVERIFY(!WindowShown("Varnesk Login"));
}

void tst_LaunchGuard::startedByTheLobbyShowsTheLoginWindow()
{
    QTemporaryDir dir;
    CopyProgram(kLobbyStandIn, dir.filePath("Varnesk"));
    CopyProgram(kProgramDir + "room", dir.filePath("room"));
    QVERIFY(QFile::copy(kProgramDir + "deployment.ini", dir.filePath("deployment.ini")));
    QProcess lobby;
    StartInOwnGroup(lobby, dir.filePath("Varnesk"));
    QVERIFY(lobby.waitForStarted());
    const bool shown = QTest::qWaitFor([] { return WindowShown("Varnesk Login"); }, 20000);
    const QByteArray errors = lobby.readAllStandardError();
    EndGroup(lobby);
    QVERIFY2(shown, errors.constData());
}

void tst_LaunchGuard::missingDeploymentIsAClearError()
{
    // A proper lobby and room client, but no deployment.ini beside them: a
    // message, never a crash and never the login window.
    QTemporaryDir dir;
    CopyProgram(kProgramDir + "room", dir.filePath("room"));
    CopyProgram(kLobbyStandIn, dir.filePath("Varnesk"));
    QProcess lobby;
    StartInOwnGroup(lobby, dir.filePath("Varnesk"));
    const bool shown = QTest::qWaitFor([] { return WindowShown("Varnesk"); }, 20000);
    const bool login = WindowShown("Varnesk Login");
    const bool running = lobby.state() == QProcess::Running;
    EndGroup(lobby);
    QVERIFY(shown);
    QVERIFY(!login);
    QVERIFY(running);
}

QTEST_GUILESS_MAIN(tst_LaunchGuard)
#include "tst_launchguard.moc"
