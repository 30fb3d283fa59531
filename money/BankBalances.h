#pragma once

#include <QString>
#include <vector>

#include "money/BankSums.h"

namespace money {

// One row of 存贷 as the bank overview reads it.
struct BankOperation {
    QString bank;
    QString kind;
    float amount = 0;
    QString remark;
};

// One bank's line of the overview: its sums and the last remark that is not empty.
struct BankBalance {
    QString bank;
    BankSums sums;
    QString remark;
};

struct BankBalances {
    std::vector<BankBalance> banks;
    BankSums total;
};

// One pass over the rows of 存贷 ordered by bank: a bank's line begins at every row whose bank
// differs in any character from the row before, and starts from nothing.
BankBalances bankBalances(const std::vector<BankOperation>& rowsByBank);

} // namespace money
