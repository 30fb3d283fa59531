#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sqlcipher/sqlite3.h>
#include <vector>

#include "app/App.h"
#include "app/MainWindow.h"
#include "store/Book.h"
#include "store/StoredDate.h"
#include "toolkit/ReportList.h"
#include "toolkit/Shell.h"

namespace {

constexpr int ledgerRows = 100000;

// A book of 100,000 entries over ten years, written once per run in one transaction.
class LedgerBook {
public:
    static LedgerBook& instance()
    {
        static LedgerBook book;
        return book;
    }

    sqlite3* db() const { return m_db; }

private:
    LedgerBook()
    {
        const QString path = m_dir.path() + QStringLiteral("/库.mdb");
        if (store::createBook(path, store::bookKey()) != 1)
            std::fprintf(stderr, "could not write the bench book\n");
        store::setBookDirectory(m_dir.path());
        App::setCurrentOperator(QStringLiteral("张三"));

        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        const QByteArray key = store::bookKey().toUtf8();
        sqlite3_key(m_db, key.constData(), key.size());
        sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(m_db,
                           "INSERT INTO 收支表 (收支, 日期, 事由, 支配人员, 受益范围, 金额, 计划, 补充说明, 月份, 年份) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &insert, nullptr);
        const char* reasons[] = {"工资", "奖金", "伙食", "水电", "交通", "房租", "医疗", "教育"};
        const char* members[] = {"张三", "李四", "王五"};
        const QDateTime start(QDate(2005, 1, 1), QTime(0, 0));
        for (int i = 0; i < ledgerRows; ++i) {
            // Entries arrive out of date order, as people catch up on their book.
            const QDateTime when = start.addSecs(qint64((i * 7919LL) % ledgerRows) * 3153);
            const QByteArray date = store::storedDateText(when).toUtf8();
            const QByteArray month = QByteArray::number(when.date().month());
            const QByteArray year = QByteArray::number(when.date().year());
            const QByteArray remark = i % 3 ? QByteArray() : QByteArray("第") + QByteArray::number(i) + "笔";
            auto text = [&](int column, const char* value, int size = -1) {
                sqlite3_bind_text(insert, column, value, size, SQLITE_TRANSIENT);
            };
            text(1, i % 4 ? "支出" : "收入");
            text(2, date.constData(), date.size());
            text(3, reasons[i % 8]);
            text(4, members[i % 3]);
            text(5, i % 5 ? "家  庭" : members[(i + 1) % 3]);
            sqlite3_bind_double(insert, 6, double(float((i % 100000) / 7.0)));
            text(7, i % 2 ? "是" : "否");
            text(8, remark.constData(), remark.size());
            text(9, month.constData(), month.size());
            text(10, year.constData(), year.size());
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }
    ~LedgerBook() { sqlite3_close(m_db); }

    QTemporaryDir m_dir;
    sqlite3* m_db = nullptr;
};

struct Entry {
    qint64 number;
    QString kind, reason, member, beneficiary, plan, remark;
    float amount;
    QDateTime date;
};

QString textAt(sqlite3_stmt* stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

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
        e.kind = textAt(stmt, 1);
        e.reason = textAt(stmt, 2);
        e.member = textAt(stmt, 3);
        e.beneficiary = textAt(stmt, 4);
        e.plan = textAt(stmt, 5);
        e.remark = textAt(stmt, 6);
        e.amount = float(sqlite3_column_double(stmt, 7));
        e.date = store::parseStoredDate(textAt(stmt, 8));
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
    sqlite3* db = LedgerBook::instance().db();
    for (auto _ : state) {
        auto entries = rawQuery(db);
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(state.iterations() * ledgerRows);
}
BENCHMARK(BM_LedgerRawQuery)->Unit(benchmark::kMillisecond);

void BM_LedgerRawQuerySorted(benchmark::State& state)
{
    sqlite3* db = LedgerBook::instance().db();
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
    LedgerBook::instance();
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
    sqlite3* db = LedgerBook::instance().db();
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
    LedgerBook::instance();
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
    LedgerBook::instance();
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
