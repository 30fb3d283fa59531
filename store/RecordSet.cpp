#include "store/RecordSet.h"

#include <algorithm>

#include "store/Book.h"
#include "store/ConnectionState.h"
#include "store/StoredDate.h"

namespace store {

namespace {

struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement(sqlite3* db, const QString& sql)
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), text.size(), &handle, nullptr) != SQLITE_OK)
            handle = nullptr;
    }
    ~Statement() { sqlite3_finalize(handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return handle != nullptr; }
};

// Names reach SQL only after they were checked against the book's tables and the table's own
// columns; quoting keeps them identifiers whatever they hold.
QString quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

RecordSet::Kind kindOf(const QString& declaredType)
{
    const QString t = declaredType.toUpper();
    if (t.contains(QLatin1String("BOOL")))
        return RecordSet::Kind::Logical;
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        return RecordSet::Kind::Date;
    if (t.contains(QLatin1String("INT")))
        return RecordSet::Kind::Integer;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return RecordSet::Kind::Float;
    return RecordSet::Kind::Text;
}

RecordSet::Value columnValue(sqlite3_stmt* stmt, int index)
{
    switch (sqlite3_column_type(stmt, index)) {
    case SQLITE_INTEGER:
        return static_cast<qint64>(sqlite3_column_int64(stmt, index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, index);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, index)),
                                 sqlite3_column_bytes(stmt, index));
    default:
        return std::monostate();
    }
}

void bindValue(sqlite3_stmt* stmt, int index, const RecordSet::Value& value)
{
    if (const auto* i = std::get_if<qint64>(&value)) {
        sqlite3_bind_int64(stmt, index, *i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        sqlite3_bind_double(stmt, index, *d);
    } else if (const auto* s = std::get_if<QString>(&value)) {
        const QByteArray utf8 = s->toUtf8();
        sqlite3_bind_text(stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(stmt, index);
    }
}

void bindText(sqlite3_stmt* stmt, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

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

int RecordSet::openTable(const QString& table, int)
{
    return openWith(table, QString());
}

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

int RecordSet::openWith(const QString& table, const QString& orderField)
{
    close();
    if (!db() || !tableNames().contains(table))
        return 0;
    std::vector<Column> columns;
    {
        Statement info(db(), QLatin1String("PRAGMA table_info(") + quoted(table) + QLatin1Char(')'));
        if (!info)
            return 0;
        while (sqlite3_step(info.handle) == SQLITE_ROW) {
            Column c;
            c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.handle, 1)));
            c.utf8 = c.name.toUtf8();
            c.kind = kindOf(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.handle, 2))));
            columns.push_back(std::move(c));
        }
    }
    if (columns.empty())
        return 0;
    m_columns = std::move(columns);
    if (!orderField.isEmpty() && columnIndex(orderField) < 0) {
        m_columns.clear();
        return 0;
    }
    m_table = table;
    m_orderField = orderField;
    m_open = true;
    m_pos = 0;
    return 1;
}

void RecordSet::close()
{
    m_open = false;
    m_table.clear();
    m_orderField.clear();
    m_columns.clear();
    m_filter = Condition();
    m_loaded = false;
    m_cells.clear();
    m_rowids.clear();
    m_pos = -1;
    m_soloRowid.reset();
    m_solo.clear();
    m_onDeleted = false;
    m_draft.reset();
}

bool RecordSet::isOpen() const
{
    return m_open;
}

int RecordSet::columnIndex(QAnyStringView field) const
{
    return field.visit([this](auto view) {
        using View = decltype(view);
        for (size_t i = 0; i < m_columns.size(); ++i) {
            bool same;
            if constexpr (std::is_same_v<View, QUtf8StringView>)
                same = QByteArrayView(view.data(), view.size()) == QByteArrayView(m_columns[i].utf8);
            else
                same = QAnyStringView::equal(view, m_columns[i].name);
            if (same)
                return int(i);
        }
        return -1;
    });
}

bool RecordSet::conditionFits(const Condition& condition) const
{
    for (const auto& term : condition.terms())
        if (columnIndex(term.first) < 0)
            return false;
    return true;
}

