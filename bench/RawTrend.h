#pragma once

#include <QString>

#include "bench/RawConnection.h"

struct sqlite3_stmt;

namespace toolkit {
class LineChart;
}

// The trend views' sums straight from SQLite into the trend chart, written as the view writes
// them: the least a press has to do. The connection is opened as the program opens one (same
// key derivation and settings) and every statement is prepared once.
class RawTrend {
public:
    bool open(const QString& path);
    // The year's income and expense month by month into series 0 and 1; false when a read failed.
    bool incomeExpense(toolkit::LineChart& chart, const QString& yearText);
    // One series per member of 用户 (the exit-record row left out), each member's expense by month.
    bool spending(toolkit::LineChart& chart, const QString& yearText);

private:
    // The rows a bound statement gives, summed into income and expense in single precision.
    bool sum(sqlite3_stmt* stmt, float& income, float& expense);

    RawConnection m_book;
    sqlite3_stmt* m_month = nullptr;
    sqlite3_stmt* m_members = nullptr;
    sqlite3_stmt* m_memberMonth = nullptr;
};
