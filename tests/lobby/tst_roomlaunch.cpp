// The room launch: the room client starts as a direct child of the lobby,
// with the launch argument as its only argument, one per launch, and is
// reaped when it ends.
#include "RoomStandIn.h"

#include "lobby/core/RoomLaunch.h"
#include "lobby/core/RoomRecord.h"
#include "room/core/LaunchArgument.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class tst_RoomLaunch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void eachLaunchStartsOneChild();
    void argumentReachesTheChildUnchanged_data();
    void argumentReachesTheChildUnchanged();
    void missingProgramFailsQuietly();
    void roomClientsOutliveTheLauncher();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_record;
};

void tst_RoomLaunch::init()
{
    // Replacing the pointer deletes the previous folder together with its record, so each test
    // counts its starts from zero.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(InstallRoomStandIn(m_dir->path()));
    m_record = m_dir->filePath("starts.txt");
    qputenv("VARNESK_ROOM_RECORD", m_record.toLocal8Bit());
    // The environment belongs to the whole process, so a value left by another test or by the
    // calling shell would hold up the children of this one.
    qunsetenv("VARNESK_ROOM_WAIT_FOR");
}

void tst_RoomLaunch::eachLaunchStartsOneChild()
{
    TROOMDATACLASS room;
    room.FACCOUNT = QStringLiteral("acc1");
    room.FROOMNAME = QStringLiteral("غرفة");
    room.FCHATSERVER = QStringLiteral("127.0.0.1");
    room.FCHATPORT = QStringLiteral("9330");
    room.FDETAILS = QStringLiteral("none");
    const QString argument = BuildRoomLaunchArgument(room);

    TRoomLauncher launcher(m_dir->path());
    QSignalSpy started(&launcher, &TRoomLauncher::RoomStarted);
    QSignalSpy ended(&launcher, &TRoomLauncher::RoomEnded);
    QVERIFY(launcher.Launch(argument));
    QVERIFY(launcher.Launch(argument));
    // Both starts are signalled before Launch() returns, so they are compared without a wait; the
    // ends arrive through the event loop.
    QCOMPARE(started.size(), 2);
    QTRY_COMPARE(ended.size(), 2);
    QTRY_COMPARE(launcher.RunningCount(), 0);

    const QList<RoomStart> starts = ReadRoomStarts(m_record);
    QCOMPARE(starts.size(), 2);
    QVERIFY(starts[0].pid != starts[1].pid);
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    for (const RoomStart &start : starts) {
        // A direct child of the launching process: what the launch guard checks.
        QCOMPARE(start.ppid, QCoreApplication::applicationPid());
        QCOMPARE(start.parent, self);
        // The count includes the program name, so 2 means exactly one argument.
        QCOMPARE(start.argc, 2);
        QCOMPARE(start.arguments, QStringList{argument});
        const auto read = ParseLaunchArgument(start.arguments[0]);
        QVERIFY(read.has_value());
        QCOMPARE(read->RoomName, QStringLiteral("غرفة"));
        // Reaped: no zombie is left.
        QVERIFY(!ProcessAlive(start.pid));
        QVERIFY(!QFile::exists(QStringLiteral("/proc/%1").arg(start.pid)));
    }
    // The first value of RoomStarted is the process id. The two children race to write the record,
    // so its order may differ from the launch order and membership is checked instead.
    const QList<qint64> startedPids{started[0][0].toLongLong(), started[1][0].toLongLong()};
    QVERIFY(startedPids.contains(starts[0].pid));
    QVERIFY(startedPids.contains(starts[1].pid));
}

void tst_RoomLaunch::argumentReachesTheChildUnchanged_data()
{
    QTest::addColumn<QString>("argument");
    QTest::newRow("Base64 with + / =") << "YWI+Pz8/Pw==";
    // No shell in between: these would mean something to one.
    QTest::newRow("shell words") << "a b; touch pwned $(id) `id` | cat > x";
    QTest::newRow("quotes") << "\"'\"";
}

void tst_RoomLaunch::argumentReachesTheChildUnchanged()
{
    QFETCH(QString, argument);
    TRoomLauncher launcher(m_dir->path());
    QVERIFY(launcher.Launch(argument));
    QTRY_COMPARE(launcher.RunningCount(), 0);
    const QList<RoomStart> starts = ReadRoomStarts(m_record);
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts[0].argc, 2);
    QCOMPARE(starts[0].arguments, QStringList{argument});
    // A shell working in this folder would have made both files from the "shell words" row,
    // through "touch pwned" and "> x".
    QVERIFY(!QFile::exists(m_dir->filePath("pwned")));
    QVERIFY(!QFile::exists(m_dir->filePath("x")));
}

void tst_RoomLaunch::missingProgramFailsQuietly()
{
    QTemporaryDir empty;
    TRoomLauncher launcher(empty.path());
    QVERIFY(!launcher.Launch(QStringLiteral("YQ==")));
    QCOMPARE(launcher.RunningCount(), 0);
    // Gives the event loop a moment, so a failure handled late would also show in the count.
    QTest::qWait(20);
    QCOMPARE(launcher.RunningCount(), 0);
}

void tst_RoomLaunch::roomClientsOutliveTheLauncher()
{
    const QString release = m_dir->filePath("release");
    qputenv("VARNESK_ROOM_WAIT_FOR", release.toLocal8Bit());
    qint64 pid = 0;
    {
        TRoomLauncher launcher(m_dir->path());
        QSignalSpy started(&launcher, &TRoomLauncher::RoomStarted);
        QVERIFY(launcher.Launch(QStringLiteral("YQ==")));
        pid = started[0][0].toLongLong();
        // The record proves that the child runs its own code before the launcher is destroyed at
        // the closing brace.
        QTRY_COMPARE(ReadRoomStarts(m_record).size(), 1);
        QCOMPARE(launcher.RunningCount(), 1);
    }
    // The lobby's end does not end its room clients.
    QTest::qWait(100);
    QVERIFY(ProcessAlive(pid));
    // Creating the file is the signal the waiting child looks for; it needs no content.
    QFile(release).open(QIODevice::WriteOnly);
    QTRY_VERIFY_WITH_TIMEOUT(!ProcessAlive(pid), 10000);
}

QTEST_GUILESS_MAIN(tst_RoomLaunch)
#include "tst_roomlaunch.moc"
