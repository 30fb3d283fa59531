// The record set against raw SQLite on the book of 100,000 entries: the ledger view's full read
// sorted by date, the statistics views' twelve month filters, and the ledger's keys in date order.
#include <QDateTime>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/BenchBook.h"
#include "store/Book.h"
#include "store/Connection.h"
#include "store/ConnectionState.h"
#include "store/OrderedKeys.h"
#include "store/RecordSet.h"
#include "store/Rows.h"
#include "store/StoredDate.h"

namespace {

namespace field = store::field;

// The 100,000-entry book, on a connection opened as the program opens one.
struct Book {
    store::Connection connection;
    bool ok = false;
    Book()
    {
        const BenchBook* book = BenchBook::named(QStringLiteral("100k"));
        const QString directory = book->directory();
        ok = !directory.isEmpty() && connection.open(directory + QStringLiteral("/库.mdb"), store::bookKey()) == 1;
    }
    sqlite3* db() { return connection.state()->db; }
    static Book& instance()
    {
        static Book book;
        return book;
    }
};

constexpr int kRows = 100000;

template <typename Body>
void timed(benchmark::State& state, Body body)
{
    if (!Book::instance().ok) {
        state.SkipWithError("no benchmark book");
        return;
    }
    for (auto _ : state)
        body();
}

QString textColumn(sqlite3_stmt* stmt, int index)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, index)),
                             sqlite3_column_bytes(stmt, index));
}

// What both ledger reads hand their values to, row by row; nothing is kept.
[[gnu::noinline]] size_t consume(qint64 number, const QString& kind, const QDateTime& date, const QString& reason,
                                 const QString& member, float amount, const QString& beneficiary, const QString& plan,
                                 const QString& remark, const QString& month, const QString& year)
{
    benchmark::DoNotOptimize(amount);
    benchmark::DoNotOptimize(date);
    return size_t(number != 0) + size_t(kind.size() + reason.size() + member.size() + beneficiary.size() + plan.size() +
                                        remark.size() + month.size() + year.size() > 0);
}

const char* const kLedgerSql =
    "SELECT \"编号\", \"收支\", \"日期\", \"事由\", \"支配人员\", \"金额\", \"受益范围\", \"计划\", \"补充说明\","
    " \"月份\", \"年份\" FROM \"收支表\" ORDER BY \"日期\", rowid";

// (a) The ledger view: open sorted by date and read every field of every row with the reading loop.
size_t readLedgerThroughRecordSet()
{
    store::RecordSet records;
    records.attach(Book::instance().connection);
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
        read += consume(number, kind, date, reason, member, amount, beneficiary, plan, remark, month, year) ? 1 : 0;
    });
    return read;
}

// (b) The same rows and values with raw sqlite3_step, the statement prepared once, handed to the
// same consumer.
size_t readLedgerRaw()
{
    static sqlite3_stmt* stmt = nullptr;
    if (!stmt && sqlite3_prepare_v2(Book::instance().db(), kLedgerSql, -1, &stmt, nullptr) != SQLITE_OK)
        return 0;
    size_t read = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QDateTime date = store::parseStoredDate(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)),
                                                      sqlite3_column_bytes(stmt, 2));
        read += consume(sqlite3_column_int64(stmt, 0), textColumn(stmt, 1), date, textColumn(stmt, 3),
                        textColumn(stmt, 4), float(sqlite3_column_double(stmt, 5)), textColumn(stmt, 6),
                        textColumn(stmt, 7), textColumn(stmt, 8), textColumn(stmt, 9), textColumn(stmt, 10))
                    ? 1
                    : 0;
    }
    sqlite3_reset(stmt);
    return read;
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
        records.attach(Book::instance().connection);
        attached = true;
    }
    return records;
}

// The first press of a window: a record set that has read nothing of the table yet.
double monthsThroughNewRecordSet()
{
    store::RecordSet records;
    records.attach(Book::instance().connection);
    return monthsThroughRecordSet(records);
}

