#include <cmath>
#include <limits>
#include <gtest/gtest.h>

#include "stats/MoneySums.h"
#include "tests/MoneyCases.h"

namespace {

TEST(MoneySums, EveryCaseSumsAsTheBookDoes)
{
    for (const moneycases::Case& c : moneycases::cases()) {
        SCOPED_TRACE(c.name);
        stats::IncomeExpense sums;
        for (const moneycases::Row& row : c.rows)
            sums.add(row.amount, moneycases::kindOf(row));
        EXPECT_EQ(sums.income, c.income);
        EXPECT_EQ(sums.expense, c.expense);
    }
}

TEST(MoneySums, OverspentOnlyBelowTheTolerance)
{
    const struct {
        double difference;
        bool overspent;
    } cases[] = {
        {0, false},
        {-1e-8, false},
        {-1e-7, false},
        {-1.1e-7, true},
        {-1, true},
        {5, false},
        // 0.5 against 0.50000006: the single-precision neighbours differ by less than the tolerance.
        {double(0.5f) - double(0.50000006f), false},
        // An income of 1 against ten expenses of 0.1 summed in single precision.
        {double(1.0f) - double(1.0000001f), true},
        // Infinities of both signs: nothing to tell.
        {std::numeric_limits<double>::quiet_NaN(), false},
        // An expense summed past the float range.
        {-std::numeric_limits<double>::infinity(), true},
        {std::numeric_limits<double>::infinity(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stats::isOverspent(c.difference), c.overspent) << c.difference;
}

TEST(MoneySums, ChartsGetOnlyFiniteValues)
{
    EXPECT_EQ(stats::chartValue(12.5), 12.5);
    EXPECT_EQ(stats::chartValue(-80), -80.0);
    EXPECT_EQ(stats::chartValue(std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(stats::chartValue(-std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(stats::chartValue(std::nan("")), 0.0);
}

} // namespace
