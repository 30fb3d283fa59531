/*
 * Writes income and expense sums into the bar and pie charts, or zeroes them. Each value is set
 * only after the category, series or slice it belongs to has been selected.
 */
#include "stats/StatsCharts.h"

#include "toolkit/BarChart.h"
#include "toolkit/PieChart.h"
#include "toolkit/values/Values.h"

namespace stats {

void writeBars(toolkit::BarChart& bar, const QString& title, std::span<const IncomeExpense> sums)
{
    bar.setTitle(title);
    // The count is set before the loop, so categories 0 to size - 1 exist. An empty span leaves
    // the chart with no categories.
    bar.setCategoryCount(int(sums.size()));
    for (int i = 0; i < int(sums.size()); ++i) {
        bar.setCurrentCategory(i);
        bar.setCategoryLabel(values::toText(i + 1));
        bar.setCurrentSeries(0);
        bar.setValue(chartValue(sums[size_t(i)].income));
        bar.setCurrentSeries(1);
        bar.setValue(chartValue(sums[size_t(i)].expense));
    }
}

void writePie(toolkit::PieChart& pie, const QString& title, const IncomeExpense& sums)
{
    pie.setTitle(title);
    pie.setCurrentSlice(0);
    pie.setValue(chartValue(sums.income));
    pie.setCurrentSlice(1);
    pie.setValue(chartValue(sums.expense));
}

void zeroCharts(toolkit::BarChart& bar, toolkit::PieChart& pie)
{
    // The loop goes by the counts the charts hold now, so every category left by an earlier press
    // is zeroed.
    for (int category = 0; category < bar.categoryCount(); ++category) {
        bar.setCurrentCategory(category);
        for (int series = 0; series < bar.seriesCount(); ++series) {
            bar.setCurrentSeries(series);
            bar.setValue(0);
        }
    }
    for (int slice = 0; slice < pie.sliceCount(); ++slice) {
        pie.setCurrentSlice(slice);
        pie.setValue(0);
    }
}

} // namespace stats
