#include "store/OrderedKeys.h"

#include <algorithm>
#include <sqlcipher/sqlite3.h>

#include "store/ConnectionState.h"
#include "store/ReadSnapshot.h"
#include "store/SqlValues.h"
#include "store/Statement.h"
#include "store/StoreLog.h"
#include "store/Tables.h"

namespace store {

namespace {

// Rowids bound per step of a fetch: one statement text for any count, so it is prepared once.
// Room for the rows a list shows and those around them; more take further steps.
constexpr int kFetchChunk = 256;
// Keys read per slice when a write waits for the rest.
constexpr int kFinishSlice = 100000;

// A debug build stops at a field name the table does not have, which would otherwise read
// nothing without a word; a field that a damaged file lacks is no mistake.
void stopAtMistypedField([[maybe_unused]] const QString& table, [[maybe_unused]] const QString& field)
{
#ifndef QT_NO_DEBUG
    if (!isTableField(table, field))
        qFatal("OrderedKeys: the table %s has no field %s", qUtf8Printable(table), qUtf8Printable(field));
#endif
}

// The order field's value of the last key read, as stored: bound as it is, it compares as the
// index orders it.
struct LastValue {
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes;  // a text (UTF-8) or a blob

    void read(sqlite3_stmt* stmt, int index)
    {
        type = sqlite3_column_type(stmt, index);
        if (type == SQLITE_INTEGER)
            integer = sqlite3_column_int64(stmt, index);
        else if (type == SQLITE_FLOAT)
            real = sqlite3_column_double(stmt, index);
        else if (type == SQLITE_TEXT)
            bytes = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, index)),
                               sqlite3_column_bytes(stmt, index));
        else if (type == SQLITE_BLOB)
            bytes = QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, index)),
                               sqlite3_column_bytes(stmt, index));
    }

    void bind(sqlite3_stmt* stmt, int index) const
    {
        if (type == SQLITE_INTEGER)
            sqlite3_bind_int64(stmt, index, integer);
        else if (type == SQLITE_FLOAT)
            sqlite3_bind_double(stmt, index, real);
        else if (type == SQLITE_TEXT)
            sqlite3_bind_text(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
};

} // namespace

struct OrderedKeys::Impl {
    std::shared_ptr<Connection::State> conn;
    sqlite3* db = nullptr;  // the handle the keys were read from
    QString table;
    QString field;
    QStringList columns;
    std::vector<qint64> keys;
    bool started = false;  // a key was read: the next slice goes on from last
    LastValue last;
    bool done = false;
    bool failed = false;
    qint64 estimate = 0;       // rows, from the keys' range; 0 when not read
    std::vector<qint64> tail;  // the last keys in order, until the last key is read
    std::unique_ptr<ReadSnapshot> snapshot;

    // Once every key is read (or a read failed) nothing more needs the moment they were read at.
    void endSnapshot()
    {
        if (snapshot)
            snapshot->end();
        tail.clear();
        tail.shrink_to_fit();
    }

    // A read failed: logged, and nothing more is read.
    void fail(Failed what, int code = 0)
    {
        logFailure(what, db, conn ? conn->path : QString(), table, code);
        failed = true;
        endSnapshot();
    }

    // The connection still open on the handle the keys came from.
    bool live() const { return conn && conn->db && conn->db == db; }
};

OrderedKeys::OrderedKeys() : d(std::make_unique<Impl>()) {}

OrderedKeys::~OrderedKeys() = default;

int OrderedKeys::open(Connection& connection, const QString& table, const QString& orderField)
{
    close();
    if (!connection.isOpen() || !tableNames().contains(table))
        return 0;
    auto conn = connection.state();
    bool failed = false;
    const auto& info = conn->tableColumns(table, failed);
    d->failed = failed;
    QStringList columns;
    for (const auto& column : info)
        columns << column.first;
    if (columns.isEmpty())
        return 0;
    stopAtMistypedField(table, orderField);
    if (!columns.contains(orderField))
        return 0;
    d->conn = std::move(conn);
    d->db = d->conn->db;
    d->table = table;
    d->field = orderField;
    d->columns = std::move(columns);
    // Begun after the columns are read: no lock is held until the first key is read. Inside a
    // transaction someone else holds, the reads are of one moment already.
    d->snapshot = std::make_unique<ReadSnapshot>([this] { finishKeys(); });
    d->snapshot->begin(d->conn);
    return 1;
}

