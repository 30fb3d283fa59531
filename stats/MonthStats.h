#pragma once

#include <QString>
#include <vector>

#include "stats/MoneySums.h"
#include "stats/StatsLine.h"

namespace stats {

// An entry as the statistics read it: its amount, its 收支 and, for the monthly statistics, the
// value of the grouping field (事由 or 支配人员).
struct StatsEntry {
    float amount = 0;
    QString kind;
    QString group;
};

// The monthly statistics of one month's entries in the order the sorted table delivers them.
struct MonthStats {
    // A row per run of equal group values (a value coming back after another starts a new row),
    // then the totals row. A month without entries has one blank row before the totals.
    std::vector<StatsLine> lines;
    // Per group row its sums: its bars. None for a month without entries, which leaves the bar
    // chart as it was.
    std::vector<IncomeExpense> groups;
    IncomeExpense month;
};

MonthStats monthStats(const std::vector<StatsEntry>& entries);

} // namespace stats
