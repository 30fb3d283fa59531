#include "bench/BenchBook.h"

#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "store/Book.h"
#include "store/ConnectionState.h"
#include "store/StoredDate.h"
#include "store/StoredText.h"

BenchBook& BenchBook::instance()
{
    static BenchBook book;
    return book;
}

BenchBook::BenchBook()
{
    const QString path = m_dir.filePath(QStringLiteral("库.mdb"));
    m_ok = m_dir.isValid() && store::createBook(path, store::bookKey()) == 1 &&
           m_connection.open(path, store::bookKey()) == 1 && fill();
    if (!m_ok)
        std::fprintf(stderr, "could not write the benchmark book\n");
    store::setBookDirectory(m_dir.path());
}

sqlite3* BenchBook::db()
{
    return m_connection.state()->db;
}

bool BenchBook::fill()
{
    static const char* const incomes[] = {"工资", "奖金", "利息", "其他收入"};
    static const char* const expenses[] = {"菜", "房租", "电费", "水费", "交通", "衣服", "医疗", "教育", "其他"};
    static const char* const members[] = {"爸爸", "妈妈", "小明", "奶奶"};
    static const char* const remarks[] = {"", "", "", "超市", "网上买的", "月底结清"};

    std::mt19937 random(2010);
    const qint64 first = QDate(2005, 1, 1).toJulianDay();
    const qint64 last = QDate(2016, 12, 31).toJulianDay();
    std::uniform_int_distribution<qint64> day(first, last);
    std::uniform_int_distribution<int> second(0, 86399);
    std::vector<QDateTime> dates;
    dates.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        dates.emplace_back(QDate::fromJulianDay(day(random)), QTime(0, 0).addSecs(second(random) / 60 * 60));
    // Entries are typed as the days go by, now and then one late.
    std::sort(dates.begin(), dates.end());
    for (int i = 0; i + 40 < kRows; i += 97)
        std::swap(dates[size_t(i)], dates[size_t(i + 40)]);

    sqlite3* handle = db();
    if (sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    sqlite3_stmt* insert = nullptr;
    const char* sql = "INSERT INTO \"收支表\" (\"收支\", \"日期\", \"事由\", \"支配人员\", \"金额\", \"受益范围\", \"计划\","
                      " \"补充说明\", \"月份\", \"年份\") VALUES (?,?,?,?,?,?,?,?,?,?)";
    if (sqlite3_prepare_v2(handle, sql, -1, &insert, nullptr) != SQLITE_OK)
        return false;
    std::uniform_int_distribution<int> pick(0, 999);
    auto text = [&](int index, const QByteArray& value) {
        sqlite3_bind_text(insert, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    };
    bool ok = true;
    for (int i = 0; ok && i < kRows; ++i) {
        const bool income = pick(random) < 120;
        const QDateTime& date = dates[size_t(i)];
        const char* member = members[pick(random) % 4];
        const float amount = income ? float(pick(random) * 10 + 500) : float(pick(random) * 7 + 50) / 10.0f;
        text(1, QByteArray(income ? "收入" : "支出"));
        text(2, store::storedDateText(date).toUtf8());
        text(3, QByteArray(income ? incomes[pick(random) % 4] : expenses[pick(random) % 9]));
        text(4, QByteArray(member));
        sqlite3_bind_double(insert, 5, double(amount));
        text(6, QByteArray(pick(random) < 600 ? "家  庭" : member));
        text(7, QByteArray(pick(random) < 300 ? "是" : "否"));
        text(8, QByteArray(remarks[pick(random) % 6]));
        text(9, QByteArray::number(date.date().month()));
        text(10, QByteArray::number(date.date().year()));
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    return ok && sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

QString textColumn(sqlite3_stmt* stmt, int index)
{
    return store::storedText(reinterpret_cast<const char*>(sqlite3_column_text(stmt, index)),
                             sqlite3_column_bytes(stmt, index));
}
