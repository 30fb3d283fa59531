#pragma once

#include <QByteArrayView>
#include <QString>
#include <string>
#include <variant>
#include <vector>

struct sqlite3_stmt;

namespace store {

// One field's value apart from the fetched rows: of a row found, written or about to be stored.
using FieldValue = std::variant<std::monostate, qint64, double, QString>;

// A value read as a text field reads: numbers as their digits, nothing as the empty text.
QString fieldText(const FieldValue& value);
// A value read as a number field reads: false for a text (the caller's value stays), 0 for nothing.
bool fieldNumber(const FieldValue& value, double& number);

// The rows a record set fetched, flat, row after row, each with its rowid. Only the fetched
// fields take room: a row is stride() cells. Texts lie in one buffer, so fetching makes no
// string per field.
class FetchedRows {
public:
    struct Cell {
        int type = 0;  // an SQLite type
        quint32 length = 0;
        union {
            qint64 integer = 0;
            double real;
            quint64 offset;  // of a text in the buffer
        };
    };

    // Steps select to its end: its column 0 is the rowid, then one column per field that
    // fetched has (of columnCount, field c being bit c; every field from 64 on is fetched).
    // A null select lets no row through. False when a step failed: the rows up to a damaged page
    // are not the table, none are kept.
    bool load(sqlite3_stmt* select, int columnCount, quint64 fetched);
    void clear();
    bool isLoaded() const { return m_loaded; }

    size_t count() const { return m_rowids.size(); }
    qint64 rowid(size_t row) const { return m_rowids[row]; }
    // The row's index, -1 when it is not among them.
    qint64 indexOf(qint64 rowid) const;

    bool hasField(int column) const { return m_slots[size_t(column)] >= 0; }
    bool hasEveryField() const { return m_stride == m_slots.size(); }
    // Only for a field the rows have.
    const Cell& cell(size_t row, int column) const { return m_cells[row * m_stride + size_t(m_slots[size_t(column)])]; }
    QByteArrayView text(const Cell& cell) const { return {m_text.data() + cell.offset, qsizetype(cell.length)}; }
    // The row's fields as values; a field not fetched has none.
    std::vector<FieldValue> values(size_t row) const;

    // Puts a row's values (one per column) into the fetched fields of a row already there.
    void put(size_t row, const std::vector<FieldValue>& values);
    // Adds a row behind the others.
    void append(qint64 rowid, const std::vector<FieldValue>& values);
    void erase(size_t row);

private:
    bool m_loaded = false;
    std::vector<Cell> m_cells;
    size_t m_stride = 0;
    std::vector<int> m_slots;  // per column its cell in a row, -1 when not fetched
    std::string m_text;
    std::vector<qint64> m_rowids;
};

} // namespace store