QString RecordSet::whereClause(const Condition& extra, int& bindCount) const
{
    QStringList terms;
    for (const Condition* c : std::initializer_list<const Condition*>{&m_filter, &extra})
        for (const auto& term : c->terms())
            terms << quoted(term.first) + QLatin1String("=?");
    bindCount = int(terms.size());
    return terms.isEmpty() ? QString() : QLatin1String(" WHERE ") + terms.join(QLatin1String(" AND "));
}

bool RecordSet::ensureLoaded()
{
    if (!m_open)
        return false;
    if (m_loaded)
        return true;
    if (!db())
        return false;
    m_cells.clear();
    m_rowids.clear();
    if (conditionFits(m_filter)) {
        QStringList names;
        for (const Column& c : m_columns)
            names << quoted(c.name);
        int binds = 0;
        QString sql = QLatin1String("SELECT rowid, ") + names.join(QLatin1Char(',')) + QLatin1String(" FROM ") +
                      quoted(m_table) + whereClause(Condition(), binds) + QLatin1String(" ORDER BY ");
        if (!m_orderField.isEmpty())
            sql += quoted(m_orderField) + QLatin1String(", ");
        sql += QLatin1String("rowid");
        Statement select(db(), sql);
        if (!select)
            return false;
        int i = 1;
        for (const auto& term : m_filter.terms())
            bindText(select.handle, i++, term.second);
        const int n = int(m_columns.size());
        while (sqlite3_step(select.handle) == SQLITE_ROW) {
            m_rowids.push_back(sqlite3_column_int64(select.handle, 0));
            for (int c = 0; c < n; ++c)
                m_cells.push_back(columnValue(select.handle, c + 1));
        }
    }
    m_loaded = true;
    if (m_soloRowid) {
        const auto it = std::find(m_rowids.begin(), m_rowids.end(), *m_soloRowid);
        m_pos = it == m_rowids.end() ? -1 : qint64(it - m_rowids.begin());
        m_soloRowid.reset();
        m_solo.clear();
    }
    return true;
}

int RecordSet::recordCount()
{
    if (!ensureLoaded())
        return 0;
    return int(m_rowids.size());
}

void RecordSet::leaveRow()
{
    m_draft.reset();
    m_onDeleted = false;
}

void RecordSet::moveFirst()
{
    leaveRow();
    m_soloRowid.reset();
    m_solo.clear();
    m_pos = 0;
}

void RecordSet::moveNext()
{
    skip(1);
}

void RecordSet::skip(int rows)
{
    const bool wasDeleted = m_onDeleted;
    leaveRow();
    if (m_soloRowid)
        ensureLoaded();
    if (m_pos < 0)
        return;
    // The rows after a deleted one have moved up into its place.
    m_pos += wasDeleted ? rows - 1 : rows;
}

bool RecordSet::hasCurrentRow()
{
    return currentCells() != nullptr;
}

int RecordSet::find(const Condition& condition, int)
{
    leaveRow();
    m_soloRowid.reset();
    m_solo.clear();
    m_pos = -1;
    if (!m_open || !db() || condition.isEmpty() || !conditionFits(condition) || !conditionFits(m_filter))
        return 0;
    int binds = 0;
    QString sql = QLatin1String("SELECT rowid FROM ") + quoted(m_table) + whereClause(condition, binds) +
                  QLatin1String(" ORDER BY ");
    if (!m_orderField.isEmpty())
        sql += quoted(m_orderField) + QLatin1String(", ");
    sql += QLatin1String("rowid LIMIT 1");
    Statement select(db(), sql);
    if (!select)
        return 0;
    int i = 1;
    for (const Condition* c : std::initializer_list<const Condition*>{&m_filter, &condition})
        for (const auto& term : c->terms())
            bindText(select.handle, i++, term.second);
    if (sqlite3_step(select.handle) != SQLITE_ROW)
        return 0;
    const qint64 rowid = sqlite3_column_int64(select.handle, 0);
    if (m_loaded) {
        const auto it = std::find(m_rowids.begin(), m_rowids.end(), rowid);
        if (it != m_rowids.end()) {
            m_pos = qint64(it - m_rowids.begin());
            return 1;
        }
        // Saved through another connection after the rows were fetched: fetch them again.
        m_loaded = false;
    }
    std::vector<Value> cells;
    if (!fetchRow(rowid, cells))
        return 0;
    m_soloRowid = rowid;
    m_solo = std::move(cells);
    return 1;
}

