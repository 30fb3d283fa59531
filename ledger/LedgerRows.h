#pragma once

#include <functional>

#include "store/OrderedKeys.h"
#include "toolkit/ReportRowSource.h"

// The ledger list's rows, made when the list shows them: the entries of 收支表 at the positions
// the keys give, each as ledgerCells makes it; a row whose key is not read yet is blank. A failed
// read leaves its rows empty and calls onFailure.
class LedgerRows : public toolkit::ReportRowSource {
public:
    LedgerRows(store::OrderedKeys& keys, std::function<void()> onFailure);
    void rowTexts(int first, int count, std::vector<std::vector<QString>>& texts) override;

private:
    store::OrderedKeys& m_keys;
    std::function<void()> m_onFailure;
};
