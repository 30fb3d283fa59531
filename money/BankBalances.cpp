#include "money/BankBalances.h"

namespace money {

BankBalances bankBalances(const std::vector<BankOperation>& rowsByBank)
{
    BankBalances result;
    for (const BankOperation& row : rowsByBank) {
        if (result.banks.empty() || result.banks.back().bank != row.bank)
            result.banks.push_back(BankBalance{row.bank, {}, {}});
        BankBalance& line = result.banks.back();
        line.sums.add(row.kind, row.amount);
        if (!row.remark.isEmpty())
            line.remark = row.remark;
        result.total.add(row.kind, row.amount);
    }
    return result;
}

} // namespace money
