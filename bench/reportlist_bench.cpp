#include <QApplication>
#include <QString>
#include <benchmark/benchmark.h>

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

} // namespace
