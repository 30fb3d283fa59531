#pragma once

#include <QLoggingCategory>
#include <QString>

struct sqlite3;

namespace store {

// The book's failures, as warnings on standard error (category "calvoro.store"), so that "the
// book cannot be read" has a reason a maintainer can read.
Q_DECLARE_LOGGING_CATEGORY(storeLog)

// What was being done when the book failed.
enum class Failed : int { Open, KeyCheck, Prepare, Read, Count, Write };

// One warning: what failed, on which table of which file, with SQLite's result code and message.
// A code of 0 takes the connection's latest one. It names no key, password or value of a row:
// SQLite's messages name tables and fields, never the values bound to a statement.
void logFailure(Failed what, sqlite3* db, const QString& file, const QString& table, int code = 0);

} // namespace store
