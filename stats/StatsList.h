#pragma once

#include <QString>
#include <array>
#include <vector>

#include "stats/StatsLine.h"

namespace toolkit {
class ReportList;
}

namespace stats {

struct StatsColumn {
    QString title;
    int width = 0;
};

// Titles and widths of columns 1 to 5 of the statistics list; column 0 stays as it is.
void setStatsColumns(toolkit::ReportList& list, const std::array<StatsColumn, 5>& columns);

// One list row per line, behind the rows there; column 5 gets the line's picture when it has one.
void appendStatsLines(toolkit::ReportList& list, const std::vector<StatsLine>& lines);

} // namespace stats
