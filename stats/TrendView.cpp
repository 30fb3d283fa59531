#include "stats/TrendView.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "frame/MainPanels.h"
#include "frame/WholeReads.h"
#include "stats/EntryReading.h"
#include "stats/MemberColour.h"
#include "stats/PeriodSelectors.h"
#include "store/Book.h"
#include "store/RecordSet.h"
#include "store/Rows.h"
#include "store/Tables.h"
#include "toolkit/LineChart.h"
#include "toolkit/values/Values.h"

namespace {

constexpr int kIncomeColour = 32768;  // green
constexpr int kExpenseColour = 128;   // dark red

// The income and expense of the rows the filter lets through. The rows are fetched whole before
// the first is read, so a failed read sums none of them and the month stays at 0.
stats::IncomeExpense monthSums(store::RecordSet& records)
{
    stats::IncomeExpense sums;
    for (const stats::StatsEntry& entry : stats::readEntries(records))
        sums.add(entry.amount, entry.kind);
    return sums;
}

} // namespace

TrendView::TrendView(const frame::MainPanels& panels, const PeriodSelectors& period)
    : m_panels(panels)
    , m_period(period)
{
}

void TrendView::setUp(QPushButton* button, const QString& title, double maximum) const
{
    m_panels.hideAll();
    m_panels.透明标签3->show();
    button->show();
    m_period.showForTrend();
    toolkit::LineChart* chart = m_panels.收支走势图;
    chart->show();
    chart->setTitle(title);
    chart->setValueAxisMaximum(maximum);
}

void TrendView::zeroSeries(int count) const
{
    toolkit::LineChart* chart = m_panels.收支走势图;
    for (int k = 1; k <= 12; ++k) {
        chart->setCurrentPoint(k - 1);
        for (int series = 0; series < count; ++series) {
            chart->setCurrentSeries(series);
            chart->setValue(0);
        }
    }
}

void TrendView::showIncomeExpense()
{
    setUp(m_panels.按钮4, QStringLiteral("收支走势图"), 5000);
    toolkit::LineChart* chart = m_panels.收支走势图;
    chart->setSeriesCount(2);
    chart->setCurrentSeries(0);
    chart->setSeriesName(QStringLiteral("收入金额"));
    chart->setSeriesColor(kIncomeColour);
    chart->setCurrentSeries(1);
    chart->setSeriesName(QStringLiteral("支出金额"));
    chart->setSeriesColor(kExpenseColour);
    zeroSeries(2);
}

void TrendView::showSpending()
{
    // The chart keeps the series it has until the button names the members.
    setUp(m_panels.按钮5, QStringLiteral("花费趋势图"), 2500);
    zeroSeries(2);
}

void TrendView::computeIncomeExpense()
{
    toolkit::LineChart* chart = m_panels.收支走势图;
    chart->setTitle(m_period.yearText() + QStringLiteral("收支走势图"));
    frame::WholeReads reads(m_panels.window);
    store::RecordSet& records = *m_panels.记录集;
    store::openBook(*m_panels.数据库连接, records);
    // Every month's two points are written below, so none needs zeroing first.
    for (int k = 1; k <= 12; ++k) {
        records.openTable(store::table::收支表);
        records.setFilter(m_period.monthOfYear(values::toText(k)));
        const stats::IncomeExpense month = monthSums(records);
        chart->setCurrentPoint(k - 1);
        chart->setCurrentSeries(0);
        chart->setValue(stats::chartValue(month.income));
        chart->setCurrentSeries(1);
        chart->setValue(stats::chartValue(month.expense));
        records.close();
    }
    if (!reads.whole())
        zeroSeries(chart->seriesCount());
}

void TrendView::computeSpending()
{
    toolkit::LineChart* chart = m_panels.收支走势图;
    chart->setTitle(m_period.yearText() + QStringLiteral("花费趋势图"));
    frame::WholeReads reads(m_panels.window);
    store::RecordSet& records = *m_panels.记录集;
    store::openBook(*m_panels.数据库连接, records);

    // One series per operator after the exit-record row, in table order. Without even that row
    // there is no member: the count is 0, never below, so no earlier series is taken for one.
    records.openTable(store::table::用户);
    chart->setSeriesCount(std::max(records.recordCount() - 1, 0));
    int colour = stats::kFirstMemberColour;
    int series = 0;
    store::readOperatorRows(records, [&] {
        QString member;
        records.readText(store::field::用户, member);
        chart->setCurrentSeries(series++);
        chart->setSeriesName(member);
        chart->setSeriesColor(colour);
        colour = stats::nextMemberColour(colour, values::randomNumber(0, stats::kColourDrawMax));
    });
    records.close();

    // The members as the chart names them; each filter binds the name, so any text is only
    // that member's.
    const int members = chart->seriesCount();
    for (int j = 1; j <= members; ++j) {
        chart->setCurrentSeries(j - 1);
        for (int k = 1; k <= 12; ++k) {
            records.openTable(store::table::收支表);
            records.setFilter(store::Condition(store::field::支配人员, chart->seriesName()) &&
                              m_period.monthOfYear(values::toText(k)));
            const stats::IncomeExpense month = monthSums(records);
            chart->setCurrentPoint(k - 1);
            chart->setValue(stats::chartValue(month.expense));
            records.close();
        }
    }
    if (!reads.whole())
        zeroSeries(chart->seriesCount());
}
