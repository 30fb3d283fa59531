#include "bench/RawLedger.h"

#include <QDate>

#include "store/Book.h"
#include "store/ConnectionState.h"
#include "toolkit/ReportList.h"
#include "toolkit/values/Values.h"

namespace {

QString text(sqlite3_stmt* stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

// The date part of a stored "yyyy-MM-ddTHH:mm:ss", read off its digits.
QString dateText(sqlite3_stmt* stmt, int column)
{
    const auto* s = sqlite3_column_text(stmt, column);
    if (!s || sqlite3_column_bytes(stmt, column) < 10)
        return QString();
    auto number = [&](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i)
            n = n * 10 + (s[i] - '0');
        return n;
    };
    return values::toText(QDate(number(0, 4), number(5, 2), number(8, 2)));
}

} // namespace

RawLedger::~RawLedger()
{
    sqlite3_finalize(m_select);
}

bool RawLedger::open(const QString& path)
{
    sqlite3_finalize(m_select);
    m_select = nullptr;
    if (m_connection.open(path, store::bookKey()) != 1)
        return false;
    const char* sql = "SELECT \"编号\", \"收支\", \"事由\", \"支配人员\", \"受益范围\", \"计划\", \"补充说明\", \"金额\", \"日期\""
                      " FROM \"收支表\" ORDER BY \"日期\", rowid";
    return sqlite3_prepare_v2(m_connection.state()->db, sql, -1, &m_select, nullptr) == SQLITE_OK;
}

int RawLedger::fill(toolkit::ReportList& list)
{
    list.setVisible(true);
    list.deleteAllRows();
    if (!m_select)
        return -1;
    int i = 0;
    int step;
    while ((step = sqlite3_step(m_select)) == SQLITE_ROW) {
        const int row = list.appendRow();
        list.setCellText(row, 0, values::toText(qint64(sqlite3_column_int64(m_select, 0))));
        list.setCellText(row, 1, values::toText(++i));
        list.setCellText(row, 2, text(m_select, 1));
        list.setCellText(row, 3, dateText(m_select, 8));
        list.setCellText(row, 4, text(m_select, 2));
        list.setCellText(row, 5, text(m_select, 3));
        list.setCellText(row, 6, text(m_select, 4));
        const bool amount = sqlite3_column_type(m_select, 7) != SQLITE_NULL;
        list.setCellText(row, 7, amount ? values::toText(float(sqlite3_column_double(m_select, 7))) : QString());
        list.setCellText(row, 8, text(m_select, 5));
        list.setCellText(row, 9, text(m_select, 6));
    }
    sqlite3_reset(m_select);
    return step == SQLITE_DONE ? i : -1;
}
