#pragma once

#include <array>
#include <vector>

#include "stats/MoneySums.h"
#include "stats/MonthStats.h"
#include "stats/StatsLine.h"

namespace stats {

// The yearly statistics: the entries of each month (their group is not looked at), month 1 first.
struct YearStats {
    // Twelve month rows, then the totals row. A month without entries is a wholly blank row.
    std::vector<StatsLine> lines;
    // Each month's sums: its bars, 0 for a month without entries.
    std::array<IncomeExpense, 12> months;
    // Summed entry by entry through the year, not from the months' sums.
    IncomeExpense year;
};

YearStats yearStats(const std::array<std::vector<StatsEntry>, 12>& months);

} // namespace stats
