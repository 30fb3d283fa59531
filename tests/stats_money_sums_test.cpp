#include <cmath>
#include <limits>
#include <gtest/gtest.h>

#include "stats/MoneySums.h"

namespace {

struct Row {
    float amount;
    const char* kind;
};

stats::IncomeExpense summed(std::initializer_list<Row> rows)
{
    stats::IncomeExpense sums;
    for (const Row& r : rows)
        sums.add(r.amount, QString::fromUtf8(r.kind));
    return sums;
}

TEST(MoneySums, OnlyIncomeIsIncome)
{
    const stats::IncomeExpense sums =
        summed({{100, "收入"}, {1, "支出"}, {2, ""}, {4, "收入 "}, {8, "其他"}, {16, "收 入"}});
    EXPECT_EQ(sums.income, 100.0f);
    EXPECT_EQ(sums.expense, 31.0f);
}

TEST(MoneySums, EveryAdditionIsRoundedToSinglePrecision)
{
    const stats::IncomeExpense big = summed({{16777216.0f, "收入"}, {1, "收入"}});
    EXPECT_EQ(big.income, 16777216.0f);

    // Ten times 0.1 in single precision is a little above 1; in double it would be exactly 1.
    stats::IncomeExpense tenths;
    tenths.add(1, "收入");
    for (int i = 0; i < 10; ++i)
        tenths.add(0.1f, "支出");
    EXPECT_EQ(tenths.expense, 1.0000001f);
    EXPECT_TRUE(stats::isOverspent(tenths.difference()));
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
        {std::numeric_limits<double>::quiet_NaN(), false},
        {-std::numeric_limits<double>::infinity(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stats::isOverspent(c.difference), c.overspent) << c.difference;
}

TEST(MoneySums, ChartsGetOnlyFiniteValues)
{
    EXPECT_EQ(stats::chartValue(12.5), 12.5);
    EXPECT_EQ(stats::chartValue(std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(stats::chartValue(std::nan("")), 0.0);
    EXPECT_EQ(stats::chartValue(double(summed({{std::numeric_limits<float>::max(), "支出"},
                                               {std::numeric_limits<float>::max(), "支出"}})
                                          .expense)),
              0.0);
}

} // namespace
