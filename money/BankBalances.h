#pragma once

#include <QString>
#include <vector>

#include "money/BankSums.h"

namespace money {

// One bank's line of the overview: its sums and the last remark that is not empty.
struct BankBalance {
    QString bank;
    BankSums sums;
    QString remark;
};

// The pass over the rows of 存贷 ordered by bank, fed one row at a time as they are read: a
// bank's line begins at every row whose bank differs in any character from the row before,
// and starts from nothing.
struct BankBalances {
    std::vector<BankBalance> banks;
    BankSums total;

    void add(const QString& bank, const QString& kind, float amount, const QString& remark);
};

} // namespace money
