/*
 * Gives a cursor over one table of the book. openWith reads the column list, the rows are fetched
 * on first use into m_rows in order-field-then-rowid order, and reads, writes, find and delete act
 * on the row at m_pos. A row located by find before any fetch is held alone in m_solo until the
 * rows are loaded. Edits collect in a Draft and reach the file only in saveRecord or deleteRecord,
 * each of which first finishes every read snapshot of the process. A failed read is recorded on
 * the set and in the enclosing ReadScope, which then refuses the action's later reads.
 */
#include "store/RecordSet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "store/ConnectionState.h"
#include "store/ReadScope.h"
#include "store/ReadSnapshot.h"
#include "store/SqlValues.h"
#include "store/Statement.h"
#include "store/StoreLog.h"
#include "store/StoredDate.h"
#include "store/StoredText.h"
#include "store/Tables.h"

namespace store {

namespace {

// The tests run in this order, and the first match wins: BOOLEAN is Logical, DATETIME is Date,
// BIGINT is Integer, DOUBLE PRECISION is Float, and an empty or unmatched type such as VARCHAR is
// Text.
RecordSet::Kind kindOf(const QString& declaredType)
{
    auto has = [&](const char* part) { return declaredType.contains(QLatin1String(part), Qt::CaseInsensitive); };
    if (has("BOOL"))
        return RecordSet::Kind::Logical;
    if (has("DATE") || has("TIME"))
        return RecordSet::Kind::Date;
    if (has("INT"))
        return RecordSet::Kind::Integer;
    if (has("REAL") || has("FLOA") || has("DOUB"))
        return RecordSet::Kind::Float;
    return RecordSet::Kind::Text;
}

// A monostate, or any alternative other than integer, double and text, binds NULL.
// SQLITE_TRANSIENT makes SQLite copy the bytes before the local UTF-8 buffer goes away.
void bindValue(sqlite3_stmt* stmt, int index, const RecordSet::Value& value)
{
    if (const auto* i = std::get_if<qint64>(&value)) {
        sqlite3_bind_int64(stmt, index, *i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        sqlite3_bind_double(stmt, index, *d);
    } else if (const auto* s = std::get_if<QString>(&value)) {
        const QByteArray utf8 = s->toUtf8();
        sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(stmt, index);
    }
}

void bindText(sqlite3_stmt* stmt, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Columns from 64 on have no bit in the 64-bit mask and give 0; load always fetches them instead
// of testing a bit.
quint64 bit(int column)
{
    return column < 64 ? quint64(1) << column : 0;
}

// A debug build stops at a field name the table does not have, which would otherwise read
// nothing and write nothing without a word; a field that a damaged file lacks is no mistake.
void stopAtMistypedField([[maybe_unused]] const QString& table, [[maybe_unused]] QAnyStringView field)
{
#ifndef QT_NO_DEBUG
    if (!isTableField(table, field))
        qFatal("RecordSet: the table %s has no field %s", qUtf8Printable(table), qUtf8Printable(field.toString()));
#endif
}

// A field's type and number, whether it was fetched or found or written.
struct Scalar {
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
};

} // namespace

RecordSet::RecordSet() = default;
RecordSet::~RecordSet() = default;

sqlite3* RecordSet::db() const
{
    return m_conn ? m_conn->db : nullptr;
}

void RecordSet::attach(Connection& connection)
{
    m_conn = connection.state();
}

// The second argument is ignored; the table opens in rowid order.
int RecordSet::openTable(const QString& table, int)
{
    return openWith(table, QString());
}

// Accepts exactly two words with the second ASC in any case, e.g. "amount asc". "amount DESC" or a
// bare field name closes the set and gives 0.
int RecordSet::openTableSorted(const QString& table, const QString& orderClause)
{
    // "field ASC": one field, ascending.
    const QStringList parts = orderClause.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2 || parts.at(1).compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0) {
        close();
        return 0;
    }
    return openWith(table, parts.at(0));
}

// Gives 1 only when the connection is open, the table is known and the order field, if one is
// given, is one of its columns. No rows are fetched here. A failed column read marks the read
// failed but still goes on with whatever column info came back.
int RecordSet::openWith(const QString& table, const QString& orderField)
{
    close();
    if (!db() || !tableNames().contains(table))
        return 0;
    if (ReadScope::refusing()) {
        failRead();
        return 0;
    }
    bool failed = false;
    const auto& info = m_conn->tableColumns(table, failed);
    if (failed)
        failRead();
    if (info.empty())
        return 0;
    // The column cache is rebuilt only when the table or the connection's generation changed. A
    // rebuild also drops the column-lookup hints, whose indexes would no longer match.
    if (m_columnsGeneration != m_conn->generation || m_columnsTable != table || m_columns.empty()) {
        m_columns.clear();
        m_columns.reserve(info.size());
        for (const auto& [name, type] : info)
            m_columns.push_back(Column{name, name.toUtf8(), kindOf(type)});
        m_columnsTable = table;
        m_columnsGeneration = m_conn->generation;
        m_lastColumn = -1;
        m_follow.clear();
    }
    if (!orderField.isEmpty())
        stopAtMistypedField(table, orderField);
    // An unknown order field leaves the set closed, because m_open is still false from close.
    if (!orderField.isEmpty() && columnIndex(orderField) < 0)
        return 0;
    m_table = table;
    m_orderField = orderField;
    m_open = true;
    m_pos = 0;
    return 1;
}

// One mask is kept per table; a later drop replaces that table's mask rather than adding to it.
void RecordSet::dropRows()
{
    // Remember what was read of these rows: the next fetch of the table brings those fields.
    if (m_rows.isLoaded() && m_used && !m_table.isEmpty()) {
        auto it = std::find_if(m_wanted.begin(), m_wanted.end(), [&](const auto& w) { return w.first == m_table; });
        if (it == m_wanted.end())
            m_wanted.emplace_back(m_table, m_used);
        else
            it->second = m_used;
    }
    m_rows.clear();
    m_used = 0;
}

// Clears the filter and the failure flag, so a reopen starts afresh. The column cache and the
// remembered masks survive.
void RecordSet::close()
{
    dropRows();
    m_open = false;
    m_table.clear();
    m_orderField.clear();
    m_filter = Condition();
    m_readFailed = false;
    m_pos = -1;
    leaveSolo();
    leaveRow();
}

bool RecordSet::isOpen() const
{
    return m_open;
}

bool RecordSet::readFailed() const
{
    return m_readFailed;
}

// Makes ensureLoaded give up from now on, and tells an open ReadScope so that the action's later
// reads are refused without being tried.
void RecordSet::failRead()
{
    m_readFailed = true;
    ReadScope::noteFailure();
}

void RecordSet::failRead(Failed what, int code)
{
    logFailed(what, code);
    failRead();
}

void RecordSet::logFailed(Failed what, int code) const
{
    logFailure(what, db(), m_conn ? m_conn->path : QString(), m_table, code);
}

// True when a step gave a row. SQLITE_DONE ends the rows; anything else is a failed read.
bool RecordSet::gotRow(int rc)
{
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        failRead(Failed::Read, rc);
    return rc == SQLITE_ROW;
}

// Looks a name up by trying a guess first. m_follow records, for each column, the column that was
// asked for right after it. A caller that reads fields in the same order on every row then finds
// each one at the first comparison. For example, after reading date then amount once,
// m_follow[date] holds amount's index. With no recorded follower, the guess is the next column.
int RecordSet::columnIndex(QAnyStringView field) const
{
    const int n = int(m_columns.size());
    if (n == 0)
        return -1;
    // Resized whenever the column count changes, which also drops the old hints.
    if (m_follow.size() != size_t(n))
        m_follow.assign(size_t(n), -1);
    // With no last column, last is -1, so (last + 1) % n makes the first guess column 0.
    const int last = m_lastColumn >= 0 && m_lastColumn < n ? m_lastColumn : -1;
    const int guess = last >= 0 && m_follow[size_t(last)] >= 0 ? m_follow[size_t(last)] : (last + 1) % n;
    const int found = field.visit([&](auto view) {
        using View = decltype(view);
        auto same = [&](const Column& c) {
            // Field names are a few characters: compared in place, no call per read.
            if constexpr (std::is_same_v<View, QStringView>)
                return view.size() == c.name.size() && std::equal(view.begin(), view.end(), c.name.cbegin());
            else if constexpr (std::is_same_v<View, QUtf8StringView>)
                return QByteArrayView(view.data(), view.size()) == QByteArrayView(c.utf8);
            else
                return QAnyStringView::equal(view, c.name);
        };
        if (same(m_columns[size_t(guess)]))
            return guess;
        for (int i = 0; i < n; ++i)
            if (i != guess && same(m_columns[size_t(i)]))
                return i;
        return -1;
    });
    if (found >= 0) {
        if (last >= 0)
            m_follow[size_t(last)] = found;
        m_lastColumn = found;
    }
    // The debug check runs only on an open set; a miss while closed just returns -1.
    if (found < 0 && m_open)
        stopAtMistypedField(m_table, field);
    return found;
}

// For example, 3 columns give 0b111. With 64 or more columns every bit is set, because a shift by
// 64 is undefined.
quint64 RecordSet::allColumns() const
{
    return m_columns.size() >= 64 ? ~quint64(0) : (quint64(1) << m_columns.size()) - 1;
}

bool RecordSet::conditionFits(const Condition& condition) const
{
    for (const auto& term : condition.terms())
        if (columnIndex(term.first) < 0)
            return false;
    return true;
}

// Writes one field=? per term, first the set's filter and then extra, joined by AND. Every caller
// must bind the values in that same order, filter first.
void RecordSet::appendWhere(QByteArray& sql, const Condition& extra) const
{
    bool first = true;
    for (const Condition* c : std::initializer_list<const Condition*>{&m_filter, &extra})
        for (const auto& term : c->terms()) {
            sql += first ? " WHERE " : " AND ";
            first = false;
            appendQuoted(sql, term.first.toUtf8());
            sql += "=?";
        }
}

void RecordSet::appendOrder(QByteArray& sql) const
{
    // Ties, and an unsorted table, keep table order.
    sql += " ORDER BY ";
    if (!m_orderField.isEmpty()) {
        appendQuoted(sql, m_orderField.toUtf8());
        sql += ", ";
    }
    sql += "rowid";
}

// Fetches the rows once per open and filter; after a failure it keeps returning false until close
// clears the flag.
bool RecordSet::ensureLoaded()
{
    if (!m_open || !db() || m_readFailed)
        return false;
    if (m_rows.isLoaded())
        return true;
    if (ReadScope::refusing()) {
        failRead();
        return false;
    }
    // Only a filtered fetch (the statistics, month by month) is cut to the fields read the time
    // before; a whole table (the ledger view, every list) comes with every field.
    quint64 columns = allColumns();
    // For example, a remembered mask 0b101 over 4 columns fetches columns 0 and 2. A later read of
    // column 1 makes currentField fetch every field again. A mask that names no current column is
    // ignored.
    if (m_columns.size() < 64 && !m_filter.isEmpty())
        for (const auto& [table, wanted] : m_wanted)
            if (table == m_table && (wanted & columns))
                columns = wanted & columns;
    if (!load(columns))
        return false;
    // The row that find held alone becomes the cursor's position among the loaded rows.
    if (m_soloRowid) {
        m_pos = m_rows.indexOf(*m_soloRowid);
        leaveSolo();
    }
    return true;
}

// Binds the filter values as text, in term order, to match the placeholders that appendWhere
// wrote.
bool RecordSet::load(quint64 columns)
{
    const int n = int(m_columns.size());
    // A filter on a field the table lacks lets nothing through: no query, every field kept.
    if (!conditionFits(m_filter)) {
        m_rows.load(nullptr, n, allColumns());
        return true;
    }
    QByteArray sql = "SELECT rowid";
    // Columns past 63 are always fetched, since their bit cannot be tested.
    for (int c = 0; c < n; ++c)
        if (c >= 64 || (columns & bit(c))) {
            sql += ',';
            appendQuoted(sql, m_columns[size_t(c)].utf8);
        }
    sql += " FROM ";
    appendQuoted(sql, m_table.toUtf8());
    appendWhere(sql, Condition());
    appendOrder(sql);
    Statement select(*m_conn, sql);
    if (!select) {
        m_rows.clear();
        failRead(Failed::Prepare);
        return false;
    }
    int i = 1;
    for (const auto& term : m_filter.terms())
        bindText(select.handle, i++, term.second);
    if (!m_rows.load(select.handle, n, columns)) {
        failRead(Failed::Read);
        return false;
    }
    return true;
}

// Gives 0 also when the fetch fails. The count is of the rows fetched, not a fresh count of the
// table.
int RecordSet::recordCount()
{
    if (!ensureLoaded())
        return 0;
    return int(m_rows.count());
}

void RecordSet::leaveRow()
{
    m_draft.reset();
    m_onDeleted = false;
}

void RecordSet::leaveSolo()
{
    m_soloRowid.reset();
    m_solo.clear();
}

// Drops an unsaved draft and the solo row; the rows are fetched only when a read needs them.
void RecordSet::moveFirst()
{
    leaveRow();
    leaveSolo();
    m_pos = 0;
}

void RecordSet::moveNext()
{
    skip(1);
}

// A pending solo row forces a load first, so the step is counted from that row's place among all
// rows. If the load fails, the cursor leaves every row. For example, after deleting the row at
// position 4, moveNext keeps m_pos at 4, which is now the row that followed it.
void RecordSet::skip(int rows)
{
    const bool wasDeleted = m_onDeleted;
    leaveRow();
    if (m_soloRowid && !ensureLoaded()) {
        leaveSolo();
        m_pos = -1;
    }
    if (m_pos < 0)
        return;
    // The rows after a deleted one have moved up into its place.
    m_pos += wasDeleted ? rows - 1 : rows;
}

bool RecordSet::hasCurrentRow()
{
    return hasRow();
}

// A draft or a solo row counts as a row without a fetch; any other case may start the fetch.
bool RecordSet::hasRow()
{
    // Once its connection is closed (or failed to open again) a record set has no row.
    if (!m_open || m_onDeleted || !db())
        return false;
    if (m_draft || m_soloRowid)
        return true;
    return ensureLoaded() && m_pos >= 0 && m_pos < qint64(m_rows.count());
}

// Finds the first matching rowid within the filter, in the set's order, then reads that row
// afresh. If the loaded rows contain it, the cursor moves there and its cached cells are replaced.
// Otherwise the rows are dropped and the row is held alone. An empty condition, or one on a field
// the table lacks, gives 0 and leaves m_pos at -1, with no current row.
int RecordSet::find(const Condition& condition, int)
{
    leaveRow();
    leaveSolo();
    m_pos = -1;
    if (!m_open || !db() || condition.isEmpty() || !conditionFits(condition) || !conditionFits(m_filter))
        return 0;
    if (ReadScope::refusing()) {
        failRead();
        return 0;
    }
    QByteArray sql = "SELECT rowid FROM ";
    appendQuoted(sql, m_table.toUtf8());
    appendWhere(sql, condition);
    appendOrder(sql);
    sql += " LIMIT 1";
    Statement select(*m_conn, sql);
    if (!select) {
        failRead(Failed::Prepare);
        return 0;
    }
    int i = 1;
    // The bind order follows appendWhere: the filter's terms first, then the condition's.
    for (const Condition* c : std::initializer_list<const Condition*>{&m_filter, &condition})
        for (const auto& term : c->terms())
            bindText(select.handle, i++, term.second);
    // No match gives 0 with no current row; a failed step also marks the read failed through
    // gotRow.
    if (!gotRow(sqlite3_step(select.handle)))
        return 0;
    const qint64 rowid = sqlite3_column_int64(select.handle, 0);
    if (m_rows.isLoaded()) {
        const qint64 index = m_rows.indexOf(rowid);
        if (index >= 0) {
            // The row as it is now: another window may have changed it since it was fetched.
            std::vector<Value> cells;
            if (!fetchRow(rowid, cells))
                return 0;
            m_pos = index;
            m_rows.put(size_t(m_pos), cells);
            return 1;
        }
        // Saved through another connection after the rows were fetched: fetch them again.
        dropRows();
    }
    std::vector<Value> cells;
    if (!fetchRow(rowid, cells))
        return 0;
    m_soloRowid = rowid;
    m_solo = std::move(cells);
    return 1;
}

// Only records the condition; the next read fetches the filtered rows. It always gives 1.
int RecordSet::setFilter(const Condition& condition)
{
    leaveRow();
    dropRows();
    m_filter = condition;
    leaveSolo();
    m_pos = 0;
    return 1;
}

// Reads every column of one row into cells, in column order. A missing row gives false without
// marking a failure, because SQLITE_DONE is not an error, and cells is left untouched.
bool RecordSet::fetchRow(qint64 rowid, std::vector<Value>& cells)
{
    QStringList names;
    for (const Column& c : m_columns)
        names << quoted(c.name);
    Statement select(*m_conn, QLatin1String("SELECT ") + names.join(QLatin1Char(',')) + QLatin1String(" FROM ") +
                               quoted(m_table) + QLatin1String(" WHERE rowid=?"));
    if (!select) {
        failRead(Failed::Prepare);
        return false;
    }
    sqlite3_bind_int64(select.handle, 1, rowid);
    if (!gotRow(sqlite3_step(select.handle)))
        return false;
    cells.clear();
    for (int c = 0; c < int(m_columns.size()); ++c)
        cells.push_back(columnValue(select.handle, c));
    return true;
}

// Requires either a solo row or an m_pos inside the loaded rows.
qint64 RecordSet::currentRowid()
{
    if (m_soloRowid)
        return *m_soloRowid;
    return m_rows.rowid(size_t(m_pos));
}

// Points into the draft first, then the solo row, then the cached cell, so reads after a write see
// the written value before it is saved. It also records the column in m_used for later filtered
// fetches.
RecordSet::FieldRef RecordSet::currentField(QAnyStringView field)
{
    const int column = columnIndex(field);
    if (column < 0 || !hasRow())
        return {};
    m_used |= bit(column);
    if (m_draft)
        return {nullptr, &m_draft->cells[size_t(column)]};
    if (m_soloRowid)
        return {nullptr, &m_solo[size_t(column)]};
    if (!m_rows.hasField(column)) {
        // A field the fetch left out: fetch the rows again with every field, on the same row.
        const qint64 rowid = m_rows.rowid(size_t(m_pos));
        if (!load(allColumns()))
            return {};
        m_pos = m_rows.indexOf(rowid);
        // If the refetched rows no longer hold this rowid, no field is given.
        if (m_pos < 0)
            return {};
    }
    return {&m_rows.cell(size_t(m_pos), column), nullptr};
}

namespace {

// A fetched cell (its type is deduced: the record set keeps it to itself).
template <typename Cell>
Scalar scalarOf(const Cell& cell)
{
    Scalar s{cell.type, 0, 0};
    if (cell.type == SQLITE_INTEGER)
        s.integer = cell.integer;
    else if (cell.type == SQLITE_FLOAT)
        s.real = cell.real;
    return s;
}

// Text carries no number; readNumber refuses it.
Scalar scalarOf(const RecordSet::Value& value)
{
    if (const auto* i = std::get_if<qint64>(&value))
        return {SQLITE_INTEGER, *i, 0};
    if (const auto* d = std::get_if<double>(&value))
        return {SQLITE_FLOAT, 0, *d};
    if (std::holds_alternative<QString>(value))
        return {SQLITE_TEXT, 0, 0};
    return {};
}

} // namespace

// Integers become decimal text. Doubles keep 17 significant digits so they parse back to the same
// double, e.g. 0.1 gives 0.10000000000000001. NULL or a blob gives an empty string.
bool RecordSet::readText(QAnyStringView field, QString& value)
{
    const FieldRef f = currentField(field);
    if (f.cell) {
        switch (f.cell->type) {
        case SQLITE_TEXT:
            assignStoredText(value, m_rows.text(*f.cell));
            break;
        case SQLITE_INTEGER:
            value = QString::number(f.cell->integer);
            break;
        case SQLITE_FLOAT:
            value = QString::number(f.cell->real, 'g', 17);
            break;
        default:
            value.clear();
        }
        return true;
    }
    if (!f.value)
        return false;
    value = fieldText(*f.value);
    return true;
}

namespace {
// A stored double as the field's type. Beyond the float range (a file written by other hands)
// it is the infinity IEEE rounding gives, never the undefined conversion of an out-of-range value.
template <typename T>
T narrowed(double real)
{
    // For example, 3.5e38 is finite but lies beyond the rounding point above float's maximum of
    // about 3.4e38, so it becomes +infinity.
    if constexpr (std::is_same_v<T, float>) {
        // Half a unit in the last place above the largest float rounds to infinity.
        const double overflow = double(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
        if (std::fabs(real) >= overflow)
            return real < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    return T(real);
}
} // namespace

// A text field gives false, so a caller can tell it from a number. NULL gives the type's zero and
// true. For bool, any nonzero integer reads as true, e.g. 2. A stored 2.9 read as an integer gives
// 2.
template <typename T>
bool RecordSet::readNumber(QAnyStringView field, T& value)
{
    const FieldRef f = currentField(field);
    if (!f.cell && !f.value)
        return false;
    const Scalar s = f.cell ? scalarOf(*f.cell) : scalarOf(*f.value);
    switch (s.type) {
    case SQLITE_TEXT:
        return false;
    case SQLITE_FLOAT:
        value = narrowed<T>(s.real);
        break;
    case SQLITE_INTEGER:
        value = T(s.integer);
        break;
    default:
        value = T();  // a field without a value
    }
    return true;
}

bool RecordSet::readFloat(QAnyStringView field, float& value)
{
    return readNumber(field, value);
}

bool RecordSet::readInteger(QAnyStringView field, qint64& value)
{
    return readNumber(field, value);
}

bool RecordSet::readLogical(QAnyStringView field, bool& value)
{
    return readNumber(field, value);
}

// Only text holds a date; a number or NULL gives an invalid QDateTime, still with true.
bool RecordSet::readDate(QAnyStringView field, QDateTime& value)
{
    const FieldRef f = currentField(field);
    if (f.cell) {
        if (f.cell->type == SQLITE_TEXT) {
            const QByteArrayView text = m_rows.text(*f.cell);
            value = parseStoredDate(text.data(), text.size());
        } else
            value = QDateTime();
        return true;
    }
    if (!f.value)
        return false;
    if (const auto* s = std::get_if<QString>(f.value))
        value = parseStoredDate(*s);
    else
        value = QDateTime();
    return true;
}

// Refuses a field whose declared kind differs from the call's, e.g. writeText on an INTEGER column
// gives 0. The first write on a row builds a draft from its current values, re-reading the row
// when the cache lacks some fields. If that re-read fails, the cached values are used. Only the
// fields marked written are saved later.
int RecordSet::write(QAnyStringView field, Kind kind, Value value)
{
    const int column = columnIndex(field);
    if (column < 0 || m_columns[size_t(column)].kind != kind)
        return 0;
    if (!m_draft) {
        if (!hasRow())
            return 0;
        Draft draft;
        draft.rowid = currentRowid();
        if (m_soloRowid)
            draft.cells = m_solo;
        else if (m_rows.hasEveryField() || !fetchRow(draft.rowid, draft.cells))
            draft.cells = m_rows.values(size_t(m_pos));
        draft.written.assign(m_columns.size(), false);
        m_draft = std::move(draft);
    }
    m_draft->cells[size_t(column)] = std::move(value);
    m_draft->written[size_t(column)] = true;
    return 1;
}

int RecordSet::writeText(QAnyStringView field, const QString& value)
{
    return write(field, Kind::Text, value);
}

int RecordSet::writeFloat(QAnyStringView field, float value)
{
    // Infinity and NaN are no amount: every sum and difference built on them would be too.
    if (!std::isfinite(value))
        return 0;
    // A float widens to double exactly, so it reads back as the same float.
    return write(field, Kind::Float, double(value));
}

int RecordSet::writeLogical(QAnyStringView field, bool value)
{
    return write(field, Kind::Logical, qint64(value ? 1 : 0));
}

// An invalid date stores NULL; a valid one is stored as text in the form storedDateText gives.
int RecordSet::writeDate(QAnyStringView field, const QDateTime& value)
{
    if (!value.isValid())
        return write(field, Kind::Date, std::monostate());
    return write(field, Kind::Date, storedDateText(value));
}

// Starts a draft with every cell NULL and nothing written; the row exists only once saveRecord
// succeeds.
int RecordSet::addRecord()
{
    if (!m_open || !db())
        return 0;
    leaveRow();
    Draft draft;
    draft.isNew = true;
    draft.cells.assign(m_columns.size(), std::monostate());
    draft.written.assign(m_columns.size(), false);
    m_draft = std::move(draft);
    return 1;
}

// Without a draft, it only reports whether there is a current row. On any failure the draft is
// kept, so the caller may try again or leave the row.
int RecordSet::saveRecord()
{
    if (!m_open || !db())
        return 0;
    if (!m_draft)
        return hasRow() ? 1 : 0;
    // No write waits on, or joins, a read snapshot of this process.
    ReadSnapshot::finishAll();
    Draft& draft = *m_draft;
    std::vector<int> columns;
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (draft.written[c])
            columns.push_back(int(c));

    // A new row is inserted with only its written fields, or DEFAULT VALUES when none were
    // written. It is then read back, so values the table filled in itself are cached.
    if (draft.isNew) {
        QString sql = QLatin1String("INSERT INTO ") + quoted(m_table);
        if (columns.empty()) {
            sql += QLatin1String(" DEFAULT VALUES");
        } else {
            QStringList names, marks;
            for (int c : columns) {
                names << quoted(m_columns[size_t(c)].name);
                marks << QStringLiteral("?");
            }
            sql += QLatin1String(" (") + names.join(QLatin1Char(',')) + QLatin1String(") VALUES (") +
                   marks.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        Statement insert(*m_conn, sql);
        if (!insert) {
            logFailed(Failed::Prepare);
            return 0;
        }
        int i = 1;
        for (int c : columns)
            bindValue(insert.handle, i++, draft.cells[size_t(c)]);
        if (const int rc = sqlite3_step(insert.handle); rc != SQLITE_DONE) {
            logFailed(Failed::Write, rc);
            return 0;
        }
        // The connection's last inserted rowid, read right after the step, is the new row's rowid.
        const qint64 rowid = sqlite3_last_insert_rowid(db());
        std::vector<Value> stored;
        // If the read-back fails, the draft's own values are cached instead.
        if (!fetchRow(rowid, stored))
            stored = draft.cells;
        m_draft.reset();
        // The saved row stays current, behind the rows fetched before.
        if (m_rows.isLoaded()) {
            m_rows.append(rowid, stored);
            m_pos = qint64(m_rows.count()) - 1;
        } else {
            m_soloRowid = rowid;
            m_solo = std::move(stored);
        }
        return 1;
    }

    // An edit with no written field runs no statement and still succeeds.
    if (!columns.empty()) {
        QStringList sets;
        for (int c : columns)
            sets << quoted(m_columns[size_t(c)].name) + QLatin1String("=?");
        Statement update(*m_conn, QLatin1String("UPDATE ") + quoted(m_table) + QLatin1String(" SET ") +
                                   sets.join(QLatin1Char(',')) + QLatin1String(" WHERE rowid=?"));
        if (!update) {
            logFailed(Failed::Prepare);
            return 0;
        }
        int i = 1;
        for (int c : columns)
            bindValue(update.handle, i++, draft.cells[size_t(c)]);
        sqlite3_bind_int64(update.handle, i, draft.rowid);
        if (const int rc = sqlite3_step(update.handle); rc != SQLITE_DONE) {
            logFailed(Failed::Write, rc);
            return 0;
        }
        // The row is gone since it was read: nothing was written.
        if (sqlite3_changes(db()) != 1)
            return 0;
    }
    // Only the cached copy at the cursor is patched, and only while the cursor still stands on the
    // edited row.
    if (m_soloRowid && *m_soloRowid == draft.rowid)
        m_solo = draft.cells;
    else if (m_rows.isLoaded() && m_pos >= 0 && m_pos < qint64(m_rows.count()) && m_rows.rowid(size_t(m_pos)) == draft.rowid)
        m_rows.put(size_t(m_pos), draft.cells);
    m_draft.reset();
    return 1;
}

// Refuses an unsaved new row and drops an edit draft without saving it. After the delete, the
// cached row is erased and m_onDeleted hides the position, so hasRow is false until skip moves on.
int RecordSet::deleteRecord(int)
{
    if (!m_open || !db() || (m_draft && m_draft->isNew))
        return 0;
    m_draft.reset();
    // A row found before the rows were fetched: fetch them now, so that moving on after the
    // delete reaches the row that followed it.
    if (m_soloRowid && !ensureLoaded())
        return 0;
    if (!hasRow())
        return 0;
    const qint64 rowid = currentRowid();
    ReadSnapshot::finishAll();
    Statement remove(*m_conn, QLatin1String("DELETE FROM ") + quoted(m_table) + QLatin1String(" WHERE rowid=?"));
    if (!remove) {
        logFailed(Failed::Prepare);
        return 0;
    }
    sqlite3_bind_int64(remove.handle, 1, rowid);
    if (const int rc = sqlite3_step(remove.handle); rc != SQLITE_DONE) {
        logFailed(Failed::Write, rc);
        return 0;
    }
    // Gives 0 when no row was deleted, e.g. another connection removed it first; the cached rows
    // are then left as they are.
    if (sqlite3_changes(db()) != 1)
        return 0;
    m_rows.erase(size_t(m_pos));
    m_onDeleted = true;
    return 1;
}

} // namespace store
