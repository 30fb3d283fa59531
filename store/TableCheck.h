#pragma once

#include <QString>
#include <memory>

#include "store/Connection.h"

namespace store {

// Reads every row of a table, every field, in table order, a slice at a time: a view that reads
// only the rows it shows learns from it whether the whole table can be read (a damaged page, a
// lock), without freezing its window. Nothing is kept and no read is left open between calls.
class TableCheck {
public:
    // 1 when the connection is open and the table is the book's.
    int open(Connection& connection, const QString& table);
    void close();

    // Reads at most `most` further rows; returns how many. done() once the last row is read; a
    // failed read reads nothing more and sets readFailed().
    int readSlice(int most);
    bool done() const { return m_done; }
    bool readFailed() const { return m_failed; }

private:
    std::shared_ptr<Connection::State> m_conn;
    QString m_table;
    QByteArray m_sql;
    qint64 m_lastRowid = 0;
    bool m_done = true;
    bool m_failed = false;
};

} // namespace store
