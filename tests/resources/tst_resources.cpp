// Every picture and sound the programs name exists in their resources, with
// the format, size and animation the windows expect, and in the right counts.

#include <QAudioDevice>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTest>

#include "VarneskResources.h"
#include "wav_header.h"

namespace {

// What pictures() demands of each file in a row. Still fails on more than one image, Animated
// fails on fewer than two, and Either checks neither, for ranges where moving and still files are
// mixed.
enum Motion { Still, Animated, Either };

// Turns a numbered pattern into its list of paths, both ends included: "U%1.png" with 0 and 44
// gives 45 names, U0.png to U44.png. A negative first means the pattern is one complete path and
// comes back unchanged. If last is below first the list is empty, and a loop over it checks
// nothing.
QStringList Expand(const QString &pattern, int first, int last)
{
    if (first < 0)
        return {pattern};
    QStringList out;
    for (int n = first; n <= last; ++n)
        out << pattern.arg(n);
    return out;
}

// Lists the bare file names directly inside dir; subfolders are not entered. The suffix is
// compared with case, and a null suffix lets every file through, which counts() uses to find files
// of another type.
QStringList ListAll(const QString &dir, const QString &suffix)
{
    QStringList out;
    QDirIterator it(dir, QDir::Files);
    while (it.hasNext()) {
        const QString p = it.next();
        if (p.endsWith(suffix))
            out << QFileInfo(p).fileName();
    }
    // The iterator promises no order, so the sort is what lets counts() compare the result with a
    // sorted list of expected names.
    out.sort();
    return out;
}

// Counts the files 1.gif to count.gif that hold more than one image. A missing or unreadable file
// is simply not counted, so the result can only fall short, never pass for a file that is not
// there.
int AnimatedCount(const QString &dir, int count)
{
    int animated = 0;
    for (int n = 1; n <= count; ++n) {
        QImageReader r(QStringLiteral("%1/%2.gif").arg(dir).arg(n));
        if (r.supportsAnimation() && r.imageCount() > 1)
            ++animated;
    }
    return animated;
}

// Base names without the extension, in the exact case of the files, because resource paths are
// case-sensitive. This list drives both sound tests, and counts() compares its length with the
// number of .wav resources, so a new sound needs an entry here too.
const QStringList kSounds = {"ADD", "DOOR", "ERROR", "IM", "LEAVE", "bump", "mention", "ring", "talk"};

} // namespace

