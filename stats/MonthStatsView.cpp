#include "stats/MonthStatsView.h"

#include <QLabel>
#include <QPushButton>

#include "frame/MainPanels.h"
#include "frame/WholeReads.h"
#include "stats/EntryReading.h"
#include "stats/MonthStats.h"
#include "stats/PeriodSelectors.h"
#include "stats/StatsCharts.h"
#include "stats/StatsList.h"
#include "store/Book.h"
#include "store/RecordSet.h"
#include "toolkit/BarChart.h"
#include "toolkit/PieChart.h"
#include "toolkit/ReportList.h"

MonthStatsView::MonthStatsView(const frame::MainPanels& panels, const PeriodSelectors& period, Grouping grouping)
    : m_panels(panels)
    , m_period(period)
    , m_grouping(grouping)
{
}

QPushButton* MonthStatsView::button() const
{
    return m_grouping == Grouping::Reason ? m_panels.按钮2 : m_panels.按钮3;
}

const QString& MonthStatsView::groupField() const
{
    return m_grouping == Grouping::Reason ? store::field::事由 : store::field::支配人员;
}

void MonthStatsView::show()
{
    m_panels.hideAll();
    toolkit::ReportList& list = *m_panels.超级列表框2;
    m_panels.透明标签1->show();
    list.show();
    // The bank detail's 备注; a list without it stays as it is.
    list.deleteColumn(6);
    m_panels.透明标签2->show();
    button()->show();
    m_panels.饼形图控件1->show();
    m_panels.柱状图控件1->show();
    const bool byReason = m_grouping == Grouping::Reason;
    m_panels.柱状图控件1->setXAxisTitle(byReason ? QStringLiteral("事由") : QStringLiteral("支配人员"));
    m_period.showForMonth();
    m_panels.透明标签2->setText(QStringLiteral("选择所要统计的月份"));
    m_panels.透明标签1->setText(QStringLiteral("收 支 统 计 表"));
    stats::setStatsColumns(list, {{{QStringLiteral("ID"), 50},
                                   {QStringLiteral("收入"), 90},
                                   {QStringLiteral("支出"), 90},
                                   {QStringLiteral("差额"), 90},
                                   byReason ? stats::StatsColumn{QStringLiteral("事 由"), 113}
                                            : stats::StatsColumn{QStringLiteral("支配人员"), 112}}});
    list.deleteAllRows();
    // The charts keep what they show until "确 定".
}

void MonthStatsView::compute()
{
    toolkit::ReportList& list = *m_panels.超级列表框2;
    list.deleteAllRows();

    // A failed open is not reported: the table then does not open, and the month reads as one
    // without entries. A book that opens but does not read is told, and shows no figures.
    frame::WholeReads reads(m_panels.window);
    store::RecordSet& records = *m_panels.记录集;
    store::openBook(*m_panels.数据库连接, records);
    records.openTableSorted(store::table::收支表, groupField() + QStringLiteral(" ASC"));
    records.setFilter(m_period.monthOfYear(m_period.monthDigits()));
    const std::vector<stats::StatsEntry> entries = stats::readEntries(records, groupField());
    // The connection stays open: opening it again would derive the book's key anew.
    records.close();
    if (!reads.whole()) {
        stats::zeroCharts(*m_panels.柱状图控件1, *m_panels.饼形图控件1);
        return;
    }
    const stats::MonthStats month = stats::monthStats(entries);

    const QString monthText = m_period.monthText();
    // A month without entries leaves the bars as they were.
    if (!month.groups.empty())
        stats::writeBars(*m_panels.柱状图控件1, monthText + QStringLiteral("收支柱状图"), month.groups);
    m_panels.透明标签1->setText(m_period.yearText() + monthText + QStringLiteral(" 收 支 统 计 表"));
    stats::appendStatsLines(list, month.lines);
    stats::writePie(*m_panels.饼形图控件1, monthText + QStringLiteral("总收支饼形图"), month.month);
}
