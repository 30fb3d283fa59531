/*
 * Reads every ledger row, or the first rows rows, straight from SQLite into the ledger list's ten
 * cells, writing the same texts the view writes. open prepares the one statement and fill steps it
 * once per press and then resets it.
 */
#include "bench/RawLedger.h"

#include "bench/RawColumns.h"
#include "toolkit/ReportList.h"
#include "toolkit/values/Values.h"

bool RawLedger::open(const QString& path, int rows)
{
    QByteArray sql = "SELECT \"编号\", \"收支\", \"事由\", \"支配人员\", \"受益范围\", \"计划\", \"补充说明\", \"金额\", \"日期\""
                     " FROM \"收支表\" ORDER BY \"日期\", rowid";
    if (rows >= 0)
        sql += " LIMIT " + QByteArray::number(rows);
    // m_select stays null when the book does not open or the statement fails, and fill then gives
    // -1.
    m_select = m_book.open(path) ? m_book.prepare(sql.constData()) : nullptr;
    return m_select;
}

int RawLedger::fill(toolkit::ReportList& list)
{
    list.setVisible(true);
    // The list is cleared before the statement is checked, so a failed open leaves an empty,
    // visible list.
    list.deleteAllRows();
    if (!m_select)
        return -1;
    int i = 0;
    int step;
    while ((step = sqlite3_step(m_select)) == SQLITE_ROW) {
        const int row = list.appendRow();
        list.setCellText(row, 0, values::toText(qint64(sqlite3_column_int64(m_select, 0))));
        // Column 1 is a running number from 1 in date order, not a stored value.
        list.setCellText(row, 1, values::toText(++i));
        list.setCellText(row, 2, raw::text(m_select, 1));
        list.setCellText(row, 3, raw::dateText(m_select, 8));
        list.setCellText(row, 4, raw::text(m_select, 2));
        list.setCellText(row, 5, raw::text(m_select, 3));
        list.setCellText(row, 6, raw::text(m_select, 4));
        // A NULL amount is shown as an empty cell rather than 0.
        const bool amount = sqlite3_column_type(m_select, 7) != SQLITE_NULL;
        list.setCellText(row, 7, amount ? values::toText(float(sqlite3_column_double(m_select, 7))) : QString());
        list.setCellText(row, 8, raw::text(m_select, 5));
        list.setCellText(row, 9, raw::text(m_select, 6));
    }
    // Reset so that the next fill starts from the first row. The count is returned only when the
    // read reached its end.
    sqlite3_reset(m_select);
    return step == SQLITE_DONE ? i : -1;
}
