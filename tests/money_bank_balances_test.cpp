// The balance pass over 存贷 ordered by bank, and the sums the overview and the detail keep.
#include <cmath>
#include <gtest/gtest.h>

#include "money/BankBalances.h"
#include "money/BankSums.h"

namespace {

// One row of 存贷 as the overview reads it.
struct Operation {
    QString bank;
    QString kind;
    float amount;
    QString remark;
};

struct Line {
    const char* bank;
    float deposit;
    float loan;
    const char* remark;
};

struct Case {
    const char* name;
    std::vector<Operation> rows;  // as read, ordered by bank
    std::vector<Line> lines;
    float deposit;
    float loan;
};

Operation op(const char* bank, const char* kind, float amount, const char* remark = "")
{
    return {QString::fromUtf8(bank), QString::fromUtf8(kind), amount, QString::fromUtf8(remark)};
}

bool minusZero(float value)
{
    return value == 0 && std::signbit(value);
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BankBalancesCase : public ::testing::TestWithParam<Case> {};

TEST_P(BankBalancesCase, OneLinePerBankAndTheTotals)
{
    const Case& c = GetParam();
    money::BankBalances result;
    for (const Operation& row : c.rows)
        result.add(row.bank, row.kind, row.amount, row.remark);
    ASSERT_EQ(result.banks.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
        SCOPED_TRACE(i);
        const money::BankBalance& got = result.banks[i];
        EXPECT_EQ(got.bank, QString::fromUtf8(c.lines[i].bank));
        EXPECT_EQ(got.sums.deposit, c.lines[i].deposit);
        EXPECT_EQ(got.sums.loan, c.lines[i].loan);
        EXPECT_EQ(got.remark, QString::fromUtf8(c.lines[i].remark));
        // A balance that comes to nothing is +0, so it is never shown as "-0".
        EXPECT_FALSE(minusZero(got.sums.deposit));
        EXPECT_FALSE(minusZero(got.sums.loan));
    }
    EXPECT_EQ(result.total.deposit, c.deposit);
    EXPECT_EQ(result.total.loan, c.loan);
    EXPECT_FALSE(minusZero(result.total.deposit));
    EXPECT_FALSE(minusZero(result.total.loan));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BankBalancesCase,
    ::testing::Values(
        Case{"no rows", {}, {}, 0, 0},
        Case{"one bank: deposit, withdrawal, loan",
             {op("A", "存款", 100), op("A", "取款", 30), op("A", "贷款", 500)},
             {{"A", 70, 500, ""}},
             70,
             500},
        Case{"two banks", {op("A", "存款", 100), op("B", "取款", 20)}, {{"A", 100, 0, ""}, {"B", -20, 0, ""}}, 80, 0},
        // A bank starts from nothing whatever its first row is: no figures of the bank before.
        Case{"a bank whose first row is a withdrawal",
             {op("A", "存款", 100), op("A", "贷款", 7), op("B", "取款", 30), op("B", "存款", 5)},
             {{"A", 100, 7, ""}, {"B", -25, 0, ""}},
             75,
             7},
        Case{"a bank whose first row is a loan",
             {op("A", "存款", 100), op("B", "贷款", 40), op("B", "存款", 1)},
             {{"A", 100, 0, ""}, {"B", 1, 40, ""}},
             101,
             40},
        Case{"a bank whose first row is of no known kind",
             {op("A", "存款", 100), op("A", "贷款", 9), op("B", "转账", 50), op("B", "存款", 2)},
             {{"A", 100, 9, ""}, {"B", 2, 0, ""}},
             102,
             9},
        // Minus nothing would be -0, shown as "-0" where numbers keep their sign.
        Case{"a withdrawal of nothing as a bank's first row",
             {op("A", "存款", 5), op("A", "取款", 5), op("B", "取款", 0), op("C", "取款", 0), op("C", "存款", 0)},
             {{"A", 0, 0, ""}, {"B", 0, 0, ""}, {"C", 0, 0, ""}},
             0,
             0},
        Case{"remarks: a first, an empty and a second",
             {op("A", "存款", 1, "第一"), op("A", "存款", 1, ""), op("A", "存款", 1, "第二")},
             {{"A", 3, 0, "第二"}},
             3,
             0},
        Case{"remarks: a first, then an empty one",
             {op("A", "存款", 1, "第一"), op("A", "取款", 1, "")},
             {{"A", 0, 0, "第一"}},
             0,
             0},
        Case{"remarks: only empty ones; no remark crosses to the next bank",
             {op("A", "存款", 1, "甲的"), op("B", "存款", 1), op("B", "存款", 1)},
             {{"A", 1, 0, "甲的"}, {"B", 2, 0, ""}},
             3,
             0},
        // Names that differ in any character are banks of their own, even next to each other.
        Case{"names differing in case, blanks or an apostrophe",
             {op("", "存款", 1), op(" A", "存款", 2), op("A", "存款", 4), op("A ", "存款", 8), op("a", "存款", 16),
              op("x' or '1'='1", "存款", 32)},
             {{"", 1, 0, ""}, {" A", 2, 0, ""}, {"A", 4, 0, ""}, {"A ", 8, 0, ""}, {"a", 16, 0, ""},
              {"x' or '1'='1", 32, 0, ""}},
             63,
             0},
        // Each step is rounded to single precision: ten cents ten times is not exactly a dime's worth.
        Case{"0.01 summed a hundred times",
             std::vector<Operation>(100, op("A", "存款", 0.01f)),
             {{"A", 0.999999344f, 0, ""}},
             0.999999344f,
             0},
        Case{"beyond what a float holds exactly",
             {op("A", "存款", 16777216.0f), op("A", "存款", 1), op("B", "贷款", 16777216.0f), op("B", "贷款", 1)},
             {{"A", 16777216.0f, 0, ""}, {"B", 0, 16777216.0f, ""}},
             16777216.0f,
             16777216.0f}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

TEST(BankSums, EachKindCountsInItsOwnSumAndOtherKindsInNeither)
{
    const struct {
        const char* kind;
        float deposit;
        float loan;
    } cases[] = {
        {"存款", 10, 0}, {"取款", -10, 0}, {"贷款", 0, 10}, {"", 0, 0}, {"存款 ", 0, 0}, {"还款", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        money::BankSums sums;
        sums.add(QString::fromUtf8(c.kind), 10);
        EXPECT_EQ(sums.deposit, c.deposit);
        EXPECT_EQ(sums.loan, c.loan);
    }
}

} // namespace
