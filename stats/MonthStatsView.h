#pragma once

#include <QString>

class PeriodSelectors;
class QPushButton;

namespace frame {
struct MainPanels;
}

// The monthly statistics: the entries of the month that the period selectors show, summed by
// reason (事由) or by member (支配人员) in the statistics list, with the month's totals and
// overspend warning, a bar per group and the month's pie. The view command sets the panels up;
// only the view's "确 定" reads the book.
class MonthStatsView {
public:
    enum class Grouping { Reason, Member };

    MonthStatsView(const frame::MainPanels& panels, const PeriodSelectors& period, Grouping grouping);

    void show();     // 统计 > 月统计 and the tool bar's 月份统计, or 统计 > 成员月统计
    void compute();  // its "确 定": 按钮2 by reason, 按钮3 by member

private:
    QPushButton* button() const;
    const QString& groupField() const;

    const frame::MainPanels& m_panels;
    const PeriodSelectors& m_period;
    const Grouping m_grouping;
};
