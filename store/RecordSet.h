#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "store/Condition.h"
#include "store/Connection.h"
#include "store/FetchedRows.h"

struct sqlite3;

namespace store {

enum class Failed : int;

// The record-set unit: a table of the book, optionally filtered and ordered, with a current row.
// Rows are fetched when first needed, so a filter set right after opening reaches the query.
// Nothing holds a read lock between calls: the rows are kept in memory once fetched.
class RecordSet {
public:
    RecordSet();
    ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    void attach(Connection& connection);

    // All rows in table order (mode 2), no filter, first row current.
    int openTable(const QString& table, int mode = 2);
    // The same ordered by one field; the clause reads "field ASC". Ties keep table order.
    int openTableSorted(const QString& table, const QString& orderClause);
    void close();
    bool isOpen() const;

    // True when a read from the file failed since the table was opened (a damaged page, a lock
    // held past the busy timeout, a key that no longer fits): counts, moves, finds and reads then
    // gave their failure results (0, no current row, not found, nothing read), which here do not
    // mean that the rows ended or that no row matched. Once set, the rows are not fetched again
    // until the table is opened again, so a list never comes in part.
    bool readFailed() const;

    int recordCount();
    void moveFirst();
    void moveNext();
    void skip(int rows = 1);
    bool hasCurrentRow();

    // 1 when a row among those the filter lets through matches; it becomes current, else none is.
    int find(const Condition& condition, int mode = 1);
    // Later counts, moves and finds see only matching rows; the empty condition clears it.
    int setFilter(const Condition& condition);

    // The current row's field into the caller's value; with no current row it is left as it was.
    bool readText(QAnyStringView field, QString& value);
    bool readFloat(QAnyStringView field, float& value);
    bool readInteger(QAnyStringView field, qint64& value);
    bool readLogical(QAnyStringView field, bool& value);
    bool readDate(QAnyStringView field, QDateTime& value);

    // 1 when written into the current row. Nothing is stored until saveRecord.
    int writeText(QAnyStringView field, const QString& value);
    int writeFloat(QAnyStringView field, float value);
    int writeLogical(QAnyStringView field, bool value);
    int writeDate(QAnyStringView field, const QDateTime& value);

    int addRecord();
    int saveRecord();
    int deleteRecord(int mode = 1);

    using Value = FieldValue;
    enum class Kind { Text, Float, Integer, Logical, Date };

private:
    struct Column {
        QString name;
        QByteArray utf8;  // the name as callers usually pass it, compared without converting
        Kind kind;
    };
    // What a read sees: a fetched cell or a value of a row found or written.
    struct FieldRef {
        const FetchedRows::Cell* cell = nullptr;
        const Value* value = nullptr;
    };
    struct Draft {
        bool isNew = false;
        qint64 rowid = 0;
        std::vector<Value> cells;
        std::vector<bool> written;
    };

    sqlite3* db() const;
    int openWith(const QString& table, const QString& orderField);
    bool ensureLoaded();
    bool load(quint64 columns);
    // A read failed: noted here and in the action's read scope; with what failed, also logged.
    void failRead();
    void failRead(Failed what, int code = 0);
    void logFailed(Failed what, int code = 0) const;
    bool gotRow(int rc);
    int columnIndex(QAnyStringView field) const;
    bool conditionFits(const Condition& condition) const;
    // The filter's terms and extra's as " WHERE f=? AND …", and the order, appended in UTF-8.
    void appendWhere(QByteArray& sql, const Condition& extra) const;
    void appendOrder(QByteArray& sql) const;
    bool hasRow();
    FieldRef currentField(QAnyStringView field);
    template <typename T>
    bool readNumber(QAnyStringView field, T& value);
    qint64 currentRowid();
    int write(QAnyStringView field, Kind kind, Value value);
    bool fetchRow(qint64 rowid, std::vector<Value>& cells);
    void leaveRow();
    void leaveSolo();
    void dropRows();
    quint64 allColumns() const;

    std::shared_ptr<Connection::State> m_conn;
    QString m_table;
    QString m_orderField;
    std::vector<Column> m_columns;     // kept after closing: the next open of the table reuses them
    QString m_columnsTable;
    quint64 m_columnsGeneration = 0;
    // Handlers read a row's fields in the same order row after row: the field read after the
    // last one the time before is looked at first. Saves about a tenth of a whole-ledger read.
    mutable int m_lastColumn = -1;
    mutable std::vector<int> m_follow;
    Condition m_filter;
    bool m_readFailed = false;
    FetchedRows m_rows;
    quint64 m_used = 0;                // the columns read since the rows were fetched
    // Per table, the columns read from the rows fetched last time: a filter set twelve times in a
    // row (the statistics) then fetches only the fields it reads. A field not fetched is fetched
    // when first read. Saves close to half of the statistics' twelve month filters.
    std::vector<std::pair<QString, quint64>> m_wanted;

    // The cursor. Its states, and what moves between them:
    // - closed (!m_open): close(), a failed open. openTable* -> open, not fetched, m_pos 0.
    // - open, rows not fetched yet (!m_rows.isLoaded()): m_pos is the index to take once they
    //   are; counts, moves past a solo row, reads and deletes fetch them (ensureLoaded), with
    //   the filter as it is then. setFilter drops fetched rows and comes back here, at 0.
    // - on a fetched row: 0 <= m_pos < m_rows.count(). moveFirst -> index 0, skip -> m_pos + n.
    // - on a row found before fetching (solo, m_soloRowid): find while not fetched (or finding a
    //   row saved elsewhere since, which drops the fetched rows), or a new row saved then; its
    //   values are in m_solo. Fetching puts m_pos on it (-1 when the fetch lacks it); moveFirst,
    //   find and setFilter leave it.
    // - on a just-deleted row (m_onDeleted): no current row; the rows after it moved up, so
    //   skip(n) lands on m_pos + n - 1. Every other move leaves it.
    // - past the end / no row: m_pos out of range (-1 after a failed find, or beyond the count).
    // - with a draft (m_draft) over any of these: a new row (addRecord) or the current row's
    //   written fields. saveRecord stores it: a changed row is put back where it was read, a new
    //   one becomes current (behind the fetched rows, or solo when none are fetched). Any move,
    //   find, setFilter, addRecord or close drops it unsaved.
    // A failed read (m_readFailed) stops fetching until the table is opened again: no fetched row
    // is then current.
    bool m_open = false;
    qint64 m_pos = -1;
    std::optional<qint64> m_soloRowid;
    std::vector<Value> m_solo;
    bool m_onDeleted = false;
    std::optional<Draft> m_draft;      // written but not yet saved
};

} // namespace store
