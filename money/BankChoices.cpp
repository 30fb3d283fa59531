/*
 * Fills a combo box with the bank names read row by row from the 银行 table, using the caller's
 * connection and record set.
 */
#include "money/BankChoices.h"

#include "store/Book.h"
#include "store/RecordSet.h"
#include "store/Rows.h"
#include "toolkit/Combo.h"

void addBankChoices(store::Connection& connection, store::RecordSet& records, QComboBox* box)
{
    store::openBook(connection, records);
    records.openTable(store::table::银行);
    store::readRows(records, [&] {
        QString bank;
        records.readText(store::field::银行, bank);
        toolkit::addComboItem(box, bank);
    });
    records.close();
}
