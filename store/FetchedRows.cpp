/*
 * Stores the rows a record set fetched in one flat cell array and converts cells to and from
 * FieldValue. load gives each fetched column a slot and steps the statement, keeping the rowid
 * from column 0 and one typed cell per slot. Text bytes are appended to one shared buffer and
 * found by offset and length. values and put convert between a row's cells and one FieldValue per
 * column. append and erase grow and shrink the rows while keeping m_rowids and m_cells in step.
 */
#include "store/FetchedRows.h"

#include <algorithm>
#include <sqlcipher/sqlite3.h>

#include "store/StoredText.h"

namespace store {

QString fieldText(const FieldValue& value)
{
    if (const auto* s = std::get_if<QString>(&value))
        return *s;
    if (const auto* i = std::get_if<qint64>(&value))
        return QString::number(*i);
    // Seventeen significant digits read back as the same double; for example, 0.1 prints as
    // 0.10000000000000001.
    if (const auto* d = std::get_if<double>(&value))
        return QString::number(*d, 'g', 17);
    return QString();
}

bool fieldNumber(const FieldValue& value, double& number)
{
    // A text is not converted, so number keeps the caller's value; a null sets it to 0.
    if (std::holds_alternative<QString>(value))
        return false;
    if (const auto* i = std::get_if<qint64>(&value))
        number = double(*i);
    else if (const auto* d = std::get_if<double>(&value))
        number = *d;
    else
        number = 0;
    return true;
}

bool FetchedRows::load(sqlite3_stmt* select, int columnCount, quint64 fetched)
{
    clear();
    m_slots.assign(size_t(columnCount), -1);
    m_stride = 0;
    // Slots follow column order among the fetched columns. With columnCount 4 and fetched 0b1010,
    // columns 1 and 3 get slots 0 and 1, the stride is 2, and columns 0 and 2 stay -1. The mask
    // covers only columns 0 to 63.
    for (int c = 0; c < columnCount; ++c)
        if (c >= 64 || (fetched & (quint64(1) << c)))
            m_slots[size_t(c)] = int(m_stride++);
    const int count = int(m_stride);
    int rc = SQLITE_DONE;
    while (select && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        // The select's column 0 is the rowid, so the fetched fields start at column 1, and slot k
        // is read from column k + 1.
        m_rowids.push_back(sqlite3_column_int64(select, 0));
        const size_t base = m_cells.size();
        m_cells.resize(base + m_stride);
        for (int k = 0; k < count; ++k) {
            Cell& cell = m_cells[base + size_t(k)];
            switch (sqlite3_column_type(select, k + 1)) {
            case SQLITE_INTEGER:
                cell.type = SQLITE_INTEGER;
                cell.integer = sqlite3_column_int64(select, k + 1);
                break;
            case SQLITE_FLOAT:
                cell.type = SQLITE_FLOAT;
                cell.real = sqlite3_column_double(select, k + 1);
                break;
            case SQLITE_TEXT: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, k + 1));
                const int bytes = sqlite3_column_bytes(select, k + 1);
                cell.type = SQLITE_TEXT;
                // The offset is taken before appending, so it marks the text's first byte. Cells
                // keep offsets rather than pointers because appending may move the buffer.
                cell.offset = m_text.size();
                cell.length = quint32(bytes);
                m_text.append(text, size_t(bytes));
                break;
            }
            default:
                cell.type = SQLITE_NULL;
            }
        }
    }
    // Anything other than SQLITE_DONE means a step failed partway; clear drops the rows already
    // taken, while the slots stay as assigned.
    if (rc != SQLITE_DONE) {
        clear();
        return false;
    }
    m_loaded = true;
    return true;
}

void FetchedRows::clear()
{
    m_loaded = false;
    m_cells.clear();
    m_text.clear();
    m_rowids.clear();
}

qint64 FetchedRows::indexOf(qint64 rowid) const
{
    // A linear search, because the rowids are kept in fetch and append order, not sorted.
    const auto it = std::find(m_rowids.begin(), m_rowids.end(), rowid);
    return it == m_rowids.end() ? -1 : qint64(it - m_rowids.begin());
}

std::vector<FieldValue> FetchedRows::values(size_t row) const
{
    std::vector<FieldValue> values(m_slots.size());
    for (size_t c = 0; c < m_slots.size(); ++c) {
        if (m_slots[c] < 0)
            continue;
        const Cell& f = cell(row, int(c));
        switch (f.type) {
        case SQLITE_INTEGER:
            values[c] = f.integer;
            break;
        case SQLITE_FLOAT:
            values[c] = f.real;
            break;
        case SQLITE_TEXT:
            values[c] = storedText(m_text.data() + f.offset, qsizetype(f.length));
            break;
        default:
            break;
        }
    }
    return values;
}

void FetchedRows::put(size_t row, const std::vector<FieldValue>& values)
{
    for (size_t c = 0; c < m_slots.size(); ++c) {
        if (m_slots[c] < 0)
            continue;
        Cell& cell = m_cells[row * m_stride + size_t(m_slots[c])];
        // The cell is reset first, so no number, offset or length from its old value remains.
        cell = Cell();
        const FieldValue& v = values[c];
        if (const auto* i = std::get_if<qint64>(&v)) {
            cell.type = SQLITE_INTEGER;
            cell.integer = *i;
        } else if (const auto* d = std::get_if<double>(&v)) {
            cell.type = SQLITE_FLOAT;
            cell.real = *d;
        } else if (const auto* s = std::get_if<QString>(&v)) {
            const QByteArray utf8 = s->toUtf8();
            cell.type = SQLITE_TEXT;
            cell.offset = m_text.size();
            cell.length = quint32(utf8.size());
            m_text.append(utf8.constData(), size_t(utf8.size()));
        } else {
            cell.type = SQLITE_NULL;
        }
    }
}

void FetchedRows::append(qint64 rowid, const std::vector<FieldValue>& values)
{
    m_rowids.push_back(rowid);
    // Resizing to rows × stride adds one default cell per slot for the new row, which put then
    // fills.
    m_cells.resize(m_rowids.size() * m_stride);
    put(m_rowids.size() - 1, values);
}

void FetchedRows::erase(size_t row)
{
    const auto n = qint64(m_stride);
    // A row's cells are the stride cells starting at row × stride; removing them and the rowid at
    // the same index keeps both arrays aligned.
    m_cells.erase(m_cells.begin() + qint64(row) * n, m_cells.begin() + (qint64(row) + 1) * n);
    m_rowids.erase(m_rowids.begin() + qint64(row));
}

} // namespace store
