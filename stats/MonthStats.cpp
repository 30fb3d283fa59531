/*
 * Turns a month's entries, sorted by the group field, into list lines: one per run of equal group
 * values, numbered from 1 in run order, then a totals line with the overspend warning. Each entry
 * goes into its run's sums and into the month's sums in the same pass.
 */
#include "stats/MonthStats.h"

#include "toolkit/values/Values.h"

namespace stats {

namespace {

StatsLine groupLine(int number, const IncomeExpense& sums, const QString& value)
{
    return {values::toText(number), sumText(sums.income), sumText(sums.expense), differenceText(sums.difference()),
            value, -1};
}

// The warning: none, "超支" up to 1000 over the income, "严重超支" beyond.
StatsLine monthTotals(const IncomeExpense& month)
{
    const double difference = month.difference();
    StatsLine totals{QStringLiteral("合计"), sumText(month.income), sumText(month.expense),
                     differenceText(difference), QString(), kNoWarning};
    if (isOverspent(difference)) {
        // Example: a difference of -500 plus 1000 gives 500, which is not below -1e-7, so 超支; a
        // difference of -1500 gives -500, so 严重超支.
        totals.note = isOverspent(difference + 1000) ? QStringLiteral("严重超支") : QStringLiteral("超支");
        totals.image = kWarning;
    }
    return totals;
}

} // namespace

MonthStats monthStats(const std::vector<StatsEntry>& entries)
{
    MonthStats stats;
    std::vector<QString> values;
    for (const StatsEntry& entry : entries) {
        // Only the group just before is compared: the rows follow the table's order.
        if (values.empty() || entry.group != values.back()) {
            values.push_back(entry.group);
            stats.groups.emplace_back();
        }
        stats.groups.back().add(entry.amount, entry.kind);
        stats.month.add(entry.amount, entry.kind);
    }
    for (size_t i = 0; i < stats.groups.size(); ++i)
        stats.lines.push_back(groupLine(int(i) + 1, stats.groups[i], values[i]));
    if (entries.empty())
        stats.lines.emplace_back();
    stats.lines.push_back(monthTotals(stats.month));
    return stats;
}

} // namespace stats
