#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QString>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>

#include "tests/NumberedRowSource.h"
#include "toolkit/ReportList.h"

using toolkit::ReportList;

namespace {

constexpr int benchColumns = 10;

void setUpList(ReportList& list)
{
    QList<QPair<QString, int>> columns;
    for (int c = 0; c < benchColumns; ++c)
        columns.append({QStringLiteral("列%1").arg(c), 70});
    list.setColumns(columns);
    list.resize(744, 392);
    list.show();
    QApplication::processEvents();
}

// What a view command does in one handler: append a row, write every cell.
void fill(ReportList& list, int rows)
{
    for (int r = 0; r < rows; ++r) {
        const int row = list.appendRow();
        for (int c = 0; c < benchColumns; ++c)
            list.setCellText(row, c, QString::number(r * benchColumns + c));
    }
}

// Fill, then let the shown list take the rows in and paint them.
void BM_ReportListFillShown(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    ReportList list;
    setUpList(list);
    for (auto _ : state) {
        list.deleteAllRows();
        fill(list, rows);
        list.flush();
        QApplication::processEvents();
        benchmark::DoNotOptimize(list.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * rows * benchColumns);
}
BENCHMARK(BM_ReportListFillShown)->Name("reportlist/fill_shown")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The cell writes alone, rows not yet announced to the view.
void BM_ReportListFillOnly(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    ReportList list;
    setUpList(list);
    for (auto _ : state) {
        fill(list, rows);
        state.PauseTiming();
        list.deleteAllRows();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows * benchColumns);
}
BENCHMARK(BM_ReportListFillOnly)->Name("reportlist/fill_only")->Arg(100000)->Unit(benchmark::kMillisecond);

// Announcing a filled list to the shown view and painting it.
void BM_ReportListFlushAndPaint(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    ReportList list;
    setUpList(list);
    for (auto _ : state) {
        state.PauseTiming();
        list.deleteAllRows();
        QApplication::processEvents();
        fill(list, rows);
        state.ResumeTiming();
        list.flush();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ReportListFlushAndPaint)->Name("reportlist/flush_and_paint")->Arg(100000)->Unit(benchmark::kMillisecond);

// Reading every cell back, as the handlers that total a list do.
void BM_ReportListReadBack(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    ReportList list;
    setUpList(list);
    fill(list, rows);
    list.flush();
    QApplication::processEvents();
    for (auto _ : state) {
        qsizetype total = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < benchColumns; ++c)
                total += list.cellText(r, c).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * rows * benchColumns);
}
BENCHMARK(BM_ReportListReadBack)->Name("reportlist/read_back")->Arg(100000)->Unit(benchmark::kMillisecond);

QStringList benchKeys()
{
    QStringList keys;
    for (int c = 0; c < benchColumns; ++c)
        keys << QStringLiteral("c%1").arg(c);
    return keys;
}

// A shown list given a million source rows, until its first screen is painted.
void BM_ReportListSourceFirstPaint(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    ReportList list;
    setUpList(list);
    NumberedRowSource source(benchKeys());
    for (auto _ : state) {
        list.setRowSource(&source, rows);
        QApplication::processEvents();
        state.PauseTiming();
        list.deleteAllRows();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReportListSourceFirstPaint)->Name("reportlist/source_first_paint")->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Scrolling a shown million-row list to its end and picking the last row.
void BM_ReportListSourceScrollToEnd(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    ReportList list;
    setUpList(list);
    NumberedRowSource source(benchKeys());
    list.setRowSource(&source, rows);
    QApplication::processEvents();
    for (auto _ : state) {
        list.scrollToBottom();
        QApplication::processEvents();
        list.setCurrentRow(rows - 1);
        QApplication::processEvents();
        state.PauseTiming();
        list.setCurrentRow(-1);
        list.scrollToTop();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReportListSourceScrollToEnd)->Name("reportlist/source_scroll_to_end")->Arg(1000000)->Unit(benchmark::kMillisecond);

// A shown million-row list scrolled step by step, each step painted before the next, on from the
// top down through the iterations: the time per step, the longest step (a move of the window's
// included) and the rows scrolled per move of the window.
void scrollStepByStep(benchmark::State& state, const std::function<void(ReportList&)>& step)
{
    constexpr int rows = 1000000;
    constexpr int steps = 3000;
    ReportList list;
    setUpList(list);
    NumberedRowSource source(benchKeys());
    list.setRowSource(&source, rows);
    QApplication::processEvents();
    int moves = 0;
    QObject::connect(list.model(), &QAbstractItemModel::modelReset, [&moves] { ++moves; });
    double totalMs = 0, longestMs = 0;
    for (auto _ : state) {
        for (int i = 0; i < steps; ++i) {
            QElapsedTimer clock;
            clock.start();
            step(list);
            QApplication::processEvents();
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            totalMs += ms;
            longestMs = std::max(longestMs, ms);
        }
    }
    state.counters["step_ms"] = totalMs / double(state.iterations() * steps);
    state.counters["longest_step_ms"] = longestMs;
    state.counters["rows_per_window_move"] = double(list.rowScrollBar()->value()) / std::max(moves, 1);
}

void BM_ReportListSourceWheel(benchmark::State& state)
{
    scrollStepByStep(state, [](ReportList& list) {
        const QPoint at = list.viewport()->rect().center();
        QWheelEvent notch(at, list.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list.viewport(), &notch);
    });
}
BENCHMARK(BM_ReportListSourceWheel)->Name("reportlist/source_wheel_notch")->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ReportListSourceArrowDown(benchmark::State& state)
{
    scrollStepByStep(state, [](ReportList& list) { QTest::keyClick(&list, Qt::Key_Down); });
}
BENCHMARK(BM_ReportListSourceArrowDown)->Name("reportlist/source_arrow_down")->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
