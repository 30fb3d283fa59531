/*
 * Lists the generated ledger books the benchmarks run on, and writes one on first use. all holds
 * the fixed list and named looks a book up by name. directory reuses the book's folder if 库.mdb is
 * there, or else writes it through writeGeneratedBook with fill. fill takes one timestamp per
 * entry from entryMinutes, in time order or random order as the book says, and inserts every entry
 * into 收支表 in a single transaction from a fixed seed.
 */
#include "bench/BenchBook.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <random>
#include <sqlcipher/sqlite3.h>

#include "bench/GeneratedBook.h"

namespace {

// Minutes since the first day, one per entry: sorted they are the order the days went by.
std::vector<qint64> entryMinutes(const BenchBook& book, std::mt19937& random, qint64 days)
{
    // From 1999-01-01 through 2025-12-31 there are 9862 days, so minutes run from 0 to 14,201,279;
    // two entries may draw the same minute.
    std::uniform_int_distribution<qint64> minute(0, days * 1440 - 1);
    std::vector<qint64> minutes(size_t(book.rows));
    for (qint64& m : minutes)
        m = minute(random);
    // The draws don't depend on the order, so a book and its -random twin share the same set of
    // moments. Only which entry gets which moment, and the insert order, differ.
    if (book.randomOrder)
        return minutes;
    std::sort(minutes.begin(), minutes.end());
    // Now and then an entry is typed a little late.
    for (size_t i = 0; i + 40 < minutes.size(); i += 97)
        std::swap(minutes[i], minutes[i + 40]);
    return minutes;
}

bool fill(sqlite3* db, const BenchBook& book)
{
    static const char* const incomes[] = {"工资", "奖金", "利息", "兼职", "其他收入"};
    static const char* const expenses[] = {"菜", "房租", "电费", "水费", "燃气", "交通", "衣服", "医疗",
                                           "教育", "通讯", "日用品", "外出吃饭", "人情", "旅游", "其他"};
    static const char* const members[] = {"爸爸", "妈妈", "小明", "小红", "奶奶"};
    static const char* const remarks[] = {"", "", "", "超市", "网上买的", "月底结清"};

    std::mt19937 random(2010);
    const QDate first(1999, 1, 1);
    // daysTo counts the gap, so adding 1 includes the last day itself.
    const qint64 days = first.daysTo(QDate(2025, 12, 31)) + 1;
    const std::vector<qint64> minutes = entryMinutes(book, random, days);

    sqlite3_stmt* insert = nullptr;
    const char* sql = "INSERT INTO \"收支表\" (\"收支\", \"日期\", \"事由\", \"支配人员\", \"金额\", \"受益范围\", \"计划\","
                      " \"补充说明\", \"月份\", \"年份\") VALUES (?,?,?,?,?,?,?,?,?,?)";
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, sql, -1, &insert, nullptr) != SQLITE_OK)
        return false;
    std::uniform_int_distribution<int> pick(0, 999);
    // A length of −1 reads up to the terminating NUL; SQLITE_TRANSIENT copies, so the reused date
    // buffers can change on the next row.
    auto text = [&](int index, const char* value) { sqlite3_bind_text(insert, index, value, -1, SQLITE_TRANSIENT); };
    bool ok = true;
    for (size_t i = 0; ok && i < minutes.size(); ++i) {
        const QDate day = first.addDays(minutes[i] / 1440);
        const int minute = int(minutes[i] % 1440);
        // The longest date, "YYYY-MM-DDTHH:MM:00", takes 20 bytes with its NUL; month and year
        // need at most 3 and 5.
        char date[24], month[4], year[8];
        std::snprintf(date, sizeof date, "%04d-%02d-%02dT%02d:%02d:00", day.year(), day.month(), day.day(),
                      minute / 60, minute % 60);
        std::snprintf(month, sizeof month, "%d", day.month());
        std::snprintf(year, sizeof year, "%d", day.year());
        // pick runs 0 to 999, so about 12 % of entries are income.
        const bool income = pick(random) < 120;
        const char* member = members[pick(random) % 5];
        // Income is 500 to 10,490 in steps of 10; spending is 5.0 to 704.3, rounded through float.
        const float amount = income ? float(pick(random) * 10 + 500) : float(pick(random) * 7 + 50) / 10.0f;
        text(1, income ? "收入" : "支出");
        text(2, date);
        text(3, income ? incomes[pick(random) % 5] : expenses[pick(random) % 15]);
        text(4, member);
        sqlite3_bind_double(insert, 5, double(amount));
        // About 60 % of entries benefit 家  庭 and the rest the member who spent; about 30 % are
        // marked 是 for 计划.
        text(6, pick(random) < 600 ? "家  庭" : member);
        text(7, pick(random) < 300 ? "是" : "否");
        text(8, remarks[pick(random) % 6]);
        // Month and year are stored as unpadded text, such as 3 and 1999.
        text(9, month);
        text(10, year);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    return ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

QString BenchBook::directory() const
{
    const QString directory = generatedBooksRoot() + QLatin1Char('/') + name;
    if (QFileInfo::exists(directory + QStringLiteral("/库.mdb")))
        return directory;
    std::fprintf(stderr, "writing the book %s (%d entries) into %s\n", qPrintable(name), rows, qPrintable(directory));
    QElapsedTimer clock;
    clock.start();
    const bool written = writeGeneratedBook(directory, [this](sqlite3* db) {
        // Every page stays in memory until the commit: random index inserts write each once.
        return sqlite3_exec(db, "PRAGMA cache_size=-1000000", nullptr, nullptr, nullptr) == SQLITE_OK && fill(db, *this);
    });
    if (!written) {
        std::fprintf(stderr, "could not write the book %s\n", qPrintable(name));
        return QString();
    }
    // elapsed is in milliseconds and is shown as whole seconds.
    std::fprintf(stderr, "wrote the book %s in %.0f s\n", qPrintable(name), double(clock.elapsed()) / 1000.0);
    return directory;
}

const std::vector<BenchBook>& BenchBook::all()
{
    // Built once on first call and kept for the program's life, so pointers that named returns
    // stay valid; the names are all different.
    static const std::vector<BenchBook> books{{QStringLiteral("1k"), 1000, false},
                                              {QStringLiteral("10k"), 10000, false},
                                              {QStringLiteral("100k"), 100000, false},
                                              {QStringLiteral("100k-random"), 100000, true},
                                              {QStringLiteral("1m"), 1000000, false},
                                              {QStringLiteral("1m-random"), 1000000, true}};
    return books;
}

const BenchBook* BenchBook::named(const QString& name)
{
    for (const BenchBook& book : all())
        if (book.name == name)
            return &book;
    // An unknown name gives null.
    return nullptr;
}
