/*
 * Opens the book through its RawConnection, prepares three statements once, and fills a line chart
 * with monthly sums straight from SQLite. Both chart fillers bind a statement, hand it to sum,
 * which steps it to the end and resets it, so the same prepared statement can be bound again for
 * the next month or member. open has to succeed before either filler gives figures.
 */
#include "bench/RawTrend.h"

#include <QByteArray>

#include "bench/RawColumns.h"
#include "stats/MemberColour.h"
#include "stats/MoneySums.h"
#include "toolkit/LineChart.h"
#include "toolkit/values/Values.h"

namespace {

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the QByteArray may be a temporary such as
// QByteArray::number(k).
void bindText(sqlite3_stmt* stmt, int index, const QByteArray& text)
{
    sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace

bool RawTrend::open(const QString& path)
{
    if (!m_book.open(path))
        return false;
    m_month = m_book.prepare("SELECT \"收支\", \"金额\" FROM \"收支表\" WHERE \"月份\"=? AND \"年份\"=? ORDER BY rowid");
    m_members = m_book.prepare("SELECT \"用户\" FROM \"用户\" ORDER BY rowid");
    m_memberMonth = m_book.prepare("SELECT \"收支\", \"金额\" FROM \"收支表\" WHERE \"支配人员\"=? AND \"月份\"=? AND \"年份\"=?"
                                   " ORDER BY rowid");
    return m_month && m_members && m_memberMonth;
}

// Rows whose column 0 reads 收入 add to income; every other row adds to expense.
bool RawTrend::sum(sqlite3_stmt* stmt, float& income, float& expense)
{
    income = expense = 0;
    int step;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
        const float amount = float(sqlite3_column_double(stmt, 1));
        if (raw::is(stmt, 0, "收入"))
            income += amount;
        else
            expense += amount;
    }
    // The reset comes before the return so the statement is ready to be rebound even after a
    // failed step.
    sqlite3_reset(stmt);
    // An error mid-way gives false while income and expense keep the rows summed so far.
    return step == SQLITE_DONE;
}

bool RawTrend::incomeExpense(toolkit::LineChart& chart, const QString& yearText)
{
    chart.setTitle(yearText + QStringLiteral("收支走势图"));
    if (!m_month)
        return false;
    // The year goes through a number and back to text, so the bound text has the form
    // values::toText writes rather than what was typed.
    const QByteArray year = values::toText(values::toNumber(yearText)).toUtf8();
    bool ok = true;
    for (int k = 1; k <= 12; ++k) {
        bindText(m_month, 1, QByteArray::number(k));
        bindText(m_month, 2, year);
        float income = 0, expense = 0;
        // sum runs before the && so a failed month does not stop the later months being read; ok
        // stays false once any month fails.
        ok = sum(m_month, income, expense) && ok;
        // Months 1 to 12 land on points 0 to 11.
        chart.setCurrentPoint(k - 1);
        chart.setCurrentSeries(0);
        chart.setValue(stats::chartValue(double(income)));
        chart.setCurrentSeries(1);
        chart.setValue(stats::chartValue(double(expense)));
    }
    return ok;
}

bool RawTrend::spending(toolkit::LineChart& chart, const QString& yearText)
{
    chart.setTitle(yearText + QStringLiteral("花费趋势图"));
    if (!m_members)
        return false;
    QList<QByteArray> members;
    int step;
    while ((step = sqlite3_step(m_members)) == SQLITE_ROW)
        members << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(m_members, 0)),
                              sqlite3_column_bytes(m_members, 0));
    sqlite3_reset(m_members);
    if (step != SQLITE_DONE)
        return false;
    if (!members.isEmpty())
        members.removeFirst();  // the exit-record row
    chart.setSeriesCount(int(members.size()));
    const QByteArray year = values::toText(values::toNumber(yearText)).toUtf8();
    bool ok = true;
    int colour = stats::kFirstMemberColour;
    for (int j = 0; j < members.size(); ++j) {
        chart.setCurrentSeries(j);
        chart.setSeriesName(QString::fromUtf8(members[j]));
        chart.setSeriesColor(colour);
        // Each member's colour comes from the one before and a random draw, so colours after the
        // first can differ from run to run.
        colour = stats::nextMemberColour(colour, values::randomNumber(0, stats::kColourDrawMax));
        for (int k = 1; k <= 12; ++k) {
            bindText(m_memberMonth, 1, members[j]);
            bindText(m_memberMonth, 2, QByteArray::number(k));
            bindText(m_memberMonth, 3, year);
            float income = 0, expense = 0;
            ok = sum(m_memberMonth, income, expense) && ok;
            chart.setCurrentPoint(k - 1);
            chart.setValue(stats::chartValue(double(expense)));
        }
    }
    return ok;
}
