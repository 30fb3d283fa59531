#pragma once

#include <QPoint>
#include <QString>

#include "store/Condition.h"

namespace frame {
struct MainPanels;
}

// The year box 编辑框1 with its spinner 调节器1 and the month box 编辑框2 with 调节器2. The period
// lives only in the two boxes' texts: the spinners step them, and a view reads them afresh at
// every press of its "确 定" (never cached), its conditions taking the digits and its titles the
// texts as they stand.
class PeriodSelectors {
public:
    explicit PeriodSelectors(const frame::MainPanels& panels);

    void onYearSpin(int direction);   // 调节器1 stepped
    void onMonthSpin(int direction);  // 调节器2 stepped

    // Shows the selectors a view uses, where it wants them; the others stay hidden.
    void showForMonth() const;   // year and month in one line beside the statistics' button
    void showForYear() const;    // the year alone there
    void showForTrend() const;   // the year alone over the trend chart's right side
    // Where the trend views put the year box, the leftmost of the units over the trend chart.
    static constexpr QPoint kTrendYearBox{614, 360};

    QString yearText() const;
    QString monthText() const;
    QString yearDigits() const;
    QString monthDigits() const;
    // The entries of one month of the year in the year box: 月份 and 年份 equal to their digits.
    store::Condition monthOfYear(const QString& monthDigits) const;

private:
    const frame::MainPanels& m_panels;
};
