/*
 * Tests the monthly sums and member colours. The first test puts each shared money case into its
 * own month and checks that each month's income and expense points match that case's sums. The
 * second test checks that months outside 1 to 12 are dropped and that an endless sum draws as 0.
 * The third test checks that each colour step stays within 24 bits.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "stats/MonthlySums.h"
#include "tests/MoneyCases.h"

namespace {

// Every case in a month of its own, each month holding one case: the months never mix.
TEST(MonthlySums, EachMonthSumsOnlyItsOwnRows)
{
    const auto& cases = moneycases::cases();
    // Each case takes the month at its index plus one, so more than twelve cases would need months
    // that add drops.
    ASSERT_LE(cases.size(), 12u);
    stats::MonthlySums sums;
    for (size_t i = 0; i < cases.size(); ++i)
        for (const moneycases::Row& row : cases[i].rows)
            sums.add(int(i) + 1, row.amount, moneycases::kindOf(row));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const int month = int(i) + 1;
        // The expected point goes through chartValue, so a case whose sum is infinite or NaN is
        // expected as 0, not as its raw sum.
        EXPECT_EQ(sums.incomePoint(month), stats::chartValue(double(cases[i].income)));
        EXPECT_EQ(sums.expensePoint(month), stats::chartValue(double(cases[i].expense)));
    }
    // Months after the last case got no rows, so both of their points must be 0.
    for (int month = int(cases.size()) + 1; month <= 12; ++month) {
        EXPECT_EQ(sums.incomePoint(month), 0.0) << month;
        EXPECT_EQ(sums.expensePoint(month), 0.0) << month;
    }
}

TEST(MonthlySums, PointsAreFiniteAndOutsideTheYearCountsNowhere)
{
    stats::MonthlySums sums;
    // Month 0, negative months and both int limits must all be dropped, or they would show up in
    // the reads below.
    for (int month : {0, -1, 13, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        sums.add(month, 500, QStringLiteral("收入"));
    // An infinite income in December sums to infinity, which its point must draw as 0. The expense
    // of 7 in the same month must keep its own value.
    sums.add(12, std::numeric_limits<float>::infinity(), QStringLiteral("收入"));
    sums.add(12, 7, QStringLiteral("支出"));
    // The range runs from -1 to 13 so that reads outside the year are checked too. They must give
    // 0, not fail.
    for (int month = -1; month <= 13; ++month) {
        EXPECT_TRUE(std::isfinite(sums.incomePoint(month))) << month;
        EXPECT_EQ(sums.incomePoint(month), 0.0) << month;
    }
    EXPECT_EQ(sums.expensePoint(12), 7.0);
}

TEST(MonthlySums, NextMemberColourStaysAValidColour)
{
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    constexpr int kMinInt = std::numeric_limits<int>::min();
    const struct {
        int colour;
        int draw;
        int next;
    } cases[] = {
        {stats::kFirstMemberColour, 0, 32768},
        {stats::kFirstMemberColour, 1, 32778},
        {stats::kFirstMemberColour, stats::kColourDrawMax, 32768 + 327670},
        // The sum passes the 24 colour bits: the low 24 bits are the colour.
        {0xFFFFFF, 1, 9},
        {0xFFFFF0, stats::kColourDrawMax, int((0xFFFFF0LL + 327670) & 0xFFFFFF)},
        // Draws no bounded draw gives, which in 32 bits would overflow, still give a colour.
        {kMaxInt, kMaxInt, int((qint64(kMaxInt) * 11) & 0xFFFFFF)},
        {kMinInt, kMinInt, int((qint64(kMinInt) * 11) & 0xFFFFFF)},
        {stats::kFirstMemberColour, -4000, 16777216 + 32768 - 40000},
    };
    for (const auto& c : cases) {
        const int next = stats::nextMemberColour(c.colour, c.draw);
        EXPECT_EQ(next, c.next) << c.colour << " + " << c.draw << " x 10";
        EXPECT_GE(next, 0);
        EXPECT_LE(next, 0xFFFFFF);
    }
}

} // namespace
