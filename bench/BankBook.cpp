/*
 * Writes, once, the generated book for the bank overview benchmarks and returns its directory.
 * directory reuses a folder that already holds 库.mdb. Otherwise writeGeneratedBook runs fill,
 * which inserts the banks, then the bank operations, the loans and the trades through prepared
 * statements inside one transaction. A fixed seed makes each written book the same.
 */
#include "bench/BankBook.h"

#include <QDate>
#include <QFileInfo>
#include <cstdio>
#include <random>
#include <sqlcipher/sqlite3.h>

#include "bench/GeneratedBook.h"

namespace {

QString bankName(int i)
{
    static const char* const firms[] = {"工商", "农业", "建设", "中国", "交通", "招商", "浦发", "兴业", "民生", "中信"};
    // The firm comes from i's last digit and the branch number from the rest. For example, i = 23
    // gives firms[3] and branch 3, so indexes 0 to 49 get fifty distinct names.
    return QStringLiteral("%1银行%2支行").arg(QString::fromUtf8(firms[i % 10])).arg(i / 10 + 1);
}

class Insert {
public:
    // When prepare fails, SQLite leaves the statement null, which ok reports; finalizing a null
    // statement is a no-op.
    Insert(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Insert() { sqlite3_finalize(m_stmt); }
    bool ok() const { return m_stmt; }
    void text(int index, const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed
        // when text returns.
        sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void number(int index, double value) { sqlite3_bind_double(m_stmt, index, value); }
    bool run()
    {
        const bool done = sqlite3_step(m_stmt) == SQLITE_DONE;
        // Reset readies the statement for the next row; SQLite keeps the bindings until they are
        // overwritten.
        sqlite3_reset(m_stmt);
        return done;
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

bool fill(sqlite3* db)
{
    // These are drawn with pick % 10, so about six in ten operations are 存款, three 取款 and one 贷款;
    // three of the seven remarks are empty.
    static const char* const kinds[] = {"存款", "存款", "存款", "存款", "存款", "存款", "取款", "取款", "取款", "贷款"};
    static const char* const remarks[] = {"", "", "", "工资", "定期", "房贷", "转存"};
    // Every value comes from this one generator, so reordering or adding any pick call changes all
    // data drawn after it.
    std::mt19937 random(2010);
    std::uniform_int_distribution<int> pick(0, 9999);
    const QDate first(2000, 1, 1);
    // A day 0 to 9999 days after the first, always at midnight.
    auto date = [&] { return first.addDays(pick(random)).toString(Qt::ISODate) + QStringLiteral("T00:00:00"); };
    // The result is (pick × 7 + 50) / 10, so 0 gives 5.0 and 9999 gives 7004.3. It is rounded
    // through float before becoming a double.
    auto amount = [&] { return double(float(pick(random) * 7 + 50) / 10.0f); };

    Insert bank(db, "INSERT INTO \"银行\" (\"银行\") VALUES (?)");
    Insert operation(db, "INSERT INTO \"存贷\" (\"银行\", \"日期\", \"备注\", \"金额\", \"存贷\") VALUES (?,?,?,?,?)");
    Insert loan(db, "INSERT INTO \"借款\" (\"姓名\", \"日期\", \"备注\", \"金额\", \"进出\") VALUES (?,?,?,?,?)");
    Insert trade(db, "INSERT INTO \"交易\" (\"项目\", \"日期\", \"备注\", \"金额\") VALUES (?,?,?,?)");
    // Nothing is inserted unless all four statements prepared and BEGIN succeeded; each loop then
    // stops at its first failed row.
    bool ok = bank.ok() && operation.ok() && loan.ok() && trade.ok() &&
              sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (int i = 0; ok && i < BankBook::banks; ++i) {
        bank.text(1, bankName(i));
        ok = bank.run();
    }
    for (int i = 0; ok && i < BankBook::operations; ++i) {
        // Only names bankName gives for 0 to 49 are drawn, so every operation names a bank
        // inserted above.
        operation.text(1, bankName(pick(random) % BankBook::banks));
        operation.text(2, date());
        operation.text(3, QString::fromUtf8(remarks[pick(random) % 7]));
        operation.number(4, amount());
        operation.text(5, QString::fromUtf8(kinds[pick(random) % 10]));
        ok = operation.run();
    }
    for (int i = 0; ok && i < BankBook::loans; ++i) {
        loan.text(1, QStringLiteral("借款人%1").arg(i % 17));
        loan.text(2, date());
        loan.text(3, pick(random) % 2 ? QStringLiteral("是") : QStringLiteral("否"));
        loan.number(4, amount());
        loan.text(5, pick(random) % 2 ? QStringLiteral("借出") : QStringLiteral("借入"));
        ok = loan.run();
    }
    static const char* const items[] = {"投资", "股票", "基金"};
    for (int i = 0; ok && i < BankBook::trades; ++i) {
        trade.text(1, QString::fromUtf8(items[pick(random) % 3]));
        trade.text(2, date());
        trade.text(3, QString::fromUtf8(remarks[pick(random) % 7]));
        trade.number(4, amount());
        ok = trade.run();
    }
    // COMMIT runs only when every earlier step succeeded.
    return ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

QString BankBook::directory()
{
    const QString directory = generatedBooksRoot() + QStringLiteral("/bank-10k");
    // An existing 库.mdb is used as it is; its contents are not checked.
    if (QFileInfo::exists(directory + QStringLiteral("/库.mdb")))
        return directory;
    std::fprintf(stderr, "writing the bank book into %s\n", qPrintable(directory));
    if (!writeGeneratedBook(directory, fill)) {
        std::fprintf(stderr, "could not write the bank book\n");
        return QString();
    }
    return directory;
}
