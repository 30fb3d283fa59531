#include "stats/YearStatsView.h"

#include <QLabel>
#include <QPushButton>

#include "frame/MainPanels.h"
#include "frame/WholeReads.h"
#include "stats/EntryReading.h"
#include "stats/PeriodSelectors.h"
#include "stats/StatsCharts.h"
#include "stats/StatsList.h"
#include "stats/YearStats.h"
#include "store/Book.h"
#include "store/RecordSet.h"
#include "toolkit/BarChart.h"
#include "toolkit/PieChart.h"
#include "toolkit/ReportList.h"
#include "toolkit/values/Values.h"

YearStatsView::YearStatsView(const frame::MainPanels& panels, const PeriodSelectors& period)
    : m_panels(panels)
    , m_period(period)
{
}

void YearStatsView::show()
{
    m_panels.hideAll();
    toolkit::ReportList& list = *m_panels.超级列表框2;
    // The bank detail's 备注; a list without it stays as it is.
    list.deleteColumn(6);
    list.deleteAllRows();
    m_panels.透明标签1->show();
    list.show();
    m_panels.透明标签2->show();
    m_panels.按钮1->show();
    m_panels.饼形图控件1->show();
    m_panels.柱状图控件1->show();
    m_panels.柱状图控件1->setXAxisTitle(QStringLiteral("月份"));
    m_period.showForYear();
    m_panels.透明标签2->setText(QStringLiteral("选择所要统计的年份"));
    m_panels.透明标签1->setText(QStringLiteral("收 支 统 计 表"));
    stats::setStatsColumns(list, {{{QStringLiteral("月份"), 62},
                                   {QStringLiteral("收入"), 100},
                                   {QStringLiteral("支出"), 100},
                                   {QStringLiteral("差额"), 100},
                                   {QStringLiteral("预 警"), 71}}});
    // The charts keep what they show until "确 定".
}

void YearStatsView::compute()
{
    toolkit::ReportList& list = *m_panels.超级列表框2;
    list.deleteAllRows();

    // A failed open is not reported: the table then opens for no month, and each reads as a
    // month without entries. A book that opens but does not read is told, and shows no figures.
    frame::WholeReads reads(m_panels.window);
    store::RecordSet& records = *m_panels.记录集;
    store::openBook(*m_panels.数据库连接, records);
    // The book does the selection: one indexed query per month.
    std::array<std::vector<stats::StatsEntry>, 12> months;
    for (int j = 1; j <= 12; ++j) {
        records.openTable(store::table::收支表);
        records.setFilter(m_period.monthOfYear(values::toText(j)));
        months[size_t(j - 1)] = stats::readEntries(records);
        // The connection stays open: opening it again would derive the book's key anew.
        records.close();
    }
    if (!reads.whole()) {
        stats::zeroCharts(*m_panels.柱状图控件1, *m_panels.饼形图控件1);
        return;
    }
    const stats::YearStats year = stats::yearStats(months);

    stats::appendStatsLines(list, year.lines);
    const QString yearText = m_period.yearText();
    // A month without entries has bars of 0.
    stats::writeBars(*m_panels.柱状图控件1, yearText + QStringLiteral("收支柱状图"), year.months);
    stats::writePie(*m_panels.饼形图控件1, yearText + QStringLiteral("总收支饼形图"), year.year);
    m_panels.透明标签1->setText(yearText + QStringLiteral("  收 支 统 计 表"));
}