int RecordSet::setFilter(const Condition& condition)
{
    leaveRow();
    m_filter = condition;
    m_loaded = false;
    m_cells.clear();
    m_rowids.clear();
    m_soloRowid.reset();
    m_solo.clear();
    m_pos = 0;
    return 1;
}

bool RecordSet::fetchRow(qint64 rowid, std::vector<Value>& cells)
{
    QStringList names;
    for (const Column& c : m_columns)
        names << quoted(c.name);
    Statement select(db(), QLatin1String("SELECT ") + names.join(QLatin1Char(',')) + QLatin1String(" FROM ") +
                               quoted(m_table) + QLatin1String(" WHERE rowid=?"));
    if (!select)
        return false;
    sqlite3_bind_int64(select.handle, 1, rowid);
    if (sqlite3_step(select.handle) != SQLITE_ROW)
        return false;
    cells.clear();
    for (int c = 0; c < int(m_columns.size()); ++c)
        cells.push_back(columnValue(select.handle, c));
    return true;
}

const RecordSet::Value* RecordSet::currentCells()
{
    // Once its connection is closed (or failed to open again) a record set has no row.
    if (!m_open || m_onDeleted || !db())
        return nullptr;
    if (m_draft)
        return m_draft->cells.data();
    if (m_soloRowid)
        return m_solo.data();
    if (!ensureLoaded() || m_pos < 0 || m_pos >= qint64(m_rowids.size()))
        return nullptr;
    return &m_cells[size_t(m_pos) * m_columns.size()];
}

qint64 RecordSet::currentRowid()
{
    if (m_soloRowid)
        return *m_soloRowid;
    return m_rowids[size_t(m_pos)];
}

const RecordSet::Value* RecordSet::currentCell(QAnyStringView field)
{
    const int column = columnIndex(field);
    if (column < 0)
        return nullptr;
    const Value* cells = currentCells();
    return cells ? cells + column : nullptr;
}

bool RecordSet::readText(QAnyStringView field, QString& value)
{
    const Value* cell = currentCell(field);
    if (!cell)
        return false;
    if (const auto* s = std::get_if<QString>(cell))
        value = *s;
    else if (const auto* i = std::get_if<qint64>(cell))
        value = QString::number(*i);
    else if (const auto* d = std::get_if<double>(cell))
        value = QString::number(*d, 'g', 17);
    else
        value.clear();
    return true;
}

bool RecordSet::readFloat(QAnyStringView field, float& value)
{
    const Value* cell = currentCell(field);
    if (!cell || std::holds_alternative<QString>(*cell))
        return false;
    if (const auto* d = std::get_if<double>(cell))
        value = float(*d);
    else if (const auto* i = std::get_if<qint64>(cell))
        value = float(*i);
    else
        value = 0.0f;
    return true;
}

bool RecordSet::readInteger(QAnyStringView field, qint64& value)
{
    const Value* cell = currentCell(field);
    if (!cell || std::holds_alternative<QString>(*cell))
        return false;
    if (const auto* i = std::get_if<qint64>(cell))
        value = *i;
    else if (const auto* d = std::get_if<double>(cell))
        value = qint64(*d);
    else
        value = 0;
    return true;
}

bool RecordSet::readLogical(QAnyStringView field, bool& value)
{
    const Value* cell = currentCell(field);
    if (!cell || std::holds_alternative<QString>(*cell))
        return false;
    if (const auto* i = std::get_if<qint64>(cell))
        value = *i != 0;
    else if (const auto* d = std::get_if<double>(cell))
        value = *d != 0.0;
    else
        value = false;
    return true;
}

bool RecordSet::readDate(QAnyStringView field, QDateTime& value)
{
    const Value* cell = currentCell(field);
    if (!cell)
        return false;
    if (const auto* s = std::get_if<QString>(cell))
        value = parseStoredDate(*s);
    else
        value = QDateTime();
    return true;
}

