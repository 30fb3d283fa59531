#pragma once

#include <QString>

#include "store/FetchedRows.h"

struct sqlite3_stmt;

namespace store {

// Names reach SQL only after they were checked against the book's tables and the table's own
// columns; quoting keeps them identifiers whatever they hold.
QString quoted(const QString& name);

// A result column as a value: texts as stored (store::storedText), a blob as none.
FieldValue columnValue(sqlite3_stmt* stmt, int index);

} // namespace store
