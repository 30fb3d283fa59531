#pragma once

#include <QString>
#include <QTemporaryDir>

#include "store/Connection.h"

struct sqlite3;
struct sqlite3_stmt;

// A book with a decade of household entries (100,000 rows of 收支表), written once per run and
// made the program's book. Raw queries go through the connection's own handle.
class BenchBook {
public:
    static constexpr int kRows = 100000;
    static BenchBook& instance();

    bool ok() const { return m_ok; }
    store::Connection& connection() { return m_connection; }
    sqlite3* db();

private:
    BenchBook();
    bool fill();

    QTemporaryDir m_dir;
    store::Connection m_connection;
    bool m_ok = false;
};

// A text column of the current result row.
QString textColumn(sqlite3_stmt* stmt, int index);