// Qt Test calls initTestCase() once before the tests, and runs a test once for each row that the
// method of the same name with "_data" adds.
class tst_Resources : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // explicit registration on top of the automatic one must be harmless
        InitRoomResources();
        InitLobbyResources();
    }

    // One row covers a whole inclusive number range of files that share format, size and motion.
    // The values go in the order of the columns, and their types must match what pictures()
    // fetches.
    void pictures_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("motion");
        // Passing -1 for both first and last marks a single file without a number. The enum is
        // stored as an int because the motion column is declared as int, and a fetch with another
        // type aborts the test.
        auto row = [](const char *tag, const char *pattern, int first, int last, const char *format, int w, int h,
                      Motion m = Still) {
            QTest::newRow(tag) << QString::fromLatin1(pattern) << first << last << QByteArray(format) << QSize(w, h)
                               << int(m);
        };
        // user icons and the files written into Uicons/
        row("U icons", ":/Uicons/U%1.png", 0, 44, "png", 28, 28);
        row("M icons", ":/Uicons/M%1.png", 0, 44, "png", 24, 24);
        row("GOLDICON", ":/Uicons/P.png", -1, -1, "png", 16, 16);
        row("PRIMEICON", ":/Uicons/PR.png", -1, -1, "png", 16, 16);
        row("PROTECTICON", ":/Uicons/R.png", -1, -1, "png", 16, 16);
        row("JOINIMG", ":/Uicons/IN.png", -1, -1, "png", 24, 24);
        row("LEFTIMG", ":/Uicons/OUT.png", -1, -1, "png", 24, 24);
        row("Alert", ":/Uicons/Alert.png", -1, -1, "png", 24, 24);
        row("BROADC", ":/Uicons/BB.png", -1, -1, "png", 24, 24);
        // smileys and their pickers
        row("S1", ":/Smileys/S1/%1.png", 1, 193, "png", 28, 28);
        // S2 is split by picture size: 35, 45, 69 and 7 files, together the 156 that counts()
        // expects. Motion is left open here because counts() asks only that two thirds move: 104
        // files are enough, since 104 * 3 equals 156 * 2.
        row("S2 page 1", ":/Smileys/S2/%1.gif", 1, 35, "gif", 28, 28, Either);
        row("S2 page 2", ":/Smileys/S2/%1.gif", 36, 80, "gif", 35, 35, Either);
        row("S2 pages 3-4", ":/Smileys/S2/%1.gif", 81, 149, "gif", 60, 60, Either);
        row("S2 page 5", ":/Smileys/S2/%1.gif", 150, 156, "gif", 75, 75, Either);
        row("S3", ":/Smileys/S3/%1.gif", 1, 32, "gif", 48, 48, Animated);
        row("SG tabs", ":/room/SG%1.png", 1, 4, "png", 28, 28);
        row("SG tabs dimmed", ":/room/SG%1dis.png", 1, 4, "png", 28, 28);
        row("S2 groups", ":/room/ah%1.png", 1, 5, "png", 40, 40);
        row("smiley buttons", ":/room/ChatBarMenu/%1.png", 20, 22, "png", 24, 24);
        // users list
        row("ALL tab NEW", ":/room/imgiconsList/45.png", -1, -1, "png", 28, 28);
        row("ALL tab old", ":/room/OLDIMGS/45.png", -1, -1, "png", 24, 24);
        // The file name serves as the row's tag, so a failure names the picture. The text behind
        // qPrintable() lives until the end of the call, and row() copies the pattern into a
        // QString before that.
        for (const char *n : {"ucam", "xcam", "xpvt", "xtext", "S0X", "S1", "S2", "S3", "S4", "S5"})
            row(n, qPrintable(QStringLiteral(":/room/%1.png").arg(QLatin1String(n))), -1, -1, "png", 22, 22);
        for (const char *n : {"MIC", "xmic", "HAND"})
            row(n, qPrintable(QStringLiteral(":/room/%1.png").arg(QLatin1String(n))), -1, -1, "png", 14, 22);
        for (const char *n : {"audL", "audM", "audH"})
            row(n, qPrintable(QStringLiteral(":/room/%1.png").arg(QLatin1String(n))), -1, -1, "png", 16, 16);
        for (const char *n : {"MLK", "MHM", "PRM"})
            row(n, qPrintable(QStringLiteral(":/room/%1.png").arg(QLatin1String(n))), -1, -1, "png", 32, 32);
        row("IGNOREIMG", ":/room/IGNOREIMG.png", -1, -1, "png", 28, 28);
        row("name backgrounds", ":/room/BG%1.png", 1, 35, "png", 330, 55);
        // window frames
        row("minBtn", ":/room/minBtn.png", -1, -1, "png", 24, 22);
        row("maxibtn", ":/room/maxibtn.png", -1, -1, "png", 24, 22);
        row("closeBtn", ":/room/closeBtn.png", -1, -1, "png", 24, 22);
        row("Pclosebtn", ":/room/Pclosebtn.png", -1, -1, "png", 22, 24);
        row("sounbtna", ":/room/sounbtna.png", -1, -1, "png", 22, 24);
        row("AlertList", ":/room/AlertList/%1.png", 0, 4, "png", 32, 32);
        row("LOGOERROR", ":/room/LOGOERROR.png", -1, -1, "png", 56, 56);
        row("checkboxLIST", ":/room/checkboxLIST/%1.png", 0, 1, "png", 16, 16);
        // profile windows, Room Manager, gate, camera viewer
        row("PrflImageList", ":/room/PrflImageList/%1.png", 0, 3, "png", 24, 24);
        row("CheckboxesImgs", ":/room/CheckboxesImgs/%1.png", 0, 1, "png", 20, 20);
        row("IMGCOUNTER", ":/room/IMGCOUNTER.png", -1, -1, "png", 441, 62);
        row("PngAdminImgs", ":/room/PngAdminImgs/%1.png", 0, 6, "png", 32, 32);
        row("RoomDesignImages", ":/room/RoomDesignImages/%1.png", 0, 5, "png", 24, 24);
        row("SmileyGroupList", ":/room/SmileyGroupList/%1.png", 0, 3, "png", 24, 24);
        row("PNGBANLIST", ":/room/PNGBANLIST/%1.png", 0, 2, "png", 24, 24);
        row("GatePNGList", ":/room/GatePNGList/%1.png", 0, 3, "png", 32, 32);
        // The number may stand anywhere in the name: this row gives x1btn.png, x2btn.png and
        // x3btn.png.
        row("camera sizes", ":/room/x%1btn.png", 1, 3, "png", 24, 24);
        // Each icon gets its own row instead of a range. Not every name has a partner ending in
        // "dis"; canmem and canadmin, for example, stand alone.
        for (const char *n :
             {"ulock", "uunlock", "canban", "canbandis", "canunban", "canunbandis", "cankick", "cankickdis", "canmic",
              "canmicdis", "canclear", "cancleardis", "canbroadcast", "canbroadcastdis", "canlog", "canlogdis",
              "canfilter", "canfilterdis", "canmanagemem", "canmanagememdis", "canmem", "canadmin", "cansuper",
              "canmaster", "canroomsettings", "canroomsettingsdis", "canadminReport", "canadminReportdis", "canmdis"})
            row(n, qPrintable(QStringLiteral(":/room/%1.png").arg(QLatin1String(n))), -1, -1, "png", 24, 24);
        // lobby
        for (const char *n : {"C0", "C1", "AC1", "AC2", "AC3"})
            row(n, qPrintable(QStringLiteral(":/lobby/%1.png").arg(QLatin1String(n))), -1, -1, "png", 32, 32);
        row("PNGIMGS", ":/lobby/PNGIMGS/%1.png", 0, 5, "png", 32, 32);
        row("minimizeM", ":/lobby/minimizeM.png", -1, -1, "png", 20, 20);
        row("maxiIm", ":/lobby/maxiIm.png", -1, -1, "png", 20, 20);
        row("CloseIM", ":/lobby/CloseIM.png", -1, -1, "png", 20, 20);
        row("MenuImage", ":/lobby/MenuImage.png", -1, -1, "png", 37, 35);
        row("loading", ":/lobby/Image3.gif", -1, -1, "gif", 48, 48, Animated);
    }

    // Checks every file of the row in turn. The first failing check leaves the method, so later
    // files of that range are not looked at in that run; the path in the messages tells which file
    // stopped it where a QVERIFY2 fails.
    void pictures()
    {
        QFETCH(QString, pattern);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        QFETCH(int, motion);
        for (const QString &path : Expand(pattern, first, last)) {
            QVERIFY2(QFile::exists(path), qPrintable(path));
            QImageReader r(path);
            // The format is taken from the bytes and not from the extension, so a GIF saved under
            // a .png name fails the comparison below.
            r.setDecideFormatFromContent(true);
            QCOMPARE(r.format(), format);
            // The size is known from the header alone; the read() that follows is what shows that
            // the picture data can be decoded too.
            QCOMPARE(r.size(), size);
            QVERIFY2(!r.read().isNull(), qPrintable(path + ": " + r.errorString()));
            if (motion == Animated) {
                // A fresh reader, because the first one has already consumed image data from its
                // device.
                QImageReader a(path);
                QVERIFY2(a.supportsAnimation() && a.imageCount() > 1, qPrintable(path + " does not move"));
            } else if (motion == Still) {
                // Only a count above 1 fails. A format handler that reports 0 images for a picture
                // without animation passes just like one that reports 1.
                QCOMPARE(QImageReader(path).imageCount() > 1, false);
            }
        }
    }

    // The other half of pictures(): that test shows the required files are there, this one notices
    // files too many.
    void counts()
    {
        const QStringList uicons = ListAll(QStringLiteral(":/Uicons"), QStringLiteral(".png"));
        // 45 U icons, 45 M icons and the seven single files below make 97 names. The whole lists
        // are compared, so a renamed file fails even when the number stays right.
        QStringList expected = Expand(QStringLiteral("U%1.png"), 0, 44) + Expand(QStringLiteral("M%1.png"), 0, 44);
        expected << "P.png" << "PR.png" << "R.png" << "IN.png" << "OUT.png" << "Alert.png" << "BB.png";
        expected.sort();
        // exactly what is written into the data folder's Uicons/, nothing else
        QCOMPARE(uicons, expected);
        QCOMPARE(ListAll(QStringLiteral(":/Smileys/S1"), QStringLiteral(".png")).size(), 193);
        QCOMPARE(ListAll(QStringLiteral(":/Smileys/S2"), QStringLiteral(".gif")).size(), 156);
        QCOMPARE(ListAll(QStringLiteral(":/Smileys/S3"), QStringLiteral(".gif")).size(), 32);
        // The same folders without a suffix filter. Equal numbers with and without it mean that no
        // file of another type lies among the smileys.
        QCOMPARE(ListAll(QStringLiteral(":/Smileys/S1"), QString()).size(), 193);
        QCOMPARE(ListAll(QStringLiteral(":/Smileys/S2"), QString()).size(), 156);
        QCOMPARE(ListAll(QStringLiteral(":/Smileys/S3"), QString()).size(), 32);
        // S2: most animate; S3: all
        QVERIFY(AnimatedCount(QStringLiteral(":/Smileys/S2"), 156) * 3 >= 156 * 2);
        QCOMPARE(AnimatedCount(QStringLiteral(":/Smileys/S3"), 32), 32);
        // Only the numbers are compared here. sounds() opens each listed name, so the two together
        // rule out both a missing and an unlisted .wav file.
        QCOMPARE(ListAll(QStringLiteral(":/sounds"), QStringLiteral(".wav")).size(), kSounds.size());
    }

    void sounds_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &n : kSounds)
            QTest::newRow(qPrintable(n)) << n;
    }

    void sounds()
    {
        QFETCH(QString, name);
        QFile f(QStringLiteral(":/sounds/%1.wav").arg(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const WavInfo w = ParseWavHeader(f.readAll());
        QVERIFY2(w.valid, qPrintable(w.error));
        // Format 1 is PCM. With 16 bits and one channel a frame is 2 bytes, so a second takes
        // 44100 bytes, and the duration limits below allow data between 2205 and 132300 bytes.
        QCOMPARE(w.format, 1);
        QCOMPARE(w.bitsPerSample, 16);
        QCOMPARE(w.channels, 1);
        QCOMPARE(w.sampleRate, 22050);
        QVERIFY(w.seconds() > 0.05 && w.seconds() < 3.0);

        // the copy beside the programs, which they play from
        const QString beside = QStringLiteral(VARNESK_PROGRAM_DIR "/sounds/%1.wav").arg(name);
        QFile copy(beside);
        QVERIFY2(copy.open(QIODevice::ReadOnly), qPrintable(beside));
        // The parser's readAll() left the position at the end. Without going back, the second
        // readAll() would give nothing and an identical copy would fail.
        f.seek(0);
        QCOMPARE(copy.readAll(), f.readAll());
    }

    // Qt Test looks for rows under the test's own name, so this forwards to the list that sounds()
    // uses.
    void soundEffectLoads_data() { sounds_data(); }

    void soundEffectLoads()
    {
        QFETCH(QString, name);
        QSoundEffect effect;
        effect.setSource(QUrl::fromLocalFile(QStringLiteral(VARNESK_PROGRAM_DIR "/sounds/%1.wav").arg(name)));
        // Loading goes on in the event loop, which this macro keeps running. Waiting for either
        // final state lets a failed load end the wait at once instead of after the full five
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(effect.status() == QSoundEffect::Ready || effect.status() == QSoundEffect::Error,
                                 5000);
        // An error is excused only where the machine has no audio output at all. With an output
        // present, the same error goes on to the comparison below and fails.
        if (effect.status() == QSoundEffect::Error && QMediaDevices::audioOutputs().isEmpty())
            QSKIP("no audio output here; the WAV header is checked by sounds()");
        QCOMPARE(effect.status(), QSoundEffect::Ready);
    }

    // Each row damages one good header in a single way. The undamaged bytes would parse as valid
    // with zero data bytes, so the refusal comes from the damage alone.
    void parserRefusesBrokenHeaders_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The length is passed because the text holds zero bytes, at which a plain C string would
        // end. The 44 bytes are 12 for RIFF/WAVE, 8 + 16 for the fmt chunk and 8 for an empty data
        // chunk.
        QByteArray good("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0data\0\0\0\0",
                        44);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not riff") << QByteArray("RIFX") + good.mid(4);
        // The fmt body starts at byte 20, so 10 bytes are left of the 16 the chunk announces.
        QTest::newRow("cut in fmt") << good.left(30);
        QByteArray huge = good;
        // Bytes 16 to 19 are the fmt length, lowest byte first. Two 0xff bytes make it 65535, far
        // more than the 24 bytes that follow.
        huge[16] = '\xff';
        huge[17] = '\xff';
        QTest::newRow("chunk past end") << huge;
        // The cut falls exactly behind the fmt chunk, so the parser's loop ends normally and it is
        // the missing data chunk that counts.
        QTest::newRow("no data") << good.left(36);
    }

    void parserRefusesBrokenHeaders()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!ParseWavHeader(bytes).valid);
    }
};

// The tests read pictures, so they get a GUI application object; the room server tests do without
// one. The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_Resources)
#include "tst_resources.moc"
