#pragma once

#include <QString>

// A generated book for the bank overview: 50 banks in 银行 and 10,000 rows of 存贷 spread over them
// in random order, with a hundred personal loans and a hundred trades beside. Written once into
// the build tree and reused by every later run.
struct BankBook {
    static constexpr int banks = 50;
    static constexpr int operations = 10000;
    static constexpr int loans = 100;
    static constexpr int trades = 100;

    // The directory holding its 库.mdb, written first when missing; empty when it cannot be written.
    static QString directory();
};
