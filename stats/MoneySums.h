#pragma once

#include <QString>

namespace stats {

// Only this kind is income; every other 收支 value, an empty one too, is expense.
bool isIncome(const QString& kind);

// Income and expense summed as the book stores amounts: in single precision, each addition
// rounded to single precision (16777216 + 1 stays 16777216).
struct IncomeExpense {
    float income = 0;
    float expense = 0;

    void add(float amount, const QString& kind);
    // Taken in double precision from the two single-precision sums.
    double difference() const;
};

// Overspent only below -1e-7, so float noise around an even month is no overspend. An expense
// summed past the float range gives -inf, the worst overspend of all; NaN (infinities of both
// signs) tells nothing and warns of nothing.
bool isOverspent(double difference);

// A value a chart may be given: the sum widened to double, 0 for one that is not finite.
double chartValue(double sum);

} // namespace stats
