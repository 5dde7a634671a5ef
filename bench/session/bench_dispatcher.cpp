// Dispatcher throughput over a mix of words like a busy room's traffic:
// chat lines, hands and statuses, the talk words, joins and leaves with the
// 26 user fields, talk timers. Subscribers read a few fields as the room
// window's pieces do. Target: at least 2 million lines per second.
#include "room/core/Constant.h"
#include "room/session/LineSplitter.h"
#include "room/session/RoomSession.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

namespace {

// One argument fills both %1 places, so name and id agree: 2012 gives "User2012|Member|2012|...".
// The text ends with a bar after its 26th field, and callers put only the word and a bar in front.
QString UserFields(int id)
{
    return QStringLiteral("User%1|Member|%1|12|503|1A2B3C|NO|title||||NO|NO|NO|0|NO|NO|NO|M|NO|NO|NO|FFFFFF|NO|0|f|")
        .arg(id);
}

// The mix depends on nothing but the index, so each run times the same 1000 lines. With 20 cases
// each comes up 50 times, which makes 300 of the lines room messages.
QStringList TrafficMix()
{
    QStringList lines;
    for (int i = 0; i < 1000; ++i) {
        // Ids run from 1000 to 1049. As 20 and 50 share the factor 10, one kind of line meets five
        // of them: "hand" goes to 1006, 1026, 1046, 1016 and 1036, then round again.
        const QString id = QString::number(1000 + i % 50);
        switch (i % 20) {
        case 0: case 1: case 2: case 3: case 4: case 5:
            lines << QStringLiteral("msg|User%1|Member|12|hello everyone :12. how are you|FF0000||").arg(id);
            break;
        case 6: lines << QStringLiteral("hand|%1|%2|").arg(id).arg(i % 7); break;
        case 7: lines << QStringLiteral("STATUS|%1|%2|").arg(id).arg(i % 6); break;
        case 8: lines << QStringLiteral("Tlk|%1|1|YES|User%1|M|").arg(id); break;
        case 9: lines << QStringLiteral("Stp|%1|503|NO|NO|").arg(id); break;
        case 10: lines << QStringLiteral("UpdTmr|%1|").arg(120 - i % 120); break;
        case 11: lines << QStringLiteral("updQ|M|%1|YES|NO|").arg(id); break;
        case 12: lines << QStringLiteral("Join|") + UserFields(2000 + i); break;
        // The leave names the user of the join just before it: i = 12 joins 2012 and i = 13 gives
        // 2000 + 13 - 1 = 2012. Changing the order of these two cases would break the pairs.
        case 13: lines << QStringLiteral("Left|User%1|%1|").arg(2000 + i - 1); break;
        case 14: lines << QStringLiteral("msgpr|User%1|Member|12|private words|000000||1005|").arg(id); break;
        case 15: lines << QStringLiteral("UserUpdated|%1|User%1|Admin|NO|00FF00|").arg(id); break;
        case 16: lines << QStringLiteral("MuteAud|%1|YES|").arg(id); break;
        case 17: lines << QStringLiteral("ChngPrf|%1|2|14|NO|").arg(id); break;
        case 18: lines << QStringLiteral("GULIST|") + UserFields(3000 + i); break;
        default: lines << QStringLiteral("LowerHand|User%1|%1|Moderator|").arg(id); break;
        }
    }
    return lines;
}

struct TBenchSession
{
    TBenchSession()
    {
        // Set before the first line is dispatched, so that log output of this category is not part
        // of the measured time.
        QLoggingCategory::setFilterRules(QStringLiteral("varnesk.session=false"));
        const auto read = [this](ServerWord, const TServerLine &line) {
            fieldsRead += line.View(1).size() + line.View(2).size();
        };
        // The loop compiles because these signals share one signature. No context object is given,
        // so the lambda runs directly inside the emitting call and its reads count in the
        // throughput.
        for (auto signal : {&TRoomSession::usersLine, &TRoomSession::chatLine, &TRoomSession::voiceLine,
                            &TRoomSession::micQueueLine, &TRoomSession::privateChatLine,
                            &TRoomSession::moderationLine})
            QObject::connect(&session, signal, read);
    }
    TRoomSession session{nullptr};
    qsizetype fieldsRead = 0;
};

void BM_ProcessServerLine(benchmark::State &state)
{
    TBenchSession bench;
    const QStringList lines = TrafficMix();
    for (auto _ : state) {
        for (const QString &line : lines)
            bench.session.ProcessServerLine(line);
    }
    // Using the sum keeps the compiler from dropping the field reads as work without a result.
    benchmark::DoNotOptimize(bench.fieldsRead);
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_ProcessServerLine);

// The same traffic as bytes from the socket: splitting and decoding too.
void BM_SplitAndDispatch(benchmark::State &state)
{
    TBenchSession bench;
    const QStringList lines = TrafficMix();
    // join() puts breaks only between lines; the added one ends the last line, which would
    // otherwise run into the first line of the next pass.
    const QByteArray bytes = lines.join(u'\n').toUtf8() + '\n';
    TLineSplitter splitter;
    QString line;
    for (auto _ : state) {
        // Pieces of 4096 bytes cut lines at arbitrary places, as socket reads do, and the last
        // piece is shorter because mid() stops at the end. Finished lines are drained before the
        // next piece is added.
        for (qsizetype at = 0; at < bytes.size(); at += 4096) {
            splitter.Append(bytes.mid(at, 4096));
            while (splitter.TakeLine(line))
                bench.session.ProcessServerLine(line);
        }
    }
    benchmark::DoNotOptimize(bench.fieldsRead);
    state.SetItemsProcessed(state.iterations() * lines.size());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_SplitAndDispatch);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
