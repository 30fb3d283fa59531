/*
 * Checks that a whole table can be read by walking it in rowid order, one slice per call. open
 * checks the name and builds the query text once. Each readSlice prepares that query afresh,
 * resumes after m_lastRowid and reads at most `most` rows. done and readFailed stay set until the
 * next open.
 */
#include "store/TableCheck.h"

#include <limits>

#include "store/Statement.h"
#include "store/StoreLog.h"
#include "store/Tables.h"

namespace store {

int TableCheck::open(Connection& connection, const QString& table)
{
    close();
    // Only the eight names from tableNames pass this check, which is what lets the name be pasted
    // into the SQL below.
    if (!connection.isOpen() || !tableNames().contains(table))
        return 0;
    m_conn = connection.state();
    m_table = table;
    // The names are the book's own, so they can stand in the text.
    m_sql = (QStringLiteral("SELECT rowid, * FROM \"") + table + QStringLiteral("\" WHERE rowid > ? ORDER BY rowid LIMIT ?"))
                .toUtf8();
    // The lowest possible rowid, so the first slice starts at the table's first row, even a
    // negative one.
    m_lastRowid = std::numeric_limits<qint64>::min();
    m_done = false;
    return 1;
}

void TableCheck::close()
{
    m_conn.reset();
    m_table.clear();
    m_sql.clear();
    m_done = true;
    m_failed = false;
}

int TableCheck::readSlice(int most)
{
    // Before any open, or after close, m_done is true, so the null m_conn is never reached.
    if (m_done || m_failed || most <= 0)
        return 0;
    if (!m_conn->db) {
        m_failed = true;
        return 0;
    }
    Statement select(*m_conn, m_sql);
    if (!select) {
        logFailure(Failed::Prepare, m_conn->db, m_conn->path, m_table);
        m_failed = true;
        return 0;
    }
    sqlite3_bind_int64(select.handle, 1, m_lastRowid);
    sqlite3_bind_int(select.handle, 2, most);
    int read = 0;
    int rc;
    // Stepping computes every field of the row, so each page and overflow page is decoded.
    while ((rc = sqlite3_step(select.handle)) == SQLITE_ROW) {
        m_lastRowid = sqlite3_column_int64(select.handle, 0);
        ++read;
    }
    // A short slice means the table ran out. With most = 100 and 37 rows read, the check is done.
    // When exactly 100 rows remained, the next call reads 0 and ends it.
    if (rc != SQLITE_DONE) {
        logFailure(Failed::Read, m_conn->db, m_conn->path, m_table, rc);
        m_failed = true;
    } else if (read < most)
        m_done = true;
    return read;
}

} // namespace store
