// Smiley files written from the program's resources into a fresh data
// folder: complete sets only, never twice, stoppable at any point.
#include "room/window/smileys/RoomSmileys.h"
#include "room/window/smileys/SmileyExtraction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// One row per set: the folder word, the file extension and how many files there are. The files are
// numbered from 1 without gaps, so S3 is 1.gif to 32.gif.
struct Set {
    const char *word;
    const char *ext;
    int count;
};
const Set Sets[3] = {{"S1", ".png", 193}, {"S2", ".gif", 156}, {"S3", ".gif", 32}};

// The set's folder holds exactly the resources, byte for byte.
bool SetComplete(const QString &data, const Set &set)
{
    const QDir dir(data + QStringLiteral("/Smileys/") + QLatin1String(set.word));
    // The count has to be checked apart from the loop below, which looks only at the expected
    // names and would miss an extra file.
    if (!dir.exists() || int(dir.entryList(QDir::Files).size()) != set.count)
        return false;
    for (int n = 1; n <= set.count; ++n) {
        const QString name = QString::number(n) + QLatin1String(set.ext);
        QFile a(QStringLiteral(":/Smileys/") + QLatin1String(set.word) + QLatin1Char('/') + name);
        QFile b(dir.filePath(name));
        // A missing file fails at open, and a short or altered one at the comparison, so either
        // makes the set incomplete.
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
            return false;
    }
    return true;
}

// A folder that does not exist lists no files and gives 0, so tests can poll a .tmp folder before
// a thread has made it.
int FileCount(const QString &folder) { return int(QDir(folder).entryList(QDir::Files).size()); }
} // namespace

class tst_SmileyExtraction : public QObject
{
    Q_OBJECT
private slots:
    void firstStartWritesEverySet();
    void pauseBetweenFiles();
    void secondStartWritesNothing();
    void onlyMissingSetsWritten();
    void stopInTheMiddleThenStart();
    void leftoverTmpFolderWrittenAgain();
    void setHeldByAnotherWriter();
    void formDestroyDuringFirstStart();
};

void tst_SmileyExtraction::firstStartWritesEverySet()
{
    QTemporaryDir data;
    SmileyExtraction extraction;
    extraction.start(data.path(), 0);
    QCOMPARE(extraction.threads().size(), 3);
    // SmileyUnpackThread() is expected to be the S3 thread, while the list itself begins with S1.
    QCOMPARE(extraction.SmileyUnpackThread()->FTargetSave, QStringLiteral("S3"));
    QCOMPARE(extraction.threads().first()->FPathTosave, data.path() + QStringLiteral("/Smileys/S1/"));
    QVERIFY(extraction.waitForAll(30000));
    for (const Set &set : Sets) {
        QVERIFY2(SetComplete(data.path(), set), set.word);
        // Neither the working folder nor the lock file may remain beside a finished set.
        QVERIFY(!QFileInfo::exists(data.path() + QStringLiteral("/Smileys/") + QLatin1String(set.word) + ".tmp"));
        QVERIFY(!QFileInfo::exists(data.path() + QStringLiteral("/Smileys/") + QLatin1String(set.word) + ".lock"));
    }
    for (TSmileyshandle *thread : extraction.threads())
        QVERIFY(thread->completed());
}

void tst_SmileyExtraction::pauseBetweenFiles()
{
    // The room window starts the threads with a 20 ms pause per file: S3's
    // 32 files take at least 640 ms.
    QTemporaryDir data;
    // The empty S1 and S2 folders count as sets already present, which leaves S3 as the only
    // thread, so the clock measures its 32 files alone.
    QDir().mkpath(data.path() + "/Smileys/S1");
    QDir().mkpath(data.path() + "/Smileys/S2");
    QWidget room;
    auto *smileys = new RoomSmileys(&room, data.path());
    QElapsedTimer clock;
    clock.start();
    smileys->startExtraction();
    QCOMPARE(smileys->extraction()->threads().size(), 1);
    QVERIFY(smileys->extraction()->waitForAll(30000));
    // Only a lower bound is checked, so a slow machine cannot fail it.
    QVERIFY(clock.elapsed() >= 32 * 20);
    QVERIFY(SetComplete(data.path(), Sets[2]));
}

void tst_SmileyExtraction::secondStartWritesNothing()
{
    QTemporaryDir data;
    {
        SmileyExtraction first;
        first.start(data.path(), 0);
        QVERIFY(first.waitForAll(30000));
    }
    // One file is taken out of two finished sets. A set is judged by its folder being there, not
    // by its contents, so the second start must leave the gaps: 193 - 1 = 192 and 32 - 1 = 31.
    QVERIFY(QFile::remove(data.path() + "/Smileys/S1/7.png"));
    QVERIFY(QFile::remove(data.path() + "/Smileys/S3/32.gif"));
    SmileyExtraction second;
    second.start(data.path(), 0);
    QVERIFY(second.threads().isEmpty());
    QVERIFY(!second.SmileyUnpackThread());
    QCOMPARE(FileCount(data.path() + "/Smileys/S1"), 192);
    QCOMPARE(FileCount(data.path() + "/Smileys/S3"), 31);
}

