/*
 * Fills the statistics list: first the column titles and widths, then one row per StatsLine.
 */
#include "stats/StatsList.h"

#include "toolkit/ReportList.h"

namespace stats {

void setStatsColumns(toolkit::ReportList& list, const std::array<StatsColumn, 5>& columns)
{
    for (int c = 0; c < int(columns.size()); ++c) {
        list.setColumnTitle(c + 1, columns[size_t(c)].title);
        list.setColumnWidth(c + 1, columns[size_t(c)].width);
    }
}

void appendStatsLines(toolkit::ReportList& list, const std::vector<StatsLine>& lines)
{
    for (const StatsLine& line : lines) {
        const int row = list.appendRow();
        // The pointers are in column order, so texts[c] goes into column c + 1: the label into
        // column 1 through the note into column 5.
        const QString* texts[] = {&line.label, &line.income, &line.expense, &line.difference, &line.note};
        for (int c = 0; c < 5; ++c)
            list.setCellText(row, c + 1, *texts[c]);
        // A negative image, such as the default -1, sets no picture.
        if (line.image >= 0)
            list.setCellImage(row, 5, line.image);
    }
}

} // namespace stats
