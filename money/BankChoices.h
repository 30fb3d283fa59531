#pragma once

class QComboBox;
namespace store {
class Connection;
class RecordSet;
}

// Adds every bank of 银行, in table order, as an item of the box. The table is opened whatever
// the open of the book returned, so after a failed open nothing is added; the record set is
// closed afterwards.
void addBankChoices(store::Connection& connection, store::RecordSet& records, QComboBox* box);