sqlite3_stmt* prepareMonth()
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(Book::instance().db(),
                           "SELECT \"金额\", \"收支\" FROM \"收支表\" WHERE \"月份\"=? AND \"年份\"=? ORDER BY rowid", -1,
                           &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

// (d) The same twelve queries in raw SQL on one prepared statement.
double monthsRaw(sqlite3_stmt* stmt)
{
    double total = 0;
    for (int month = 1; stmt && month <= 12; ++month) {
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
        sqlite3_reset(stmt);
        total += double(income) - double(expense);
    }
    return total;
}

// Later presses keep the statement, as the record set's connection keeps its own.
double monthsRaw()
{
    static sqlite3_stmt* const kept = prepareMonth();
    return monthsRaw(kept);
}

// A first press prepares it once.
double monthsRawFirstPress()
{
    sqlite3_stmt* stmt = prepareMonth();
    const double total = monthsRaw(stmt);
    sqlite3_finalize(stmt);
    return total;
}

// (e) The ledger's keys in date order, in slices of 50,000 as the view reads them between events.
size_t keysInSlices()
{
    store::OrderedKeys keys;
    keys.open(Book::instance().connection, store::table::收支表, field::日期);
    while (keys.readSlice(50000) > 0) {
    }
    return keys.done() ? size_t(keys.size()) : 0;
}

// (f) The same keys in one raw walk of the date index.
size_t keysRaw()
{
    static sqlite3_stmt* stmt = nullptr;
    if (!stmt && sqlite3_prepare_v2(Book::instance().db(),
                                    "SELECT rowid, \"日期\" FROM \"收支表\" ORDER BY \"日期\", rowid", -1, &stmt,
                                    nullptr) != SQLITE_OK)
        return 0;
    std::vector<qint64> keys;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        keys.push_back(sqlite3_column_int64(stmt, 0));
    sqlite3_reset(stmt);
    return keys.size();
}

void BM_LedgerRecordSet(benchmark::State& state)
{
    timed(state, [] { benchmark::DoNotOptimize(readLedgerThroughRecordSet()); });
}
void BM_LedgerRawSql(benchmark::State& state)
{
    timed(state, [] { benchmark::DoNotOptimize(readLedgerRaw()); });
}
void BM_KeysInSlices(benchmark::State& state)
{
    timed(state, [] { benchmark::DoNotOptimize(keysInSlices()); });
}
void BM_KeysRaw(benchmark::State& state)
{
    timed(state, [] { benchmark::DoNotOptimize(keysRaw()); });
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
// turn, round after round, and the median round of each counts, so that other work on the machine
// weighs on both alike; the runs above give the absolute times.
void BM_Ratios(benchmark::State& state)
{
    for (auto _ : state) {
    }
    if (!Book::instance().ok) {
        state.SkipWithError("no benchmark book");
        return;
    }
    auto time = [](auto body, std::vector<double>& ms) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(body());
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    auto median = [](std::vector<double> ms) {
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    };
    std::vector<double> a, b, c, c0, d, d0, e, f;
    for (int round = 0; round < 7; ++round) {
        time(readLedgerThroughRecordSet, a);
        time(readLedgerRaw, b);
        time(keysInSlices, e);
        time(keysRaw, f);
    }
    for (int round = 0; round < 61; ++round) {
        time([] { return monthsThroughRecordSet(windowRecords()); }, c);
        time([] { return monthsRaw(); }, d);
        time(monthsThroughNewRecordSet, c0);
        time(monthsRawFirstPress, d0);
    }
    // Both sides read the same rows, so they must agree.
    const bool same = readLedgerRaw() == size_t(kRows) && readLedgerThroughRecordSet() == size_t(kRows) &&
                      keysRaw() == size_t(kRows) && keysInSlices() == size_t(kRows) &&
                      monthsRaw() == monthsThroughRecordSet(windowRecords()) &&
                      monthsRawFirstPress() == monthsThroughNewRecordSet();
    const double ra = median(a), rb = median(b), rc = median(c), rc0 = median(c0), rd = median(d), rd0 = median(d0),
                 re = median(e), rf = median(f);
    std::printf("record set 100k ledger read: record set %.1f ms, raw %.1f ms, ratio %.2f (goal <= 1.5)\n"
                "record set 100k month filter later press: record set %.2f ms, raw %.2f ms, ratio %.2f (goal <= 1.5)\n"
                "record set 100k month filter first press: record set %.2f ms, raw %.2f ms, ratio %.2f (goal <= 1.5)\n"
                "ordered keys 100k in slices of 50,000: ordered keys %.1f ms, raw %.1f ms, ratio %.2f (goal <= 1.5)\n%s",
                ra, rb, ra / rb, rc, rd, rc / rd, rc0, rd0, rc0 / rd0, re, rf, re / rf,
                same ? "" : "the record set and raw SQL read different rows\n");
    std::fflush(stdout);
    state.counters["ledger_read"] = ra / rb;
    state.counters["month_filter"] = rc / rd;
    state.counters["month_filter_first_press"] = rc0 / rd0;
    state.counters["ordered_keys"] = re / rf;
}

BENCHMARK(BM_LedgerRecordSet)->Name("store/ledger_read/record_set")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedgerRawSql)->Name("store/ledger_read/raw")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeysInSlices)->Name("store/ordered_keys/slices")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeysRaw)->Name("store/ordered_keys/raw")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthFilterRecordSet)->Name("store/month_filter/record_set")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthFilterNewRecordSet)->Name("store/month_filter/new_record_set")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthFilterRawSql)->Name("store/month_filter/raw")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratios)->Name("store/ratios")->Iterations(1);

} // namespace
