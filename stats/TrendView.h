#pragma once

class PeriodSelectors;
class QPushButton;
class QString;

namespace frame {
struct MainPanels;
}

// The two trend views on the line chart 收支走势图: the household's income and expense month by
// month, and each member's expense month by month, for the year in the year box. A view command
// sets the chart up; its "确 定" fills it, reading the year box afresh at every press.
class TrendView {
public:
    TrendView(const frame::MainPanels& panels, const PeriodSelectors& period);

    void showIncomeExpense();     // 收支 > 收支走势 and the tool-bar's 收支走势
    void showSpending();          // 收支 > 花费趋势 and the tool-bar's 支出趋势
    void computeIncomeExpense();  // 按钮4
    void computeSpending();       // 按钮5

private:
    void setUp(QPushButton* button, const QString& title, double maximum) const;
    // Series 0 to count - 1 at 0 on every month; a series the chart lacks is left alone. The
    // setup zeroes the first two whatever series the chart has; a press whose reads failed
    // zeroes every series, so it shows no figure.
    void zeroSeries(int count) const;

    const frame::MainPanels& m_panels;
    const PeriodSelectors& m_period;
};
