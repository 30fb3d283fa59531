/*
 * Folds one row into the sums by its kind: deposits add, withdrawals subtract, loans add to the
 * loan sum.
 */
#include "money/BankSums.h"

namespace money {

void BankSums::add(const QString& kind, float amount)
{
    if (kind == QStringLiteral("存款"))
        deposit += amount;
    else if (kind == QStringLiteral("取款"))
        deposit -= amount;
    else if (kind == QStringLiteral("贷款"))
        loan += amount;
}

} // namespace money
