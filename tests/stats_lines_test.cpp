// The statistics' figures from the rows read: group rows, totals, warnings, marks and chart values.
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

#include "stats/MonthStats.h"
#include "stats/StatsLine.h"
#include "stats/YearStats.h"
#include "tests/MoneyCases.h"

using stats::StatsEntry;
using stats::StatsLine;

namespace stats {
// Declared in namespace stats so googletest finds it by argument-dependent lookup and prints
// failing lines field by field.
void PrintTo(const StatsLine& l, std::ostream* os)
{
    *os << '[' << l.label.toStdString() << '|' << l.income.toStdString() << '|' << l.expense.toStdString() << '|'
        << l.difference.toStdString() << '|' << l.note.toStdString() << '|' << l.image << ']';
}
} // namespace stats

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kLargest = std::numeric_limits<float>::max();

QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Entries default to the empty group, and only the exact kind 收入 counts as income.
StatsEntry in(float amount, const char* group = "")
{
    return {amount, s("收入"), s(group)};
}

StatsEntry out(float amount, const char* group = "")
{
    return {amount, s("支出"), s(group)};
}

StatsLine line(const char* label, const char* income, const char* expense, const char* difference, const char* note,
               int image)
{
    return {s(label), s(income), s(expense), s(difference), s(note), image};
}

struct TextCase {
    double value;
    const char* text;
};

