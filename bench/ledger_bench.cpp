#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sqlcipher/sqlite3.h>
#include <vector>

#include "bench/BenchBook.h"
#include "app/MainWindow.h"
#include "store/Book.h"
#include "store/StoredDate.h"
#include "toolkit/ReportList.h"
#include "toolkit/Shell.h"

namespace {

constexpr int ledgerRows = BenchBook::kRows;

struct Entry {
    qint64 number;
    QString kind, reason, member, beneficiary, plan, remark;
    float amount;
    QDateTime date;
};


// The same rows in the same order, straight from the database into plain values. The plain
// ORDER BY walks the date index; "+日期" sorts a table scan instead, as the record set does.
constexpr const char* byDateIndex = "SELECT 编号, 收支, 事由, 支配人员, 受益范围, 计划, 补充说明, 金额, 日期 FROM 收支表 "
                                    "ORDER BY 日期, rowid";
constexpr const char* byDateSorted = "SELECT 编号, 收支, 事由, 支配人员, 受益范围, 计划, 补充说明, 金额, 日期 FROM 收支表 "
                                     "ORDER BY +日期, rowid";

std::vector<Entry> rawQuery(sqlite3* db, const char* sql = byDateIndex)
{
    std::vector<Entry> entries;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        Entry e;
        e.number = sqlite3_column_int64(stmt, 0);
        e.kind = textColumn(stmt, 1);
        e.reason = textColumn(stmt, 2);
        e.member = textColumn(stmt, 3);
        e.beneficiary = textColumn(stmt, 4);
        e.plan = textColumn(stmt, 5);
        e.remark = textColumn(stmt, 6);
        e.amount = float(sqlite3_column_double(stmt, 7));
        e.date = store::parseStoredDate(textColumn(stmt, 8));
        entries.push_back(std::move(e));
    }
    sqlite3_finalize(stmt);
    return entries;
}

// The main window as the user has it, shown on the offscreen platform.
struct ShownMainWindow {
    ShownMainWindow()
    {
        window.resize(800, 500);
        window.show();
        QApplication::processEvents();
        list = window.findChild<toolkit::ReportList*>(QStringLiteral("超级列表框1"));
    }
    void showLedger()
    {
        window.showLedger();
        list->flush();
    }
    MainWindow window;
    toolkit::ReportList* list = nullptr;
};

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void BM_LedgerRawQuery(benchmark::State& state)
{
    sqlite3* db = BenchBook::instance().db();
    for (auto _ : state) {
        auto entries = rawQuery(db);
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(state.iterations() * ledgerRows);
}
BENCHMARK(BM_LedgerRawQuery)->Unit(benchmark::kMillisecond);

void BM_LedgerRawQuerySorted(benchmark::State& state)
{
    sqlite3* db = BenchBook::instance().db();
    for (auto _ : state) {
        auto entries = rawQuery(db, byDateSorted);
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(state.iterations() * ledgerRows);
}
BENCHMARK(BM_LedgerRawQuerySorted)->Unit(benchmark::kMillisecond);

// The command behind "明细浏览": read every entry, fill the list, announce the rows to the view.
void BM_LedgerShowLedger(benchmark::State& state)
{
    BenchBook::instance();
    ShownMainWindow main;
    main.showLedger();  // the connection's first open derives the key; later presses reuse it
    for (auto _ : state) {
        main.showLedger();
        benchmark::DoNotOptimize(main.list->rowCount());
    }
    if (main.list->rowCount() != ledgerRows)
        state.SkipWithError("the ledger list does not hold every entry");
    state.SetItemsProcessed(state.iterations() * ledgerRows);
}
BENCHMARK(BM_LedgerShowLedger)->Unit(benchmark::kMillisecond);

// Both in turn in every iteration, so the ratio compares like with like on the same machine state.
void BM_LedgerViewOverRawQuery(benchmark::State& state)
{
    sqlite3* db = BenchBook::instance().db();
    ShownMainWindow main;
    main.showLedger();
    double raw = 0, rawSorted = 0, view = 0, painted = 0;
    for (auto _ : state) {
        auto s0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(rawQuery(db, byDateSorted).data());
        auto t0 = std::chrono::steady_clock::now();
        auto entries = rawQuery(db);
        benchmark::DoNotOptimize(entries.data());
        entries = {};
        auto t1 = std::chrono::steady_clock::now();
        main.showLedger();
        auto t2 = std::chrono::steady_clock::now();
        QApplication::processEvents();  // the list lays out and paints its first screen
        auto t3 = std::chrono::steady_clock::now();
        rawSorted += seconds(t0 - s0);
        raw += seconds(t1 - t0);
        view += seconds(t2 - t1);
        painted += seconds(t3 - t1);
    }
    const double n = double(state.iterations());
    state.counters["raw_ms"] = raw / n * 1e3;
    state.counters["view_ms"] = view / n * 1e3;
    state.counters["shown_ms"] = painted / n * 1e3;
    state.counters["raw_sorted_ms"] = rawSorted / n * 1e3;
    state.counters["ratio"] = view / raw;
    state.counters["shown_ratio"] = painted / raw;
    std::printf("ledger view / raw query: %.2f (goal <= 2); with the first paint: %.2f; "
                "over the raw query sorted without the index: %.2f\n",
                view / raw, painted / raw, view / rawSorted);
}
BENCHMARK(BM_LedgerViewOverRawQuery)->Unit(benchmark::kMillisecond)->Iterations(10);

// Responsiveness at full size: jump to a row, choose it, paint.
void BM_LedgerScrollAndSelect(benchmark::State& state)
{
    BenchBook::instance();
    ShownMainWindow main;
    main.showLedger();
    QApplication::processEvents();
    int row = 0;
    for (auto _ : state) {
        row = (row + 37813) % ledgerRows;
        main.list->setCurrentRow(row);
        main.list->viewport()->repaint();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LedgerScrollAndSelect)->Unit(benchmark::kMicrosecond);

// Activating a row opens the edit window on its entry; the window opens its own connection.
void BM_LedgerActivateRow(benchmark::State& state)
{
    BenchBook::instance();
    ShownMainWindow main;
    main.showLedger();
    QApplication::processEvents();
    toolkit::Shell::setLoadHandler([](QWidget*) {});
    int row = 0;
    for (auto _ : state) {
        row = (row + 37813) % ledgerRows;
        main.list->setCurrentRow(row);
        emit main.list->activated(main.list->currentIndex());
    }
    toolkit::Shell::setLoadHandler(nullptr);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LedgerActivateRow)->Unit(benchmark::kMillisecond);

} // namespace
