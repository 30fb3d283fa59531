#pragma once

#include <QString>

namespace money {

// A bank's money as the book keeps amounts: deposits less withdrawals, and the bank loans, each
// step rounded to single precision. A row of any other kind counts in neither.
struct BankSums {
    float deposit = 0;
    float loan = 0;

    void add(const QString& kind, float amount);
};

} // namespace money
