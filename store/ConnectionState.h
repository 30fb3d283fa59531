#pragma once

#include <QString>
#include <chrono>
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
    std::chrono::steady_clock::time_point lockWaitStart;  // of the wait for a lock under way

    // The columns of the tables opened so far, as (name, declared type); they hold while the
    // file's schema version stays the one they were read under.
    std::map<QString, std::vector<std::pair<QString, QString>>> columns;
    int columnsVersion = -1;
    quint64 generation = 0;  // new, unique in the process, whenever the columns known are dropped
    sqlite3_stmt* schemaVersion = nullptr;  // "PRAGMA schema_version", prepared once

    // The table's columns, read from the file when not known yet; empty when there is no such
    // table, and also when the file could not be read, which sets failed.
    const std::vector<std::pair<QString, QString>>& tableColumns(const QString& table, bool& failed);

    // Statements are prepared once and used again: the statistics run the same query twelve
    // times per press. A statement is lent for one use and given back when the use ends; one
    // that is lent is neither lent again nor finalized, so a caller never holds a freed one.
    // Null when the text does not prepare.
    sqlite3_stmt* lend(const QByteArray& sql);
    // Resets a lent statement so that it holds no read between calls; one that was not kept
    // (the kept one being lent, or none free to make room) is finalized.
    void giveBack(sqlite3_stmt* stmt);
    struct Kept {
        QByteArray sql;
        sqlite3_stmt* stmt = nullptr;
        bool lent = false;
    };
    std::vector<Kept> statements;

    void forget();
};

} // namespace store
