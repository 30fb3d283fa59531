#pragma once

#include <QString>
#include <vector>

#include "bench/RawConnection.h"
#include "stats/MonthStats.h"

struct sqlite3_stmt;

class QLabel;
class QLineEdit;
class QWidget;
namespace toolkit {
class BarChart;
class PieChart;
class ReportList;
}

// The statistics straight from SQLite into the same list, labels and charts, with the same
// figures: the least a press has to do. The connection is opened as the program opens one (same
// key derivation and settings); each statement is prepared once.
class RawStats {
public:
    // The units the statistics write, and the boxes they read, of a main window.
    struct Units {
        toolkit::ReportList* list = nullptr;
        toolkit::BarChart* bar = nullptr;
        toolkit::PieChart* pie = nullptr;
        QLabel* title = nullptr;
        QLineEdit* year = nullptr;
        QLineEdit* month = nullptr;
        static Units of(const QWidget& mainWindow);
        bool ok() const { return list && bar && pie && title && year && month; }
    };

    bool open(const QString& path);
    // The month by 事由 or 支配人员, and the year; false when a read failed.
    bool month(const Units& units, const QString& groupField);
    bool year(const Units& units);

private:
    // The entries of one month of one year; false when a step failed.
    bool read(sqlite3_stmt* select, const QString& month, const QString& year, bool grouped,
              std::vector<stats::StatsEntry>& entries);

    RawConnection m_book;
    sqlite3_stmt* m_byReason = nullptr;
    sqlite3_stmt* m_byMember = nullptr;
    sqlite3_stmt* m_plain = nullptr;
};
