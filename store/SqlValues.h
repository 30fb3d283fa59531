#pragma once

#include <QString>

#include "store/FetchedRows.h"

struct sqlite3_stmt;

namespace store {

// Names reach SQL only after they were checked against the book's tables and the table's own
// columns; quoting keeps them identifiers whatever they hold.
QString quoted(const QString& name);
// The same appended to a statement's text in UTF-8, as the fetches build theirs: they run once
// per filter, and the statistics set twelve filters per press.
void appendQuoted(QByteArray& sql, QByteArrayView name);

// A result column as a value: texts as stored (store::storedText), a blob as none.
FieldValue columnValue(sqlite3_stmt* stmt, int index);

} // namespace store
