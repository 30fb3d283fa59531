#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "store/FetchedRows.h"

// The fields of 收支表 the ledger list shows, in the order ledgerCells takes them.
const QStringList& ledgerFields();

// The ten cells of the ledger list's row at position (from 0) for an entry with these values of
// ledgerFields(): the hidden key, the running number, then the entry as the list shows it (the
// date part alone, an amount only where the row holds one). A row without values (deleted since
// the list was filled) shows nothing but its running number.
std::vector<QString> ledgerCells(qint64 position, const std::vector<store::FieldValue>& values);
