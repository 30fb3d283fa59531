/*
 * Income and expense sums, their difference, the overspend test and chart-ready values, all keyed
 * on the 收支 text.
 */
#include "stats/MoneySums.h"

#include <cmath>

namespace stats {

bool isIncome(const QString& kind)
{
    return kind == QStringLiteral("收入");
}

void IncomeExpense::add(float amount, const QString& kind)
{
    if (isIncome(kind))
        income += amount;
    else
        expense += amount;
}

double IncomeExpense::difference() const
{
    // Both sums are widened before subtracting, so the subtraction is not rounded to float.
    return double(income) - double(expense);
}

bool isOverspent(double difference)
{
    // False for NaN.
    return difference < -1e-7;
}

double chartValue(double sum)
{
    return std::isfinite(sum) ? sum : 0.0;
}

} // namespace stats
