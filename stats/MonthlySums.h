#pragma once

#include <QString>
#include <array>

#include "stats/MoneySums.h"

namespace stats {

// A year's income and expense month by month, each month summed as IncomeExpense sums: a trend
// line's point k - 1 stands for month k.
class MonthlySums {
public:
    // A row of month 1 to 12; a row of any other month counts nowhere.
    void add(int month, float amount, const QString& kind);

    // The sums as a chart takes them: widened to double, 0 for a sum that is not finite, and 0
    // for a month outside 1 to 12.
    double incomePoint(int month) const;
    double expensePoint(int month) const;

private:
    std::array<IncomeExpense, 12> m_months;
};

// The first member's line is green; each later one's colour is the colour before it plus ten
// times a draw from 0 to kColourDrawMax.
inline constexpr int kFirstMemberColour = 32768;
inline constexpr int kColourDrawMax = 32767;

// colour + draw × 10 in 64 bits, kept to the 24 bits of a colour (red in the lowest byte): any
// colour and draw give a valid colour, with no overflow on the way.
int nextMemberColour(int colour, int draw);

} // namespace stats
