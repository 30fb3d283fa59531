#pragma once

#include <QString>
#include <span>

#include "stats/MoneySums.h"

namespace toolkit {
class BarChart;
class PieChart;
}

namespace stats {

// The statistics' two charts as the views and their raw bench read write them.

// A category per sums, labelled with its number from 1: the income in series 0, the expense in
// series 1. The chart gets exactly these categories, and the title.
void writeBars(toolkit::BarChart& bar, const QString& title, std::span<const IncomeExpense> sums);

// The title, the income in slice 0 and the expense in slice 1. A negative sum goes as it is: the
// chart draws it as an empty slice and its text shows the figure the list shows.
void writePie(toolkit::PieChart& pie, const QString& title, const IncomeExpense& sums);

// Every bar and both slices at 0, titles and categories as they are: what the charts show after
// a press whose reads failed, so no figure of an earlier press stays in sight.
void zeroCharts(toolkit::BarChart& bar, toolkit::PieChart& pie);

} // namespace stats
