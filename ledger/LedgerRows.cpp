/*
 * Supplies the ledger list's row texts when the list asks for them: it fetches the rows' fields
 * through the ordered keys and turns each row into its cells.
 */
#include "ledger/LedgerRows.h"

#include "ledger/LedgerCells.h"

LedgerRows::LedgerRows(store::OrderedKeys& keys, std::function<void()> onFailure)
    : m_keys(keys)
    , m_onFailure(std::move(onFailure))
{
}

void LedgerRows::rowTexts(int first, int count, std::vector<std::vector<QString>>& texts)
{
    std::vector<std::vector<store::FieldValue>> rows;
    if (!m_keys.fetch(first, count, ledgerFields(), rows)) {
        // On a failed fetch every asked row becomes blank, a negative count asks for none, and
        // onFailure is called if it is set.
        texts.assign(size_t(std::max(count, 0)), {});
        if (m_onFailure)
            m_onFailure();
        return;
    }
    texts.clear();
    texts.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        // A row whose key is not read yet stays blank until it is.
        texts.push_back(rows[i].empty() ? std::vector<QString>() : ledgerCells(first + qint64(i), rows[i]));
}
