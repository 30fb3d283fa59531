/*
 * Opens the book with the program's own key and keeps every statement prepared on the connection,
 * so that all of them are finalized when it is destroyed.
 */
#include "bench/RawConnection.h"

#include "store/Book.h"
#include "store/ConnectionState.h"

RawConnection::~RawConnection()
{
    // This runs before m_connection is destroyed, so the statements are finalized while their
    // database is still open.
    for (sqlite3_stmt* stmt : m_statements)
        sqlite3_finalize(stmt);
}

bool RawConnection::open(const QString& path)
{
    // Success is a result of 1 from store::Connection::open.
    return m_connection.open(path, store::bookKey()) == 1;
}

sqlite3_stmt* RawConnection::prepare(const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (!m_connection.isOpen() || sqlite3_prepare_v2(m_connection.state()->db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        // A statement that failed to compile is finalized here and never added to the list.
        sqlite3_finalize(stmt);
        return nullptr;
    }
    m_statements.push_back(stmt);
    return stmt;
}
