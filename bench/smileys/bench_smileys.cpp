// The smiley pickers: a first show (the picker built, placed, coloured and
// painted) and a show again (placed, coloured, painted), and the heap each
// picker holds. Targets: a first show within 100 ms, a show again within
// 5 ms. Runs offscreen in a private data folder.
#include "room/core/Constant.h"
#include "room/window/smileys/RoomSmileys.h"
#include "room/window/smileys/SmileyExtraction.h"
#include "room/window/smileys/SmileyPickers.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>

namespace {
// The folder is declared before the window, so it is destroyed after it and stays there for as
// long as the window lives.
struct Room {
    QTemporaryDir data;
    QWidget window;
    QToolButton *Smilebtn = nullptr;
    RoomSmileys *smileys = nullptr;
    Room()
    {
        SmileyExtraction extraction;
        extraction.start(data.path(), 0);
        // Waiting here keeps the extraction out of the measured shows. The window's own first show
        // and its events are likewise done before the constructor returns.
        extraction.waitForAll();
        window.resize(1131, 672);
        auto *bar = new QWidget(&window);
        bar->setObjectName(QStringLiteral("ChatBarMenu"));
        bar->setGeometry(330, 600, 800, 33);
        Smilebtn = new QToolButton(bar);
        Smilebtn->setGeometry(100, 4, 24, 24);
        smileys = new RoomSmileys(&window, data.path());
        window.show();
        QCoreApplication::processEvents();
    }
};
Room *TheRoom = nullptr;

const char *const SetWords[3] = {"S1", "S2", "S3"};

// The three globals have different types, so each is cast to the common base. They are read at
// each call, after the show, and not kept across a close.
SmileyPicker *Shown(int set)
{
    return set == 0   ? static_cast<SmileyPicker *>(S1Frm)
           : set == 1 ? static_cast<SmileyPicker *>(S2Frm)
                      : static_cast<SmileyPicker *>(S3Frm);
}

double ShowOnce(int set)
{
    const auto start = std::chrono::steady_clock::now();
    TheRoom->smileys->showsmileysfrm(TheRoom->Smilebtn);
    // repaint() paints at once, so painting falls inside the time; update() would only queue it.
    Shown(set)->repaint();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Bytes in use in malloc's arenas. Large blocks that malloc maps on their own are not in this
// figure.
size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_FirstShow(benchmark::State &state)
{
    const int set = int(state.range(0));
    Constant::RoomSmileySet = QString::fromLatin1(SetWords[set]);
    double bytes = 0;
    for (auto _ : state) {
        // Closing and its pending events come before the heap reading and outside the manual time,
        // so each turn starts without the earlier picker.
        TheRoom->smileys->closePickers();
        QCoreApplication::processEvents();
        const size_t before = HeapInUse();
        state.SetIterationTime(ShowOnce(set));
        // Both readings become double before the subtraction, as an unsigned difference would wrap
        // if the heap shrank. The last turn's value is the one reported.
        bytes = double(HeapInUse()) - double(before);
    }
    state.counters["picker_heap_KiB"] = bytes / 1024.0;
    state.SetLabel(SetWords[set]);
}

void BM_ShowAgain(benchmark::State &state)
{
    const int set = int(state.range(0));
    Constant::RoomSmileySet = QString::fromLatin1(SetWords[set]);
    TheRoom->smileys->closePickers();
    // One untimed show builds the picker; the loop then only hides it, so building is not
    // measured.
    ShowOnce(set);
    for (auto _ : state) {
        TheRoom->smileys->HideForms();
        state.SetIterationTime(ShowOnce(set));
    }
    state.SetLabel(SetWords[set]);
}

// The arguments 0 to 2 index SetWords, so the range and that array must change together.
BENCHMARK(BM_FirstShow)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowAgain)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform in the QApplication constructor, so this must come first. A platform
    // chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Room room;
    TheRoom = &room;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TheRoom = nullptr;
    return 0;
}