void OrderedKeys::finishKeys()
{
    while (isOpen() && !d->done && !d->failed)
        if (readSlice(kFinishSlice) == 0)
            break;
    d->endSnapshot();
}

void OrderedKeys::close()
{
    *d = Impl();
}

bool OrderedKeys::isOpen() const
{
    return d->live();
}

int OrderedKeys::readSlice(int most)
{
    if (!isOpen()) {
        close();
        return 0;
    }
    if (d->failed || d->done || most <= 0)
        return 0;
    // Each slice goes on from the last key read (keyset continuation) in a statement of its
    // own, so no statement stays open between calls; the snapshot keeps the rows still.
    const QString f = quoted(d->field);
    QString where;
    if (d->started && d->last.type == SQLITE_NULL)
        where = QLatin1String(" WHERE (") + f + QLatin1String(" IS NULL AND rowid > ?2) OR ") + f +
                QLatin1String(" IS NOT NULL");
    else if (d->started)
        // SQLite starts this walk inside the index, at the value, not at the beginning.
        where = QLatin1String(" WHERE ") + f + QLatin1String(" > ?1 OR (") + f + QLatin1String(" = ?1 AND rowid > ?2)");
    Statement select(*d->conn, QLatin1String("SELECT rowid, ") + f + QLatin1String(" FROM ") + quoted(d->table) + where +
                                   QLatin1String(" ORDER BY ") + f + QLatin1String(", rowid LIMIT ?3"));
    if (!select) {
        d->fail(Failed::Prepare);
        return 0;
    }
    if (d->started) {
        if (d->last.type != SQLITE_NULL)
            d->last.bind(select.handle, 1);
        sqlite3_bind_int64(select.handle, 2, d->keys.back());
    }
    // One key more than asked for tells whether the slice read the last one.
    sqlite3_bind_int64(select.handle, 3, qint64(most) + 1);
    const size_t before = d->keys.size();
    int read = 0;
    int rc;
    while ((rc = sqlite3_step(select.handle)) == SQLITE_ROW) {
        if (read == most)
            break;
        d->keys.push_back(sqlite3_column_int64(select.handle, 0));
        if (++read == most)
            d->last.read(select.handle, 1);
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        // A slice up to a damaged page is not the rows that follow: none of it is kept.
        d->keys.resize(before);
        d->fail(Failed::Read, rc);
        return 0;
    }
    d->started = d->started || read > 0;
    d->done = rc == SQLITE_DONE;
    if (d->done)
        d->endSnapshot();
    return read;
}

bool OrderedKeys::readEnds(int most)
{
    if (!isOpen()) {
        close();
        return false;
    }
    if (d->failed)
        return false;
    if (d->done)
        return true;
    const QString t = quoted(d->table);
    // Each of min and max alone is one step down the table's tree; together they would scan it.
    Statement range(*d->conn, QLatin1String("SELECT (SELECT min(rowid) FROM ") + t +
                                  QLatin1String("), (SELECT max(rowid) FROM ") + t + QLatin1Char(')'));
    if (!range) {
        d->fail(Failed::Prepare);
        return false;
    }
    if (const int rc = sqlite3_step(range.handle); rc != SQLITE_ROW) {
        d->fail(Failed::Count, rc);
        return false;
    }
    // Rowids are distinct: no more rows than the range holds.
    const bool empty = sqlite3_column_type(range.handle, 0) == SQLITE_NULL;
    const qint64 estimate =
        empty ? 0 : sqlite3_column_int64(range.handle, 1) - sqlite3_column_int64(range.handle, 0) + 1;

    const QString f = quoted(d->field);
    Statement select(*d->conn, QLatin1String("SELECT rowid, ") + f + QLatin1String(" FROM ") + t +
                                   QLatin1String(" ORDER BY ") + f + QLatin1String(" DESC, rowid DESC LIMIT ?1"));
    if (!select) {
        d->fail(Failed::Prepare);
        return false;
    }
    sqlite3_bind_int64(select.handle, 1, std::max(most, 0));
    std::vector<qint64> tail;
    int rc;
    while ((rc = sqlite3_step(select.handle)) == SQLITE_ROW)
        tail.push_back(sqlite3_column_int64(select.handle, 0));
    if (rc != SQLITE_DONE) {
        d->fail(Failed::Read, rc);
        return false;
    }
    std::reverse(tail.begin(), tail.end());
    d->estimate = std::max(estimate, qint64(tail.size()));
    d->tail = std::move(tail);
    return true;
}

