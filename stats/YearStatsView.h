#pragma once

class PeriodSelectors;

namespace frame {
struct MainPanels;
}

// The yearly statistics: the entries of the year that the year box shows, summed month by month
// in the statistics list with an overspend mark per month, the year's totals and warning, the
// months' bars and the year's pie. The view command sets the panels up; only "确 定" (按钮1)
// reads the book.
class YearStatsView {
public:
    YearStatsView(const frame::MainPanels& panels, const PeriodSelectors& period);

    void show();     // 统计 > 年统计 and the tool bar's 年度统计
    void compute();  // 按钮1

private:
    const frame::MainPanels& m_panels;
    const PeriodSelectors& m_period;
};