int RecordSet::write(QAnyStringView field, Kind kind, Value value)
{
    const int column = columnIndex(field);
    if (column < 0 || m_columns[size_t(column)].kind != kind)
        return 0;
    if (!m_draft) {
        const Value* cells = currentCells();
        if (!cells)
            return 0;
        Draft draft;
        draft.rowid = currentRowid();
        draft.cells.assign(cells, cells + m_columns.size());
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
    // A float widens to double exactly, so it reads back as the same float.
    return write(field, Kind::Float, double(value));
}

int RecordSet::writeLogical(QAnyStringView field, bool value)
{
    return write(field, Kind::Logical, qint64(value ? 1 : 0));
}

int RecordSet::writeDate(QAnyStringView field, const QDateTime& value)
{
    if (!value.isValid())
        return write(field, Kind::Date, std::monostate());
    return write(field, Kind::Date, storedDateText(value));
}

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

int RecordSet::saveRecord()
{
    if (!m_open || !db())
        return 0;
    if (!m_draft)
        return currentCells() ? 1 : 0;
    Draft& draft = *m_draft;
    std::vector<int> columns;
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (draft.written[c])
            columns.push_back(int(c));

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
        Statement insert(db(), sql);
        if (!insert)
            return 0;
        int i = 1;
        for (int c : columns)
            bindValue(insert.handle, i++, draft.cells[size_t(c)]);
        if (sqlite3_step(insert.handle) != SQLITE_DONE)
            return 0;
        const qint64 rowid = sqlite3_last_insert_rowid(db());
        std::vector<Value> stored;
        if (!fetchRow(rowid, stored))
            stored = draft.cells;
        m_draft.reset();
        // The saved row stays current, behind the rows fetched before.
        if (m_loaded) {
            m_rowids.push_back(rowid);
            m_cells.insert(m_cells.end(), stored.begin(), stored.end());
            m_pos = qint64(m_rowids.size()) - 1;
        } else {
            m_soloRowid = rowid;
            m_solo = std::move(stored);
        }
        return 1;
    }

    if (!columns.empty()) {
        QStringList sets;
        for (int c : columns)
            sets << quoted(m_columns[size_t(c)].name) + QLatin1String("=?");
        Statement update(db(), QLatin1String("UPDATE ") + quoted(m_table) + QLatin1String(" SET ") +
                                   sets.join(QLatin1Char(',')) + QLatin1String(" WHERE rowid=?"));
        if (!update)
            return 0;
        int i = 1;
        for (int c : columns)
            bindValue(update.handle, i++, draft.cells[size_t(c)]);
        sqlite3_bind_int64(update.handle, i, draft.rowid);
        if (sqlite3_step(update.handle) != SQLITE_DONE || sqlite3_changes(db()) != 1)
            return 0;
    }
    if (m_soloRowid && *m_soloRowid == draft.rowid)
        m_solo = draft.cells;
    else if (m_loaded && m_pos >= 0 && m_pos < qint64(m_rowids.size()) && m_rowids[size_t(m_pos)] == draft.rowid)
        std::copy(draft.cells.begin(), draft.cells.end(), m_cells.begin() + m_pos * qint64(m_columns.size()));
    m_draft.reset();
    return 1;
}

int RecordSet::deleteRecord(int)
{
    if (!m_open || !db() || (m_draft && m_draft->isNew))
        return 0;
    m_draft.reset();
    // A row found before the rows were fetched: fetch them now, so that moving on after the
    // delete reaches the row that followed it.
    if (m_soloRowid && !ensureLoaded())
        return 0;
    if (!currentCells())
        return 0;
    const qint64 rowid = currentRowid();
    Statement remove(db(), QLatin1String("DELETE FROM ") + quoted(m_table) + QLatin1String(" WHERE rowid=?"));
    if (!remove)
        return 0;
    sqlite3_bind_int64(remove.handle, 1, rowid);
    if (sqlite3_step(remove.handle) != SQLITE_DONE || sqlite3_changes(db()) != 1)
        return 0;
    const auto n = qint64(m_columns.size());
    m_cells.erase(m_cells.begin() + m_pos * n, m_cells.begin() + (m_pos + 1) * n);
    m_rowids.erase(m_rowids.begin() + m_pos);
    m_onDeleted = true;
    return 1;
}

} // namespace store