TEST(StatsTexts, DifferencesHaveOneDecimalAndNeverReadMinusZeroNanOrInf)
{
    const TextCase cases[] = {
        {-50, "-50"},
        {double(0.0f) - double(1480.55f), "-1480.6"},
        {70.25, "70.3"},
        {0.04, "0"},
        {-0.04, "0"},
        {-0.0, "0"},
        {-0.05000001, "-0.1"},
        {16777216, "16777216"},
        {std::nan(""), ""},
        {-std::numeric_limits<double>::infinity(), ""},
        {std::numeric_limits<double>::infinity(), ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(stats::differenceText(c.value), s(c.text)) << c.value;
}

// Sums print the shortest text that reads back as the same float, so 0.1f reads 0.1; −0.0f reads
// 0, and infinities and NaN read as empty.
TEST(StatsTexts, SumsReadAsStoredOrNotAtAll)
{
    const struct {
        float sum;
        const char* text;
    } cases[] = {{0.1f, "0.1"}, {-0.0f, "0"}, {12.5f, "12.5"}, {16777216.0f, "16777216"}, {kInf, ""}, {-kInf, ""},
                 {std::nanf(""), ""}};
    for (const auto& c : cases)
        EXPECT_EQ(stats::sumText(c.sum), s(c.text)) << c.sum;
}

struct MonthCase {
    const char* name;
    std::vector<StatsEntry> entries;
    std::vector<StatsLine> lines;
};

TEST(MonthStats, RowsAndTotals)
{
    // Group rows are numbered from 1 with image −1, and the totals row is labelled 合计 with image
    // 1, or 2 when it warns. The warning becomes 严重超支 only once expense exceeds income by more
    // than 1000. The 0.04 case warns while the difference reads 0, but expense above income by
    // 0.00000006 raises no warning.
    const MonthCase cases[] = {
        {"a month without entries: a blank row 0, zero totals, no warning",
         {},
         {StatsLine{}, line("合计", "0", "0", "0", "", 1)}},
        {"one group",
         {in(100, "工资"), out(30, "工资")},
         {line("1", "100", "30", "70", "工资", -1), line("合计", "100", "30", "70", "", 1)}},
        {"only consecutive values merge",
         {out(1, "A"), out(2, "A"), in(4, "B"), out(8, "A")},
         {line("1", "0", "3", "-3", "A", -1), line("2", "4", "0", "4", "B", -1), line("3", "0", "8", "-8", "A", -1),
          line("合计", "4", "11", "-7", "超支", 2)}},
        {"income only: the expense reads 0 and the difference is the income rounded",
         {in(12.34f, "奖金")},
         {line("1", "12.34", "0", "12.3", "奖金", -1), line("合计", "12.34", "0", "12.3", "", 1)}},
        {"only 收入 is income; an empty, unknown or padded kind is expense",
         {{1, s(""), s("甲")}, {2, s("其他"), s("甲")}, {4, s("收入 "), s("甲")}, {8, s("收入"), s("甲")}},
         {line("1", "8", "7", "1", "甲", -1), line("合计", "8", "7", "1", "", 1)}},
        {"a missing value reads as empty: the two are one group",
         {{1, s("支出"), QString()}, {2, s("支出"), s("")}, {4, s("支出"), s("菜")}},
         {line("1", "0", "3", "-3", "", -1), line("2", "0", "4", "-4", "菜", -1), line("合计", "0", "7", "-7", "超支", 2)}},
        {"equal totals: no warning", {in(150, "A"), out(150, "B")},
         {line("1", "150", "0", "150", "A", -1), line("2", "0", "150", "-150", "B", -1), line("合计", "150", "150", "0", "", 1)}},
        {"expense above by less than the tolerance: no warning", {in(0.50000006f), out(0.5f)},
         {line("1", "0.50000006", "0.5", "0", "", -1), line("合计", "0.50000006", "0.5", "0", "", 1)}},
        {"ten expenses of 0.1 against an income of 1 are an overspend", {in(1), out(0.1f), out(0.1f), out(0.1f), out(0.1f),
         out(0.1f), out(0.1f), out(0.1f), out(0.1f), out(0.1f), out(0.1f)},
         {line("1", "1", "1.0000001", "0", "", -1), line("合计", "1", "1.0000001", "0", "超支", 2)}},
        {"exactly 1000 over: 超支", {in(500), out(1500)},
         {line("1", "500", "1500", "-1000", "", -1), line("合计", "500", "1500", "-1000", "超支", 2)}},
        {"half a unit more: 严重超支", {in(500), out(1500.5f)},
         {line("1", "500", "1500.5", "-1000.5", "", -1), line("合计", "500", "1500.5", "-1000.5", "严重超支", 2)}},
        {"each addition rounded to single precision", {in(16777216), in(1)},
         {line("1", "16777216", "0", "16777216", "", -1), line("合计", "16777216", "0", "16777216", "", 1)}},
        {"a small overspend shows a difference of 0 and still warns", {out(0.04f)},
         {line("1", "0", "0.04", "0", "", -1), line("合计", "0", "0.04", "0", "超支", 2)}},
        {"negative amounts keep their sign in the list", {in(-50, "退款")},
         {line("1", "-50", "0", "-50", "退款", -1), line("合计", "-50", "0", "-50", "超支", 2)}},
        {"an infinite expense: no inf text, the gravest warning", {in(100, "A"), out(kInf, "A"), out(5, "B")},
         {line("1", "100", "", "", "A", -1), line("2", "0", "5", "-5", "B", -1),
          line("合计", "100", "", "", "严重超支", 2)}},
        {"two of the largest amounts sum past the float range", {out(kLargest, "A"), out(kLargest, "A")},
         {line("1", "0", "", "", "A", -1), line("合计", "0", "", "", "严重超支", 2)}},
        {"an infinite income: no inf text, no warning", {in(kInf, "A"), out(5, "A")},
         {line("1", "", "5", "", "A", -1), line("合计", "", "5", "", "", 1)}},
        {"infinities of both signs give NaN: no nan text, no warning", {in(kInf), out(kInf)},
         {line("1", "", "", "", "", -1), line("合计", "", "", "", "", 1)}},
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(c.name);
        const stats::MonthStats month = stats::monthStats(c.entries);
        EXPECT_EQ(month.lines, c.lines);
        // One bar per group row; none in an empty month.
        EXPECT_EQ(month.groups.size(), c.entries.empty() ? 0 : c.lines.size() - 1);
    }
}

TEST(MonthStats, BarsAndPieCarryTheSingles)
{
    // The expected values are float additions made in entry order, the same order in which the
    // code sums them.
    const stats::MonthStats month = stats::monthStats({in(100, "A"), out(0.1f, "A"), out(0.2f, "A"), out(7, "B")});
    ASSERT_EQ(month.groups.size(), 2u);
    EXPECT_EQ(month.groups[0].income, 100.0f);
    // 0.1f + 0.2f is computed in float here, so it matches the code's float sum exactly instead of
    // 0.3f.
    EXPECT_EQ(month.groups[0].expense, 0.1f + 0.2f);
    EXPECT_EQ(month.groups[1].expense, 7.0f);
    EXPECT_EQ(month.month.income, 100.0f);
    EXPECT_EQ(month.month.expense, (0.1f + 0.2f) + 7.0f);
}

// Months are indexed from 0 but labelled from 1月, and an empty month is a default StatsLine. Month
// rows use image 0 and warn only 超支, while the year row warns 严重. Month 7 counts its unknown kind
// as expense. The year's expense includes month 9's infinity, so its expense and difference read
// as empty.
TEST(YearStats, MonthRowsMarksAndTheYearsWarning)
{
    std::array<std::vector<StatsEntry>, 12> months;
    months[0] = {in(150), out(100)};
    months[2] = {in(100), out(150)};
    months[5] = {in(80), out(80)};
    months[6] = {{5, s("其他"), QString()}};
    months[8] = {out(kInf)};
    const stats::YearStats year = stats::yearStats(months);
    const StatsLine blank;
    const std::vector<StatsLine> expected{
        line("1月", "150", "100", "50", "", 0),   blank, line("3月", "100", "150", "-50", "超支", 2), blank, blank,
        line("6月", "80", "80", "0", "", 0),      line("7月", "0", "5", "-5", "超支", 2),            blank,
        line("9月", "0", "", "", "超支", 2),      blank, blank, blank,
        line("合计", "330", "", "", "严重", 2),
    };
    EXPECT_EQ(year.lines, expected);
    // months keeps each month's raw float sums, not their texts.
    EXPECT_EQ(year.months[2].expense, 150.0f);
    EXPECT_EQ(year.months[1].income, 0.0f);
}

// A year row warns 严重 for any overspend beyond the tolerance, even an overspend of 1.
TEST(YearStats, TotalsWarnOfAnyOverspendAsSerious)
{
    const struct {
        const char* name;
        std::vector<StatsEntry> entries;
        StatsLine totals;
    } cases[] = {
        {"no entries", {}, line("合计", "0", "0", "0", "", 1)},
        {"equal", {in(100), out(100)}, line("合计", "100", "100", "0", "", 1)},
        {"over by 1", {in(100), out(101)}, line("合计", "100", "101", "-1", "严重", 2)},
        {"within the tolerance", {in(0.50000006f), out(0.5f)}, line("合计", "0.50000006", "0.5", "0", "", 1)},
        {"an expense past the float range", {in(100), out(kLargest), out(kLargest)}, line("合计", "100", "", "", "严重", 2)},
        {"an infinite income", {in(kInf), out(5)}, line("合计", "", "5", "", "", 1)},
        {"infinities of both signs", {in(kInf), out(kInf)}, line("合计", "", "", "", "", 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::vector<StatsEntry>, 12> months;
        months[4] = c.entries;
        EXPECT_EQ(stats::yearStats(months).lines.back(), c.totals);
    }
}

// A month row marks an overspend past the float range as any other; a NaN month is no overspend.
TEST(YearStats, MonthRowsOfEndlessSums)
{
    const struct {
        const char* name;
        std::vector<StatsEntry> entries;
        StatsLine month;
    } cases[] = {
        {"an infinite expense", {in(100), out(kInf)}, line("5月", "100", "", "", "超支", 2)},
        {"two of the largest expenses", {out(kLargest), out(kLargest)}, line("5月", "0", "", "", "超支", 2)},
        {"an infinite income", {in(kInf), out(5)}, line("5月", "", "5", "", "", 0)},
        {"infinities of both signs", {in(kInf), out(kInf)}, line("5月", "", "", "", "", 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::vector<StatsEntry>, 12> months;
        months[4] = c.entries;
        EXPECT_EQ(stats::yearStats(months).lines[4], c.month);
    }
}

// The sums every view of income and expense gives, through the month's group, the month, the
// year's month and the year, down to the totals rows.
TEST(StatsTotals, EveryMoneyCaseSumsAsInEveryView)
{
    // Each case takes the month slot with its own index, so there can be at most twelve cases.
    const auto& cases = moneycases::cases();
    ASSERT_LE(cases.size(), 12u);
    for (size_t i = 0; i < cases.size(); ++i) {
        const moneycases::Case& c = cases[i];
        SCOPED_TRACE(c.name);
        std::vector<StatsEntry> entries;
        for (const moneycases::Row& row : c.rows)
            entries.push_back({row.amount, moneycases::kindOf(row), s("菜")});
        auto expectCaseSums = [&](const stats::IncomeExpense& sums) {
            EXPECT_EQ(sums.income, c.income);
            EXPECT_EQ(sums.expense, c.expense);
        };

        const stats::MonthStats month = stats::monthStats(entries);
        expectCaseSums(month.month);
        ASSERT_EQ(month.groups.size(), entries.empty() ? 0u : 1u);
        if (!entries.empty())
            expectCaseSums(month.groups[0]);
        // The totals texts must be exactly sumText of the expected sums.
        EXPECT_EQ(month.lines.back().income, stats::sumText(c.income));
        EXPECT_EQ(month.lines.back().expense, stats::sumText(c.expense));

        std::array<std::vector<StatsEntry>, 12> months;
        // All other months are empty, so the year's sums must equal this month's.
        months[i] = entries;
        const stats::YearStats year = stats::yearStats(months);
        expectCaseSums(year.months[i]);
        expectCaseSums(year.year);
        EXPECT_EQ(year.lines.back().income, stats::sumText(c.income));
        EXPECT_EQ(year.lines.back().expense, stats::sumText(c.expense));
    }
}

// The year is summed entry by entry in single precision, not from the months' rounded sums.
TEST(YearStats, TheYearSumsEveryEntryInTurn)
{
    std::array<std::vector<StatsEntry>, 12> months;
    months[0] = {in(16777216)};
    months[1] = {in(1)};
    months[2] = {in(1)};
    const stats::YearStats year = stats::yearStats(months);
    // Index 1 is February's row; each of the later months on its own reads exactly 1.
    EXPECT_EQ(year.lines[1].income, s("1"));
    EXPECT_EQ(year.lines[2].income, s("1"));
    // 16777216 + 1 + 1 one at a time stays 16777216; the months' sums added would give 16777218.
    EXPECT_EQ(year.lines.back().income, s("16777216"));
}

} // namespace
