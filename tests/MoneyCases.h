#pragma once

#include <QString>
#include <limits>
#include <vector>

// Rows of one period and the single-precision sums every view of income and expense must give
// for them (statistics and trends alike). A view test stores each case's rows in a period of
// its own and reads the sums back from what the view shows.
namespace moneycases {

struct Row {
    float amount;
    const char* kind;
};

struct Case {
    const char* name;
    std::vector<Row> rows;
    float income;
    float expense;
};

inline QString kindOf(const Row& row)
{
    return QString::fromUtf8(row.kind);
}

inline const std::vector<Case>& cases()
{
    constexpr float kMax = std::numeric_limits<float>::max();
    static const std::vector<Case> all{
        {"none", {}, 0, 0},
        {"oneOfEach", {{1200, "收入"}, {35.5f, "支出"}}, 1200, 35.5f},
        // Only "收入" is income: an empty kind, blanks and any other word are expense.
        {"onlyIncomeIsIncome", {{100, "收入"}, {1, "支出"}, {2, ""}, {4, "收入 "}, {8, "其他"}, {16, "收 入"}}, 100, 31},
        // Each addition is rounded to single precision.
        {"bigPlusOneStays", {{16777216.0f, "收入"}, {1, "收入"}, {16777216.0f, "支出"}, {1, "支出"}},
         16777216.0f, 16777216.0f},
        {"tenTenths",
         {{0.1f, "支出"}, {0.1f, "支出"}, {0.1f, "支出"}, {0.1f, "支出"}, {0.1f, "支出"},
          {0.1f, "支出"}, {0.1f, "支出"}, {0.1f, "支出"}, {0.1f, "支出"}, {0.1f, "支出"}},
         0, 1.0000001f},
        {"negativeAmounts", {{-50, "收入"}, {-20.25f, "支出"}, {10, "支出"}}, -50, -10.25f},
        // Beyond the single-precision range the sum is infinite; a chart shows 0 for it.
        {"overflowing", {{kMax, "支出"}, {kMax, "支出"}, {kMax, "收入"}}, kMax, std::numeric_limits<float>::infinity()},
    };
    return all;
}

} // namespace moneycases
