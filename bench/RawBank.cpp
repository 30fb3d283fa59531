/*
 * Fills the bank overview and one bank's detail straight from SQLite. Each statement is kept in
 * its own member through statement(), prepared on the first call and reused afterwards. eachRow
 * steps a statement to its end and resets it for the next press. fillOverview writes the bank
 * selector, the loans list, the trades list and a per-bank balance list with a totals row.
 * fillDetail lists one bank's operations with deposit and loan totals.
 */
#include "bench/RawBank.h"

#include <QComboBox>
#include <QLabel>
#include <algorithm>

#include "bench/RawColumns.h"
#include "toolkit/ReportList.h"
#include "toolkit/values/Values.h"

namespace {

QString amountText(sqlite3_stmt* stmt, int column)
{
    // The amount is narrowed to float before it is turned into text.
    return values::toText(float(sqlite3_column_double(stmt, column)));
}

// Steps through the rows, then makes the statement ready for the next press; false on a failed read.
template <typename Row>
bool eachRow(sqlite3_stmt* stmt, Row row)
{
    // A statement that failed to prepare is null here, and this counts as a failed read.
    if (!stmt)
        return false;
    int step;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW)
        row();
    // Resetting keeps the statement ready for the next press; the step result still tells a
    // finished read from an error.
    sqlite3_reset(stmt);
    return step == SQLITE_DONE;
}

} // namespace

bool RawBank::open(const QString& path)
{
    return m_book.open(path);
}

sqlite3_stmt* RawBank::statement(sqlite3_stmt*& kept, const char* sql)
{
    // A failed prepare leaves kept null, so the next call tries again.
    if (!kept)
        kept = m_book.prepare(sql);
    return kept;
}

bool RawBank::fillOverview(const BankUnits& units)
{
    using toolkit::ReportList;
    for (QWidget* unit : std::initializer_list<QWidget*>{units.balances, units.loans, units.trades, units.title,
                                                         units.tradeCaption, units.loanCaption, units.prompt,
                                                         units.detailButton, units.selector})
        unit->setVisible(true);
    units.title->setText(QStringLiteral("银 行 存 贷 列 表"));
    units.prompt->setText(QStringLiteral("选择银行："));

    ReportList& balances = *units.balances;
    balances.deleteColumn(6);
    balances.setColumnTitle(1, QStringLiteral("ID"));
    balances.setColumnWidth(1, 40);
    balances.setColumnWidth(2, 140);
    balances.setColumnTitle(2, QStringLiteral("银  行"));
    balances.setColumnWidth(3, 90);
    balances.setColumnTitle(3, QStringLiteral("现有存款"));
    balances.setColumnWidth(4, 90);
    balances.setColumnTitle(4, QStringLiteral("现有贷款"));
    balances.setColumnTitle(5, QStringLiteral("备注"));
    balances.setColumnWidth(5, 72);

    units.selector->clear();
    sqlite3_stmt* banks = statement(m_banks, "SELECT \"银行\" FROM \"银行\" ORDER BY rowid");
    // Each read below is evaluated before "&& ok", so every list is filled even after an earlier
    // read failed. ok ends up false if any read failed.
    bool ok = eachRow(banks, [&] { units.selector->addItem(raw::text(banks, 0)); });
    units.selector->setCurrentIndex(0);

    ReportList& loans = *units.loans;
    loans.deleteAllRows();
    sqlite3_stmt* loan = statement(
        m_loans, "SELECT \"姓名\", \"进出\", \"金额\", \"日期\", \"备注\", \"编号\" FROM \"借款\" ORDER BY rowid");
    ok = eachRow(loan, [&] {
        const int row = loans.appendRow();
        loans.setCellText(row, 0, raw::text(loan, 1));
        loans.setCellText(row, 3, raw::dateText(loan, 3));
        loans.setCellText(row, 1, amountText(loan, 2));
        loans.setCellText(row, 2, raw::text(loan, 0));
        loans.setCellText(row, 4, raw::text(loan, 4));
        loans.setCellText(row, 5, values::toText(qint64(sqlite3_column_int64(loan, 5))));
    }) && ok;

    ReportList& trades = *units.trades;
    trades.deleteAllRows();
    sqlite3_stmt* trade =
        statement(m_trades, "SELECT \"项目\", \"金额\", \"日期\", \"备注\" FROM \"交易\" ORDER BY rowid");
    ok = eachRow(trade, [&] {
        const int row = trades.appendRow();
        trades.setCellText(row, 0, raw::text(trade, 0));
        trades.setCellText(row, 2, raw::dateText(trade, 2));
        trades.setCellText(row, 1, amountText(trade, 1));
        trades.setCellText(row, 3, raw::text(trade, 3));
    }) && ok;

    balances.deleteAllRows();
    // This blank row becomes the first bank's row: bank k is written to row k - 1.
    balances.appendRow();
    sqlite3_stmt* operation = statement(
        m_operations, "SELECT \"银行\", \"存贷\", \"金额\", \"备注\" FROM \"存贷\" ORDER BY \"银行\", rowid");
    float deposit = 0, loanSum = 0, allDeposits = 0, allLoans = 0;
    int k = 0;
    QByteArray bank;
    // Writes the running sums of bank k into row k - 1.
    auto closeBank = [&] {
        balances.setCellText(k - 1, 3, values::toText(deposit));
        balances.setCellText(k - 1, 4, values::toText(loanSum));
    };
    ok = eachRow(operation, [&] {
        // The view points into SQLite's buffer, which is only valid until the next step, so the
        // current bank name is copied with toByteArray.
        const QByteArrayView name(reinterpret_cast<const char*>(sqlite3_column_text(operation, 0)),
                                  sqlite3_column_bytes(operation, 0));
        if (k == 0 || name != bank) {
            if (k > 0) {
                closeBank();
                balances.appendRow();
            }
            ++k;
            bank = name.toByteArray();
            deposit = loanSum = 0;
            balances.setCellText(k - 1, 1, values::toText(k));
            balances.setCellText(k - 1, 2, QString::fromUtf8(bank));
        }
        const float amount = float(sqlite3_column_double(operation, 2));
        // 存款 adds, 取款 subtracts and 贷款 adds to loans; any other value changes no sum. Example: A
        // 存款 100, A 取款 30, B 贷款 50 gives A 70 / 0 and B 0 / 50, and totals 70 and 50.
        if (raw::is(operation, 1, "存款")) {
            deposit += amount;
            allDeposits += amount;
        } else if (raw::is(operation, 1, "取款")) {
            deposit -= amount;
            allDeposits -= amount;
        } else if (raw::is(operation, 1, "贷款")) {
            loanSum += amount;
            allLoans += amount;
        }
        // A later non-empty remark of the same bank overwrites an earlier one.
        if (sqlite3_column_bytes(operation, 3) > 0)
            balances.setCellText(k - 1, 5, raw::text(operation, 3));
    }) && ok;
    // With no operations k stays 0, so nothing is closed and row 0 stays blank.
    if (k > 0)
        closeBank();
    const int totals = balances.appendRow();
    // The totals row's ID is max(k, 1) + 1: 3 for two banks, and 2 when there are none.
    balances.setCellText(totals, 1, values::toText(double(std::max(k, 1)) + 1));
    balances.setCellText(totals, 3, values::toText(allDeposits));
    balances.setCellText(totals, 4, values::toText(allLoans));
    balances.setCellText(totals, 5, QStringLiteral("合计"));
    return ok;
}