void tst_SmileyExtraction::onlyMissingSetsWritten()
{
    QTemporaryDir data;
    QDir().mkpath(data.path() + "/Smileys/S1");
    QDir().mkpath(data.path() + "/Smileys/S3");
    SmileyExtraction extraction;
    extraction.start(data.path(), 0);
    QCOMPARE(extraction.threads().size(), 1);
    QCOMPARE(extraction.threads().first()->FTargetSave, QStringLiteral("S2"));
    QVERIFY(extraction.waitForAll(30000));
    QVERIFY(SetComplete(data.path(), Sets[1]));
    // Still empty: an existing folder is not filled up.
    QCOMPARE(FileCount(data.path() + "/Smileys/S1"), 0);
    QCOMPARE(FileCount(data.path() + "/Smileys/S3"), 0);
}

void tst_SmileyExtraction::stopInTheMiddleThenStart()
{
    QTemporaryDir data;
    {
        SmileyExtraction extraction;
        extraction.start(data.path(), 20);
        // Five files at 20 ms each take about 100 ms. S3, the shortest set, needs at least 640 ms,
        // so the stop comes while all three sets are still unfinished.
        QTRY_VERIFY_WITH_TIMEOUT(FileCount(data.path() + "/Smileys/S1.tmp") >= 5, 10000);
        extraction.stopAndWait();
        QVERIFY(extraction.threads().isEmpty());
    }
    // Nothing looks complete.
    for (const Set &set : Sets)
        QVERIFY(!QFileInfo::exists(data.path() + "/Smileys/" + QLatin1String(set.word)));
    // Counted after the threads have stopped and before the next start, so the number can no
    // longer change.
    const int partial = FileCount(data.path() + "/Smileys/S1.tmp");
    QVERIFY(partial >= 5 && partial < 193);

    SmileyExtraction again;
    again.start(data.path(), 0);
    // The partial .tmp folders do not count as sets, so all three threads are started again.
    QCOMPARE(again.threads().size(), 3);
    QVERIFY(again.waitForAll(30000));
    for (const Set &set : Sets)
        QVERIFY2(SetComplete(data.path(), set), set.word);
    QVERIFY(!QFileInfo::exists(data.path() + "/Smileys/S1.tmp"));
}

void tst_SmileyExtraction::leftoverTmpFolderWrittenAgain()
{
    QTemporaryDir data;
    // The leftover folder holds two kinds of wrong content. junk.gif is no name of the set and
    // would raise the file count to 33; 1.gif has a valid name but wrong bytes, which only the
    // comparison in SetComplete finds.
    QDir().mkpath(data.path() + "/Smileys/S3.tmp");
    QFile junk(data.path() + "/Smileys/S3.tmp/junk.gif");
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    QFile wrong(data.path() + "/Smileys/S3.tmp/1.gif");
    QVERIFY(wrong.open(QIODevice::WriteOnly));
    wrong.write("truncated");
    wrong.close();
    SmileyExtraction extraction;
    extraction.start(data.path(), 0);
    QVERIFY(extraction.waitForAll(30000));
    QVERIFY(SetComplete(data.path(), Sets[2]));
}

void tst_SmileyExtraction::setHeldByAnotherWriter()
{
    // Another room client writing S1 at the same time: this one leaves it.
    QTemporaryDir data;
    QDir().mkpath(data.path() + "/Smileys");
    // The test holds the lock file the S1 thread needs, playing the part of the other writer.
    QLockFile other(data.path() + "/Smileys/S1.lock");
    QVERIFY(other.tryLock(0));
    SmileyExtraction extraction;
    extraction.start(data.path(), 0);
    // A thread that gives up its set still counts as finished here; completed() is what tells the
    // two outcomes apart.
    QVERIFY(extraction.waitForAll(30000));
    QVERIFY(!QFileInfo::exists(data.path() + "/Smileys/S1"));
    QVERIFY(!extraction.threads().first()->completed());
    QVERIFY(SetComplete(data.path(), Sets[1]));
    QVERIFY(SetComplete(data.path(), Sets[2]));
    // The lock must be released before the next start, which then finds S2 and S3 in place and
    // needs one thread only.
    other.unlock();
    // The next start writes it.
    SmileyExtraction next;
    next.start(data.path(), 0);
    QCOMPARE(next.threads().size(), 1);
    QVERIFY(next.waitForAll(30000));
    QVERIFY(SetComplete(data.path(), Sets[0]));
}

void tst_SmileyExtraction::formDestroyDuringFirstStart()
{
    QTemporaryDir data;
    auto *room = new QWidget;
    auto *smileys = new RoomSmileys(room, data.path());
    smileys->startExtraction(); // 20 ms a file: about 4 s for S1
    // Waits until files are really being written, so that the stop below interrupts running
    // threads rather than ones that have not begun.
    QTRY_VERIFY(FileCount(data.path() + "/Smileys/S2.tmp") >= 2);
    QElapsedTimer clock;
    clock.start();
    smileys->stopExtraction(); // what the room window's destruction runs
    const qint64 took = clock.elapsed();
    // Running S1 to its end would take seconds, so a stop within 200 ms shows that the threads
    // break off between files.
    QVERIFY2(took < 200, qPrintable(QString::number(took)));
    QVERIFY(smileys->extraction()->threads().isEmpty());
    delete room;
    for (const Set &set : Sets)
        QVERIFY(!QFileInfo::exists(data.path() + "/Smileys/" + QLatin1String(set.word)));
}

// Two of the tests create widgets, which need the application object that this macro sets up.
QTEST_MAIN(tst_SmileyExtraction)
#include "tst_smileyextraction.moc"
