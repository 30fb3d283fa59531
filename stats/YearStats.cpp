/*
 * Builds the yearly statistics from twelve months of entries: each entry is added to its month's
 * sums and to the year's sums. Each month then yields one list row, blank when the month had no
 * entries, and a totals row closes the list.
 */
#include "stats/YearStats.h"

#include "toolkit/values/Values.h"

namespace stats {

YearStats yearStats(const std::array<std::vector<StatsEntry>, 12>& months)
{
    YearStats stats;
    for (size_t j = 0; j < months.size(); ++j) {
        IncomeExpense& month = stats.months[j];
        for (const StatsEntry& entry : months[j]) {
            month.add(entry.amount, entry.kind);
            stats.year.add(entry.amount, entry.kind);
        }
        // An empty month still keeps its zero sums in stats.months, so its bars read 0; only its
        // list row is left blank.
        if (months[j].empty()) {
            stats.lines.emplace_back();
            continue;
        }
        // A month that is overspent gets the 超支 mark with kWarning; any other month with entries
        // gets no text and kMonthMark.
        const bool overspent = isOverspent(month.difference());
        // Index j is month j + 1, so index 0 is labelled 1月.
        stats.lines.push_back({values::toText(int(j) + 1) + QStringLiteral("月"), sumText(month.income),
                               sumText(month.expense), differenceText(month.difference()),
                               overspent ? QStringLiteral("超支") : QString(), overspent ? kWarning : kMonthMark});
    }
    // A year has one threshold only: any overspending is serious.
    const bool overspent = isOverspent(stats.year.difference());
    stats.lines.push_back({QStringLiteral("合计"), sumText(stats.year.income), sumText(stats.year.expense),
                           differenceText(stats.year.difference()), overspent ? QStringLiteral("严重") : QString(),
                           overspent ? kWarning : kNoWarning});
    return stats;
}

} // namespace stats