bool RawBank::fillDetail(toolkit::ReportList& list, const QString& bank)
{
    list.setColumnTitle(1, QStringLiteral("ID"));
    list.setColumnWidth(1, 32);
    list.setColumnWidth(2, 114);
    list.setColumnTitle(2, QStringLiteral("银  行"));
    list.setColumnWidth(3, 50);
    list.setColumnTitle(3, QStringLiteral("存贷"));
    list.setColumnWidth(4, 74);
    list.setColumnTitle(4, QStringLiteral("金额"));
    list.setColumnTitle(5, QStringLiteral("日   期"));
    list.setColumnWidth(5, 110);
    // The remark column is added only while the list has six columns, so repeated presses do not
    // add it again.
    if (list.columnCount() == 6)
        list.insertColumn(6, QStringLiteral("备注"), 53);
    list.deleteAllRows();

    sqlite3_stmt* select = statement(m_detail, "SELECT \"银行\", \"存贷\", \"金额\", \"日期\", \"备注\" FROM \"存贷\""
                                               " WHERE \"银行\"=? ORDER BY rowid");
    if (!select)
        return false;
    const QByteArray name = bank.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because name goes away when this call returns.
    sqlite3_bind_text(select, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    float deposit = 0, loan = 0;
    int counter = 1;
    const bool ok = eachRow(select, [&] {
        const int row = list.appendRow();
        list.setCellText(row, 1, values::toText(counter));
        list.setCellText(row, 3, raw::text(select, 1));
        const float amount = float(sqlite3_column_double(select, 2));
        list.setCellText(row, 4, values::toText(amount));
        list.setCellText(row, 2, raw::text(select, 0));
        list.setCellText(row, 5, raw::dateText(select, 3));
        list.setCellText(row, 6, raw::text(select, 4));
        if (raw::is(select, 1, "存款"))
            deposit += amount;
        else if (raw::is(select, 1, "取款"))
            deposit -= amount;
        else if (raw::is(select, 1, "贷款"))
            loan += amount;
        ++counter;
    });
    // The two totals rows are added even when the read failed. Their IDs follow the operations:
    // with 3 operations counter ends at 4, so the totals get 4 and 5.
    int row = list.appendRow();
    list.setCellText(row, 1, values::toText(counter));
    list.setCellText(row, 4, values::toText(deposit));
    list.setCellText(row, 2, QStringLiteral("合计存款"));
    row = list.appendRow();
    list.setCellText(row, 1, values::toText(double(counter) + 1));
    list.setCellText(row, 4, values::toText(loan));
    list.setCellText(row, 2, QStringLiteral("合计贷款"));
    return ok;
}
