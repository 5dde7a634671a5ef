// Line shapes: the server line and its field accessor, the LF splitter, the
// client line builder and the table of the 125 server words.
#include "room/session/LineSink.h"
#include "room/session/LineSplitter.h"
#include "room/session/ServerLine.h"
#include "room/session/ServerWords.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

// Checks the text layer of the session with no socket involved. Raw bytes go into a TLineSplitter,
// which gives back whole lines; TServerLine cuts such a line into fields at its bars, and
// FindServerWord turns a word into its ServerWord. Client lines go the other way, from a word and
// fields to one text. Each _data method supplies the rows for the test of the same name, and every
// test builds its own objects, so the tests can run in any order.
class tst_SessionLines : public QObject
{
    Q_OBJECT
private slots:
    void serverLineFields_data();
    void serverLineFields();
    void copiedLineKeepsItsFields();
    void splitterPieces_data();
    void splitterPieces();
    void splitterEveryCut();
    void splitterLongLine();
    void clientLines_data();
    void clientLines();
    void wordTable();
};

void tst_SessionLines::serverLineFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("word only") << "GULISTReady|" << true << QStringList{"GULISTReady"};
    QTest::newRow("fields") << "Left|Sami|1002|" << true << QStringList{"Left", "Sami", "1002"};
    // Four bars close four fields, so the two empty ones count: "msg", "", "x", "".
    QTest::newRow("empty fields kept") << "msg||x||" << true << QStringList{"msg", "", "x", ""};
    // A field exists only once a bar closes it. "503\r" has none after it, so two fields remain
    // and the CR of a CRLF line end goes away with the rest.
    QTest::newRow("rest after last bar not a field") << "hand|5|503\r" << true << QStringList{"hand", "5"};
    // Without a bar even the word is not closed, so the line is invalid and has no fields.
    QTest::newRow("no bar") << "GULISTReady" << false << QStringList{};
    QTest::newRow("empty") << "" << false << QStringList{};
    // The single bar closes one empty field: the line is valid although its word is empty.
    QTest::newRow("bar only") << "|" << true << QStringList{""};
    QTest::newRow("arabic") << "msg|نور|مرحبا|" << true << QStringList{"msg", "نور", "مرحبا"};
}

void tst_SessionLines::serverLineFields()
{
    QFETCH(QString, line);
    QFETCH(bool, valid);
    QFETCH(QStringList, fields);
    const TServerLine parsed(line);
    QCOMPARE(parsed.IsValid(), valid);
    QCOMPARE(parsed.FieldCount(), fields.size());
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(parsed.Field(i), fields[i]);
    // Past the end, and before the start: empty, never a crash.
    QCOMPARE(parsed.Field(int(fields.size())), QString());
    QCOMPARE(parsed.Field(1000), QString());
    QCOMPARE(parsed.Field(-1), QString());
    // value(0) gives an empty string for an empty list, so the invalid rows expect an empty word
    // here instead of an out-of-range access.
    QCOMPARE(parsed.Word().toString(), fields.value(0));
}

void tst_SessionLines::copiedLineKeepsItsFields()
{
    TServerLine copy;
    {
        QString text = QStringLiteral("Join|Sami|Member|1002|");
        const TServerLine original(text);
        copy = original;
        // Overwriting the text, and then leaving the block, takes away both the source text and
        // the original. A copy whose fields still pointed into either would show x's or read
        // released memory.
        text.fill(u'x');
    }
    QCOMPARE(copy.Field(1), QStringLiteral("Sami"));
    QCOMPARE(copy.Field(3), QStringLiteral("1002"));
}

void tst_SessionLines::splitterPieces_data()
{
    // Each byte array stands for one read from the socket, which may hold part of a line, one line
    // or several.
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("two in one read") << QList<QByteArray>{"a|\nb|\n"} << QStringList{"a|", "b|"};
    // No LF arrives before the third read, so the three pieces give exactly one line.
    QTest::newRow("split line") << QList<QByteArray>{"GUL", "IST|x", "|\n"} << QStringList{"GULIST|x|"};
    QTest::newRow("unfinished kept") << QList<QByteArray>{"a|\nb"} << QStringList{"a|"};
    // Only the LF is removed. The CR stays behind the last bar, where TServerLine does not count
    // it as a field.
    QTest::newRow("crlf keeps cr") << QList<QByteArray>{"a|\r\n"} << QStringList{"a|\r"};
    QTest::newRow("empty line") << QList<QByteArray>{"\n\na|\n"} << QStringList{"", "", "a|"};
    // "م" is D9 85: cut between its bytes.
    QTest::newRow("utf8 cut") << QList<QByteArray>{"msg|\xd9", "\x85|\n"} << QStringList{"msg|م|"};
    // The byte FF cannot occur in UTF-8. It becomes one replacement character and the rest of the
    // line survives.
    QTest::newRow("bad utf8 replaced") << QList<QByteArray>{"msg|\xff|\n"} << QStringList{"msg|\ufffd|"};
}

void tst_SessionLines::splitterPieces()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QStringList, lines);
    TLineSplitter splitter;
    QStringList got;
    QString line;
    for (const QByteArray &read : reads) {
        splitter.Append(read);
        // The splitter is emptied after each read, so an unfinished line has to survive a TakeLine
        // that returned false.
        while (splitter.TakeLine(line))
            got.append(line);
    }
    QCOMPARE(got, lines);
}