bool OrderedKeys::done() const
{
    return isOpen() && d->done;
}

bool OrderedKeys::readFailed() const
{
    return d->failed;
}

qint64 OrderedKeys::size() const
{
    return isOpen() ? qint64(d->keys.size()) : 0;
}

qint64 OrderedKeys::rowCount() const
{
    if (!isOpen())
        return 0;
    const qint64 read = qint64(d->keys.size());
    return d->done ? read : std::max(d->estimate, read);
}

bool OrderedKeys::isRead(qint64 position) const
{
    const qint64 rows = rowCount();
    return position >= 0 && position < rows &&
           (position < qint64(d->keys.size()) || position >= rows - qint64(d->tail.size()));
}

qint64 OrderedKeys::key(qint64 position) const
{
    if (position < qint64(d->keys.size()))
        return d->keys[size_t(position)];
    return d->tail[size_t(position - (rowCount() - qint64(d->tail.size())))];
}

bool OrderedKeys::fetch(qint64 first, int count, const QStringList& fields, std::vector<std::vector<FieldValue>>& rows)
{
    rows.clear();
    if (!isOpen()) {
        close();
        return false;
    }
    if (d->failed)
        return false;
    QStringList names{QStringLiteral("rowid")};
    for (const QString& field : fields) {
        stopAtMistypedField(d->table, field);
        if (!d->columns.contains(field))
            return false;
        names << quoted(field);
    }
    const qint64 begin = std::clamp<qint64>(first, 0, rowCount());
    const qint64 end = std::clamp<qint64>(first + std::max(count, 0), begin, rowCount());
    if (begin == end)
        return true;

    QStringList marks;
    for (int i = 0; i < kFetchChunk; ++i)
        marks << QStringLiteral("?");
    Statement select(*d->conn, QLatin1String("SELECT ") + names.join(QLatin1Char(',')) + QLatin1String(" FROM ") +
                                   quoted(d->table) + QLatin1String(" WHERE rowid IN (") + marks.join(QLatin1Char(',')) +
                                   QLatin1Char(')'));
    if (!select) {
        d->fail(Failed::Prepare);
        return false;
    }
    rows.reserve(size_t(end - begin));
    std::vector<std::pair<qint64, std::vector<FieldValue>>> found;
    for (qint64 chunk = begin; chunk < end; chunk += kFetchChunk) {
        const qint64 chunkEnd = std::min(end, chunk + kFetchChunk);
        sqlite3_reset(select.handle);
        sqlite3_clear_bindings(select.handle);  // the places left over match no row
        int bound = 0;
        for (qint64 p = chunk; p < chunkEnd; ++p)
            if (isRead(p))
                sqlite3_bind_int64(select.handle, ++bound, key(p));
        found.clear();
        int rc = SQLITE_DONE;
        while (bound > 0 && (rc = sqlite3_step(select.handle)) == SQLITE_ROW) {
            std::vector<FieldValue> values;
            values.reserve(size_t(fields.size()));
            for (int c = 0; c < fields.size(); ++c)
                values.push_back(columnValue(select.handle, c + 1));
            found.emplace_back(sqlite3_column_int64(select.handle, 0), std::move(values));
        }
        if (rc != SQLITE_DONE) {
            rows.clear();
            d->fail(Failed::Read, rc);
            return false;
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (qint64 p = chunk; p < chunkEnd; ++p) {
            if (!isRead(p)) {
                rows.emplace_back();
                continue;
            }
            const qint64 rowid = key(p);
            const auto it = std::lower_bound(found.begin(), found.end(), rowid,
                                             [](const auto& row, qint64 id) { return row.first < id; });
            if (it != found.end() && it->first == rowid)
                rows.push_back(it->second);
            else
                rows.emplace_back(size_t(fields.size()));  // deleted since its key was read
        }
    }
    return true;
}

} // namespace store
