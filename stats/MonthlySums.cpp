/*
 * Keeps twelve IncomeExpense sums indexed by month minus one. Every method checks the month first,
 * so a month outside 1 to 12 neither writes past the array nor reads past it.
 */
#include "stats/MonthlySums.h"

namespace stats {

namespace {
bool isMonth(int month)
{
    return month >= 1 && month <= 12;
}
} // namespace

void MonthlySums::add(int month, float amount, const QString& kind)
{
    if (isMonth(month))
        m_months[size_t(month - 1)].add(amount, kind);
}

double MonthlySums::incomePoint(int month) const
{
    return isMonth(month) ? chartValue(double(m_months[size_t(month - 1)].income)) : 0.0;
}

double MonthlySums::expensePoint(int month) const
{
    return isMonth(month) ? chartValue(double(m_months[size_t(month - 1)].expense)) : 0.0;
}

// Example: colour 32768 with draw 5 gives 32818.
int nextMemberColour(int colour, int draw)
{
    return int((qint64(colour) + qint64(draw) * 10) & 0xFFFFFF);
}

} // namespace stats
