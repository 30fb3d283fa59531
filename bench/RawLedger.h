#pragma once

#include <QString>

#include "bench/RawConnection.h"

struct sqlite3_stmt;

namespace toolkit {
class ReportList;
}

// The ledger's rows straight from SQLite into the ledger list's cells, with the texts the view
// writes: the least a press has to do. The connection is opened as the program opens one (same
// key derivation and settings) and the statement is prepared once.
class RawLedger {
public:
    // Every row, or only the first `rows` of them (a first screen).
    bool open(const QString& path, int rows = -1);
    // The rows listed, or -1 when the read failed.
    int fill(toolkit::ReportList& list);

private:
    RawConnection m_book;
    sqlite3_stmt* m_select = nullptr;
};
