// The record set against raw SQLite on a ledger of 100,000 rows: the ledger view's full read
// sorted by date, and the statistics views' twelve month filters.
#include <QDateTime>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "bench/BenchBook.h"
#include "store/Book.h"
#include "store/Connection.h"
#include "store/ConnectionState.h"
#include "store/RecordSet.h"
#include "store/Rows.h"
#include "store/StoredDate.h"

namespace {

namespace field = store::field;

constexpr int kRows = BenchBook::kRows;

template <typename Body>
void timed(benchmark::State& state, Body body)
{
    if (!BenchBook::instance().ok()) {
        state.SkipWithError("no benchmark book");
        return;
    }
    for (auto _ : state)
        body();
}

// The ledger view's row, as the raw read keeps it.
struct LedgerRow {
    qint64 number;
    QString kind;
    QDateTime date;
    QString reason;
    QString member;
    float amount;
    QString beneficiary;
    QString plan;
    QString remark;
    QString month;
    QString year;
};

const char* const kLedgerSql =
    "SELECT \"编号\", \"收支\", \"日期\", \"事由\", \"支配人员\", \"金额\", \"受益范围\", \"计划\", \"补充说明\","
    " \"月份\", \"年份\" FROM \"收支表\" ORDER BY \"日期\", rowid";


// (a) The ledger view: open sorted by date and read every field of every row with the reading loop.
size_t readLedgerThroughRecordSet()
{
    store::RecordSet records;
    records.attach(BenchBook::instance().connection());
    records.openTableSorted(store::table::收支表, field::日期 + QStringLiteral(" ASC"));
    size_t read = 0;
    store::readRows(records, [&] {
        qint64 number = 0;
        QString kind, reason, member, beneficiary, plan, remark, month, year;
        QDateTime date;
        float amount = 0;
        records.readInteger(field::编号, number);
        records.readText(field::收支, kind);
        records.readDate(field::日期, date);
        records.readText(field::事由, reason);
        records.readText(field::支配人员, member);
        records.readFloat(field::金额, amount);
        records.readText(field::受益范围, beneficiary);
        records.readText(field::计划, plan);
        records.readText(field::补充说明, remark);
        records.readText(field::月份, month);
        records.readText(field::年份, year);
        benchmark::DoNotOptimize(number);
        benchmark::DoNotOptimize(amount);
        benchmark::DoNotOptimize(date);
        benchmark::DoNotOptimize(kind);
        benchmark::DoNotOptimize(reason);
        benchmark::DoNotOptimize(member);
        benchmark::DoNotOptimize(beneficiary);
        benchmark::DoNotOptimize(plan);
        benchmark::DoNotOptimize(remark);
        benchmark::DoNotOptimize(month);
        benchmark::DoNotOptimize(year);
        read += size_t(number != 0);
    });
    return read;
}

// (b) The same rows with raw sqlite3_step into a vector.
size_t readLedgerRaw()
{
    std::vector<LedgerRow> rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(BenchBook::instance().db(), kLedgerSql, -1, &stmt, nullptr) != SQLITE_OK)
        return 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        rows.push_back({sqlite3_column_int64(stmt, 0), textColumn(stmt, 1), store::parseStoredDate(textColumn(stmt, 2)),
                        textColumn(stmt, 3), textColumn(stmt, 4), float(sqlite3_column_double(stmt, 5)),
                        textColumn(stmt, 6), textColumn(stmt, 7), textColumn(stmt, 8), textColumn(stmt, 9),
                        textColumn(stmt, 10)});
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(rows.data());
    return rows.size();
}

// (c) The yearly statistics: twelve month filters on 2010, summing income and expense, on the
// record set a statistics window keeps from press to press.
double monthsThroughRecordSet(store::RecordSet& records)
{
    double total = 0;
    for (int month = 1; month <= 12; ++month) {
        records.openTable(store::table::收支表);
        records.setFilter(store::Condition(field::月份, QString::number(month)) &&
                          store::Condition(field::年份, QStringLiteral("2010")));
        float income = 0, expense = 0;
        store::readRows(records, [&] {
            float amount = 0;
            QString kind;
            records.readFloat(field::金额, amount);
            records.readText(field::收支, kind);
            if (kind == u"收入")
                income += amount;
            else
                expense += amount;
        });
        total += double(income) - double(expense);
    }
    return total;
}

