/*
 * Writes one warning per failure to the store logging category, naming the action, the table (or
 * the book when none is given), the file, and SQLite's code and message.
 */
#include "store/StoreLog.h"

#include <QDir>
#include <sqlcipher/sqlite3.h>

namespace store {

Q_LOGGING_CATEGORY(storeLog, "calvoro.store")

namespace {

const char* describe(Failed what)
{
    switch (what) {
    case Failed::Open:
        return "open";
    case Failed::KeyCheck:
        return "key check";
    case Failed::Prepare:
        return "prepare";
    case Failed::Read:
        return "read";
    case Failed::Count:
        return "count";
    case Failed::Write:
        return "write";
    }
    // Reached only for a value outside the enumerators, which an enum class can hold through a
    // cast.
    return "operation";
}

} // namespace

void logFailure(Failed what, sqlite3* db, const QString& file, const QString& table, int code)
{
    // With neither a connection nor a code, the generic SQLITE_ERROR is reported.
    if (code == 0)
        code = db ? sqlite3_extended_errcode(db) : SQLITE_ERROR;
    // The connection's message is the one of its latest call; without a connection, the code's.
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    qCWarning(storeLog).noquote().nospace()
        << describe(what) << " failed on " << (table.isEmpty() ? QStringLiteral("the book") : table) << " in "
        << QDir::toNativeSeparators(file) << ": SQLite " << code << " (" << QString::fromUtf8(message) << ')';
}

} // namespace store
