#pragma once

#include <QString>
#include <map>
#include <sqlcipher/sqlite3.h>
#include <utility>
#include <vector>

#include "store/Connection.h"

namespace store {

// Shared between a connection and the record sets attached to it, so a record set sees the
// connection closed or opened again.
struct Connection::State {
    sqlite3* db = nullptr;
    QString path;
    QString key;

    // The columns of the tables opened so far, as (name, declared type); they hold while the
    // file's schema version stays the one they were read under.
    std::map<QString, std::vector<std::pair<QString, QString>>> columns;
    int columnsVersion = -1;
    quint64 generation = 0;  // new, unique in the process, whenever the columns known are dropped
    sqlite3_stmt* schemaVersion = nullptr;  // "PRAGMA schema_version", prepared once

    // The table's columns, read from the file when not known yet; empty when there is no such table.
    const std::vector<std::pair<QString, QString>>& tableColumns(const QString& table);

    // Statements are prepared once and used again: the statistics run the same query twelve
    // times per press. A use runs to its end or is reset at once, so no read is left open
    // between calls. Null when the text does not prepare; owned is set when the caller must
    // finalize it (the kept one being in use).
    sqlite3_stmt* statement(const QByteArray& sql, bool& owned);
    std::vector<std::pair<QByteArray, sqlite3_stmt*>> statements;

    void forget();
};

} // namespace store