void tst_SessionLines::splitterEveryCut()
{
    const QByteArray stream = "ChatGenData|a|b|\nGLogged|Guest||\nmsg|نور|مرحبا|000000|\n";
    const QStringList expected = {"ChatGenData|a|b|", "GLogged|Guest||", "msg|نور|مرحبا|000000|"};
    // Both ends are included: cut 0 makes the first piece empty, cut size() the second. The cuts
    // between also fall inside the two-byte Arabic letters and right before and after each LF.
    for (int cut = 0; cut <= stream.size(); ++cut) {
        TLineSplitter splitter;
        QStringList got;
        QString line;
        splitter.Append(stream.left(cut));
        while (splitter.TakeLine(line))
            got.append(line);
        splitter.Append(stream.mid(cut));
        while (splitter.TakeLine(line))
            got.append(line);
        QCOMPARE(got, expected);
        // The stream ends in an LF, so no byte may be left waiting.
        QCOMPARE(splitter.Pending(), 0);
    }
}

void tst_SessionLines::splitterLongLine()
{
    // No line limit: 8 MB in 64 KB reads, then many short lines.
    TLineSplitter splitter;
    const QByteArray chunk(64 * 1024, 'x');
    QString line;
    for (int i = 0; i < 128; ++i) {
        splitter.Append(chunk);
        QVERIFY(!splitter.TakeLine(line));
    }
    splitter.Append("|\n");
    QVERIFY(splitter.TakeLine(line));
    // 128 * 65536 + 1 = 8388609 characters: the x's and the bar, without the LF.
    QCOMPARE(line.size(), 128 * chunk.size() + 1);
    QByteArray many;
    for (int i = 0; i < 10000; ++i)
        many += "hand|" + QByteArray::number(i) + "|503|\n";
    // All 10000 lines come in a single Append, to the same splitter that has just given up the
    // long line.
    splitter.Append(many);
    int count = 0;
    while (splitter.TakeLine(line))
        ++count;
    QCOMPARE(count, 10000);
    // The last TakeLine returned false and must have left the variable alone, so it still holds
    // the final line.
    QCOMPARE(line, QStringLiteral("hand|9999|503|"));
}

void tst_SessionLines::clientLines_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("line");
    QTest::newRow("no fields") << "GULIST" << QStringList{} << "1GULIST|";
    QTest::newRow("fields") << "msg" << QStringList{"hi", "000000"} << "1msg|hi|000000|";
    // A list with one empty field differs from an empty list. A bar follows the word and each
    // field, which gives two bars here and one in "1GULIST|".
    QTest::newRow("empty field") << "STATUS" << QStringList{""} << "1STATUS||";
}

void tst_SessionLines::clientLines()
{
    QFETCH(QString, word);
    QFETCH(QStringList, fields);
    QFETCH(QString, line);
    QCOMPARE(BuildClientLine(word, fields), line);
}

void tst_SessionLines::wordTable()
{
    // The loop below casts every index from 0 to 124 to a ServerWord, so the count is checked
    // first.
    QCOMPARE(ServerWordCount, 125);
    QSet<QString> seen;
    for (int i = 0; i < ServerWordCount; ++i) {
        const ServerWord word = ServerWord(i);
        const QString text = ServerWordText(word).toString();
        QVERIFY2(!text.isEmpty(), qPrintable(QString::number(i)));
        // Two equal texts could not both be found again, as FindServerWord gives one word for a
        // text.
        QVERIFY2(!seen.contains(text), qPrintable(text));
        seen.insert(text);
        ServerWord found;
        // The way back from text to word must end at the same index.
        QVERIFY(FindServerWord(text, &found));
        QCOMPARE(int(found), i);
        // Words are compared exactly, letter case included.
        if (text.toUpper() != text)
            QVERIFY2(!FindServerWord(text.toUpper(), &found) || found != word, qPrintable(text));
    }
    ServerWord found;
    // Near misses: a word in the wrong letter case, an empty text, and a client word with its
    // leading "1".
    QVERIFY(!FindServerWord(u"glogged", &found));
    QVERIFY(!FindServerWord(u"", &found));
    QVERIFY(!FindServerWord(u"1isalive", &found));
    // A few rows by hand: first, last, and the topics of some handler Parts.
    QCOMPARE(ServerWordText(ServerWord(0)), u"ChatGenData");
    QCOMPARE(ServerWordText(ServerWord(124)), u"GateReq");
    QCOMPARE(ServerWordText(ServerWord(102)), u"InvalidVEr");
    QCOMPARE(ServerWordTopic(ServerWord::GULIST), SessionTopic::Users);
    QCOMPARE(ServerWordTopic(ServerWord::msg), SessionTopic::Chat);
    QCOMPARE(ServerWordTopic(ServerWord::msgpr), SessionTopic::PrivateChats);
    QCOMPARE(ServerWordTopic(ServerWord::MuteAud), SessionTopic::Voice);
    QCOMPARE(ServerWordTopic(ServerWord::TlkMulti), SessionTopic::MicQueue);
    QCOMPARE(ServerWordTopic(ServerWord::StrPrivateCall), SessionTopic::Calls);
    QCOMPARE(ServerWordTopic(ServerWord::GateAppr), SessionTopic::Moderation);
    QCOMPARE(ServerWordTopic(ServerWord::GAUList), SessionTopic::Administration);
    QCOMPARE(ServerWordTopic(ServerWord::VIEWNOT), SessionTopic::Room);
    QCOMPARE(ServerWordTopic(ServerWord::stpshowcm), SessionTopic::Cameras);
    QCOMPARE(ServerWordTopic(ServerWord::CantReg), SessionTopic::Alerts);
}

// Runs the tests on a core application, without a display. The moc include below is needed because
// the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_SessionLines)
#include "tst_sessionlines.moc"
