/*
 * Folds each fed row into its bank's line and into the overall total.
 */
#include "money/BankBalances.h"

namespace money {

void BankBalances::add(const QString& bank, const QString& kind, float amount, const QString& remark)
{
    // Banks A, A, B, A make three lines; the second A starts a new line.
    if (banks.empty() || banks.back().bank != bank)
        banks.push_back(BankBalance{bank, {}, {}});
    BankBalance& line = banks.back();
    line.sums.add(kind, amount);
    if (!remark.isEmpty())
        line.remark = remark;
    total.add(kind, amount);
}

} // namespace money