store::RecordSet& windowRecords()
{
    static store::RecordSet records;
    static bool attached = false;
    if (!attached) {
        records.attach(BenchBook::instance().connection());
        attached = true;
    }
    return records;
}

// The first press of a window: a record set that has read nothing of the table yet.
double monthsThroughNewRecordSet()
{
    store::RecordSet records;
    records.attach(BenchBook::instance().connection());
    return monthsThroughRecordSet(records);
}

// (d) The same twelve queries in raw SQL.
double monthsRaw()
{
    sqlite3* db = BenchBook::instance().db();
    double total = 0;
    for (int month = 1; month <= 12; ++month) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT \"金额\", \"收支\" FROM \"收支表\" WHERE \"月份\"=? AND \"年份\"=? ORDER BY rowid",
                               -1, &stmt, nullptr) != SQLITE_OK)
            return 0;
        const QByteArray m = QByteArray::number(month);
        sqlite3_bind_text(stmt, 1, m.constData(), int(m.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, "2010", 4, SQLITE_STATIC);
        float income = 0, expense = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const float amount = float(sqlite3_column_double(stmt, 0));
            const QString kind = textColumn(stmt, 1);
            if (kind == u"收入")
                income += amount;
            else
                expense += amount;
        }
        sqlite3_finalize(stmt);
        total += double(income) - double(expense);
    }
    return total;
}

void BM_LedgerRecordSet(benchmark::State& state)
{
    timed(state, [] { benchmark::DoNotOptimize(readLedgerThroughRecordSet()); });
}
void BM_LedgerRawSql(benchmark::State& state)
{
    timed(state, [] { benchmark::DoNotOptimize(readLedgerRaw()); });
}
void BM_MonthFilterRecordSet(benchmark::State& state)
{
    timed(state, [] { benchmark::DoNotOptimize(monthsThroughRecordSet(windowRecords())); });
}
void BM_MonthFilterNewRecordSet(benchmark::State& state)
{
    timed(state, [] { benchmark::DoNotOptimize(monthsThroughNewRecordSet()); });
}
void BM_MonthFilterRawSql(benchmark::State& state)
{
    timed(state, [] { benchmark::DoNotOptimize(monthsRaw()); });
}

// Last: the ratios, the goal for each being at most 1.5. The two sides of a ratio are timed in
// turn, round after round, and the best round of each counts, so that other work on the machine
// weighs on both alike; the runs above give the absolute times.
void BM_Ratios(benchmark::State& state)
{
    for (auto _ : state) {
    }
    if (!BenchBook::instance().ok()) {
        state.SkipWithError("no benchmark book");
        return;
    }
    auto best = [](auto body) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(body());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double a = 1e9, b = 1e9, c = 1e9, c0 = 1e9, d = 1e9;
    for (int round = 0; round < 6; ++round) {
        a = std::min(a, best(readLedgerThroughRecordSet));
        b = std::min(b, best(readLedgerRaw));
    }
    for (int round = 0; round < 60; ++round) {
        c = std::min(c, best([] { return monthsThroughRecordSet(windowRecords()); }));
        c0 = std::min(c0, best(monthsThroughNewRecordSet));
        d = std::min(d, best(monthsRaw));
    }
    // Both sides read the same rows, so they must agree.
    const bool same = readLedgerRaw() == size_t(kRows) && readLedgerThroughRecordSet() == size_t(kRows) &&
                      monthsRaw() == monthsThroughRecordSet(windowRecords()) &&
                      monthsRaw() == monthsThroughNewRecordSet();
    std::printf("ledger read: record set %.1f ms, raw %.1f ms\n"
                "month filter: record set %.2f ms (first press %.2f ms), raw %.2f ms\n"
                "ratio ledger read: %.3f\nratio month filter: %.3f\nratio month filter, first press: %.3f\n%s",
                a * 1e3, b * 1e3, c * 1e3, c0 * 1e3, d * 1e3, a / b, c / d, c0 / d,
                same ? "" : "the record set and raw SQL read different rows\n");
    std::fflush(stdout);
    state.counters["ledger_read"] = a / b;
    state.counters["month_filter"] = c / d;
    state.counters["month_filter_first_press"] = c0 / d;
}

BENCHMARK(BM_LedgerRecordSet)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LedgerRawSql)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MonthFilterRecordSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthFilterNewRecordSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthFilterRawSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratios)->Iterations(1);

} // namespace
