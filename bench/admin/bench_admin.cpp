// The accounts page filled from the server: 2,000 "GAUList" lines through
// the session's dispatcher into the page's rows, until the visible rows are
// painted. Target: at most 200 ms for the 2,000. Counters: the rows, and
// the heap each row holds (its record and its share of the model).
// Runs offscreen in a private data folder.
#include "room/admin/accounts/AccountsModel.h"
#include "room/admin/accounts/UserEditorFrm.h"
#include "room/core/Constant.h"
#include "room/core/RightSlots.h"
#include "room/session/RoomSession.h"
#include "tests/support/RoomWindowFixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <malloc.h>

namespace {

// Three uses must stay in step: the number of lines built, the divisor of the heap figure, and the
// row count the run is checked against.
constexpr int kAccounts = 2000;

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// mallinfo2 reports the whole process, so one reading means little; the benchmark subtracts a
// reading taken before the feed. Large blocks that malloc maps directly are counted in hblkhd and
// not in uordblks, hence the sum.
double HeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

QStringList AccountLines()
{
    static const char *const classes[] = {"Member", "Admin", "SuperAdmin", "MasterG", "Master"};
    static const char *const rights[] = {
        "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,",
        "BAN,UNBAN,MUTE,KICK,MICOPT,TEXTADMIN,0,0,0,0,0,0,0,0,0,0,0,0,",
        "BAN,UNBAN,MUTE,KICK,MICOPT,TEXTADMIN,BROADCAST,LOG,MEETING,PRVROOM,0,0,MFILTER,0,0,0,0,MMEMBERS,",
        "BAN,UNBAN,MUTE,KICK,MICOPT,TEXTADMIN,BROADCAST,LOG,MEETING,PRVROOM,MACCOUNTS,MROOM,MFILTER,ADMREPORTS,"
        "MADMIN,0,0,MMEMBERS,",
        "BAN,UNBAN,MUTE,KICK,MICOPT,TEXTADMIN,BROADCAST,LOG,MEETING,PRVROOM,MACCOUNTS,MROOM,MFILTER,ADMREPORTS,"
        "MADMIN,MSUPERADMIN,MMASTER,MMEMBERS,"};
    QStringList lines;
    for (int i = 0; i < kAccounts; ++i) {
        const int kind = i % 5;
        // The classes and rights take turns, and the last field stops at 4. For i = 7, kind is 2,
        // which gives id 8, account8, SuperAdmin with the third rights list, NO (7 % 3 is 1) and a
        // final 3. Kinds 3 and 4 both end in 4.
        lines.append(QStringLiteral("GAUList|%1|account%1|pass%1|%2|CA0404|%3|NO|NO|%4|%5|")
                         .arg(i + 1)
                         .arg(QString::fromLatin1(classes[kind]), QString::fromLatin1(rights[kind]),
                              i % 3 ? QStringLiteral("NO") : QStringLiteral("YES"))
                         .arg(kind == 4 ? 4 : kind + 1));
    }
    return lines;
}

// The page gets a pointer to the session, so it must go first: the destructor body deletes it
// before the session member is destroyed.
struct TAccountsBench {
    TRoomSession session{nullptr};
    TuserEditorFrm *page = nullptr;
    QStringList lines = AccountLines();

    TAccountsBench()
    {
        ResetRoomSession();
        FillLaunchState();
        FillOwnUser(5);
        page = new TuserEditorFrm({&session, nullptr});
        page->resize(771, 351);
        page->show();
        // The rights pictures load once, before any measurement.
        Feed();
        Paint();
    }
    ~TAccountsBench() { delete page; }
    void Feed()
    {
        for (const QString &line : std::as_const(lines))
            session.ProcessServerLine(line);
    }
    void Paint()
    {
        // Pending events run first, so work queued by the feed is done before painting. repaint()
        // then draws at once, where update() would only queue a paint that could fall outside the
        // timing.
        QCoreApplication::processEvents();
        page->UsersVst->viewport()->repaint();
    }
};

void BM_AccountLinesToShownRows(benchmark::State &state)
{
    TAccountsBench bench;
    double heapPerRow = 0;
    for (auto _ : state) {
        // Rows from the warm-up or the previous iteration are removed before the heap and the
        // clock are read, so neither figure starts from a filled page.
        bench.page->ClearAccounts();
        QCoreApplication::processEvents();
        const double heapBefore = HeapBytes();
        const auto start = std::chrono::steady_clock::now();
        bench.Feed();
        bench.Paint();
        state.SetIterationTime(Seconds(start));
        // Read after the time is set, so the heap query is not timed. Each iteration overwrites
        // the value, and the counter shows the last one.
        heapPerRow = (HeapBytes() - heapBefore) / kAccounts;
        if (bench.page->Accounts().Count() != kAccounts)
            state.SkipWithError("rows missing");
    }
    state.counters["rows"] = kAccounts;
    state.counters["heap_bytes_per_row"] = heapPerRow;
}
BENCHMARK(BM_AccountLinesToShownRows)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Never the real user's data folder or settings.
    QTemporaryDir home;
    // The variables have to be set before QApplication and the session exist, since paths looked
    // up earlier would point at the real home.
    for (const char *variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, QFile::encodeName(home.path()));
    QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt takes its own options out of argc and argv here, and the benchmark library then parses
    // what is left.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
