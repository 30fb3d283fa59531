/*
 * Test helpers around a private copy of the delivered book. Raw SQL (exec, rows, value, count,
 * insert and the odd-file makers) goes through run on one lazily opened keyed handle. add and
 * writeFields instead drive the program's own Connection, RecordSet and WriteChain. The raw handle
 * is closed before the file is replaced or altered, which renew and damagePage do first. lock
 * leaves a transaction open on that handle until unlock.
 */
#include "tests/BookFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sqlcipher/sqlite3.h>

#include "store/Book.h"
#include "store/Connection.h"
#include "store/LockWait.h"
#include "store/RecordSet.h"
#include "store/Rows.h"
#include "store/StoredText.h"
#include "store/WriteChain.h"

namespace testbook {

namespace {

QString quoted(const QString& name)
{
    QString q = name;
    // Doubles each inner quote before wrapping, so a"b becomes "a""b" and any name works as an
    // identifier.
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

void bind(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    // Null binds NULL. Bool and integer kinds bind as 64-bit integers, with true as 1. Floats bind
    // as doubles, and a QDateTime binds in the stored "yyyy-MM-ddTHH:mm:ss" form. Anything else
    // binds as its UTF-8 text.
    switch (value.typeId()) {
    case QMetaType::Float:
    case QMetaType::Double:
        sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::QDateTime: {
        const QByteArray text = value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, since text dies at the end of this
        // case.
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

QVariant column(sqlite3_stmt* stmt, int index)
{
    // Blobs and NULL both come back as an invalid QVariant.
    switch (sqlite3_column_type(stmt, index)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, index));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, index));
    case SQLITE_TEXT:
        // Read through storedText, so a leading byte order mark survives as the file holds it.
        return QVariant(store::storedText(reinterpret_cast<const char*>(sqlite3_column_text(stmt, index)),
                                          sqlite3_column_bytes(stmt, index)));
    default:
        return QVariant();
    }
}

// Runs every statement of sql; binds apply to the first one. Rows of the last go into out.
bool run(sqlite3* db, const QString& sql, const QVariantList& binds, QList<Row>* out)
{
    if (!db)
        return false;
    const QByteArray text = sql.toUtf8();
    const char* tail = text.constData();
    const char* end = tail + text.size();
    bool first = true;
    while (tail < end) {
        sqlite3_stmt* stmt = nullptr;
        // Preparing moves tail past the statement just compiled. When a later statement fails, the
        // ones before it have already run.
        if (sqlite3_prepare_v2(db, tail, int(end - tail), &stmt, &tail) != SQLITE_OK)
            return false;
        if (!stmt)
            continue;  // blanks or a comment
        if (first)
            for (int i = 0; i < binds.size(); ++i)
                bind(stmt, i + 1, binds.at(i));
        first = false;
        // Cleared for each statement, so only the last statement's rows remain.
        if (out)
            out->clear();
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (out) {
                Row row;
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    row << column(stmt, c);
                out->append(row);
            }
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            return false;
    }
    return true;
}

sqlite3* openKeyed(const QString& path, const QString& key, int flags)
{
    sqlite3* db = nullptr;
    // sqlite3_open_v2 may hand back a handle even when it fails, and that handle still needs
    // closing.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    const QByteArray secret = key.toUtf8();
    sqlite3_key(db, secret.constData(), int(secret.size()));
    // Waits up to 5000 ms for a lock held by another connection, such as the program's own, before
    // a statement fails as busy.
    sqlite3_busy_timeout(db, 5000);
    return db;
}

} // namespace

QString deliveredBook()
{
    // The path the build compiles in, read as UTF-8.
    return QString::fromUtf8(CALVORO_DELIVERED_BOOK);
}

TempBook::TempBook()
{
    renew();
}

bool TempBook::renew()
{
    // The old handle would otherwise keep open the file that is about to be removed.
    closeRaw();
    m_valid = false;
    if (!m_dir.isValid())
        return false;
    // QFile::copy does not overwrite, so an earlier copy is removed first.
    QFile::remove(path());
    m_valid = QFile::copy(deliveredBook(), path());
    QFile(path()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Set even when the copy failed. isValid then reports the failure, and BookFixture::SetUp
    // stops the test.
    store::setBookDirectory(m_dir.path());
    return m_valid;
}

TempBook::~TempBook()
{
    closeRaw();
    store::setBookDirectory(QString());
}

QString TempBook::path() const
{
    return m_dir.path() + QStringLiteral("/库.mdb");
}

sqlite3* TempBook::raw()
{
    // Opened and keyed once, then reused. It stays null when the open fails, and run then returns
    // false.
    if (!m_db)
        m_db = openKeyed(path(), store::bookKey(), SQLITE_OPEN_READWRITE);
    return m_db;
}

void TempBook::closeRaw()
{
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
}

bool TempBook::exec(const QString& sql, const QVariantList& binds)
{
    return run(raw(), sql, binds, nullptr);
}

QList<Row> TempBook::rows(const QString& sql, const QVariantList& binds)
{
    QList<Row> out;
    // A failed query adds a non-fatal test failure and still returns whatever rows were read.
    if (!run(raw(), sql, binds, &out))
        ADD_FAILURE() << "query failed: " << qPrintable(sql);
    return out;
}

QVariant TempBook::value(const QString& sql, const QVariantList& binds)
{
    const QList<Row> out = rows(sql, binds);
    return out.isEmpty() || out.first().isEmpty() ? QVariant() : out.first().first();
}

qint64 TempBook::count(const QString& table)
{
    // An empty or failed result gives an invalid QVariant, which toLongLong turns into 0.
    return value(QStringLiteral("SELECT count(*) FROM ") + quoted(table)).toLongLong();
}

qint64 TempBook::insert(const QString& table, const Fields& fields)
{
    QStringList names, marks;
    QVariantList binds;
    for (const auto& f : fields) {
        names << quoted(f.first);
        marks << QStringLiteral("?");
        binds << f.second;
    }
    // Columns and marks follow the order of fields. For {{"项目","工资"}} on 收入表 it runs INSERT INTO
    // "收入表" ("项目") VALUES (?). No fields inserts a row of defaults.
    const QString sql = fields.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(quoted(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    if (!exec(sql, binds))
        return -1;
    // m_db is the handle that exec just used through raw().
    return sqlite3_last_insert_rowid(m_db);
}

int writeFields(store::RecordSet& records, const Fields& fields)
{
    store::WriteChain chain(records);
    for (const auto& f : fields) {
        // Any other type, an int included, is written as its text, so 5 becomes "5". After a
        // failed write, the later calls in this loop do nothing.
        switch (f.second.typeId()) {
        case QMetaType::Float:
        case QMetaType::Double:
            chain.floatValue(f.first, f.second.toFloat());
            break;
        case QMetaType::Bool:
            chain.logical(f.first, f.second.toBool());
            break;
        case QMetaType::QDateTime:
            chain.date(f.first, f.second.toDateTime());
            break;
        default:
            chain.text(f.first, f.second.toString());
        }
    }
    return chain.result();
}

QStringList readAll(store::RecordSet& records, const QString& field)
{
    QStringList texts;
    store::readRows(records, [&] {
        // A marker that stays when readText leaves the string alone, so a skipped read shows apart
        // from an empty text.
        QString text = QStringLiteral("<unread>");
        records.readText(field, text);
        texts << text;
    });
    return texts;
}

int TempBook::add(const QString& table, const Fields& fields)
{
    store::Connection connection;
    store::RecordSet records;
    // Each step runs only when the one before it returned 1, and a failure anywhere gives 0.
    if (store::openBook(connection, records) != 1 || records.openTable(table) != 1 || records.addRecord() != 1)
        return 0;
    if (writeFields(records, fields) != 1)
        return 0;
    return records.saveRecord();
}

bool TempBook::removeExitRecord()
{
    return exec(QStringLiteral("DELETE FROM \"用户\" WHERE \"用户\"='退出记录'"));
}

bool TempBook::dropColumn(const QString& table, const QString& columnName)
{
    // No DROP COLUMN in this SQLite: rebuild the table from the columns that stay.
    const QList<Row> info = rows(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)));
    QStringList definitions, kept;
    bool found = false;
    for (const Row& c : info) {
        // table_info rows hold cid, name, type, notnull, dflt_value and pk in columns 0 to 5.
        const QString name = c.at(1).toString();
        if (name == columnName) {
            found = true;
            continue;
        }
        QString definition = quoted(name) + QLatin1Char(' ') + c.at(2).toString();
        if (c.at(5).toLongLong() == 1)
            definition += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
        if (c.at(3).toLongLong() == 1)
            definition += QStringLiteral(" NOT NULL");
        if (!c.at(4).isNull())
            definition += QStringLiteral(" DEFAULT ") + c.at(4).toString();
        definitions << definition;
        kept << quoted(name);
    }
    // An unknown column leaves the file untouched.
    if (!found)
        return false;
    const QString fresh = quoted(table + QStringLiteral("_rebuilt"));
    // In one transaction, the kept columns are copied into <table>_rebuilt, the old table is
    // dropped, and the new one takes its name.
    return exec(QStringLiteral("BEGIN; CREATE TABLE %1 (%2); INSERT INTO %1 (%3) SELECT %3 FROM %4; DROP TABLE %4;"
                               " ALTER TABLE %1 RENAME TO %4; COMMIT;")
                    .arg(fresh, definitions.join(QLatin1Char(',')), kept.join(QLatin1Char(',')), quoted(table)));
}

namespace {
QString refusalTrigger(const QString& table, const QString& operation)
{
    // refuseWrites and allowWrites build the same name, such as "refuse UPDATE on 收支表", so
    // allowWrites drops exactly the trigger refuseWrites made.
    return quoted(QStringLiteral("refuse %1 on %2").arg(operation, table));
}
} // namespace

bool TempBook::refuseWrites(const QString& table, const QString& operation)
{
    // Fires before each write of that kind and aborts its statement with the message 'refused'.
    // Refusing the same pair twice fails, since the name already exists.
    return exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .arg(refusalTrigger(table, operation), operation, quoted(table)));
}

bool TempBook::allowWrites(const QString& table, const QString& operation)
{
    return exec(QStringLiteral("DROP TRIGGER %1").arg(refusalTrigger(table, operation)));
}

namespace {
constexpr qint64 kPageSize = 1024;
}

qint64 TempBook::pageCount() const
{
    // Counts whole pages only, so a partial last page is not counted.
    return QFileInfo(path()).size() / kPageSize;
}

bool TempBook::damagePage(qint64 page)
{
    closeRaw();
    QFile file(path());
    // Short-circuits, so a page outside 1..pageCount() returns false before the file is opened.
    // For page 3, the 64 bytes start at offset 2148.
    return page >= 1 && page <= pageCount() && file.open(QIODevice::ReadWrite) &&
           file.seek((page - 1) * kPageSize + 100) && file.write(QByteArray(64, '\x5a')) == 64;
}

bool TempBook::lock()
{
    // The raw handle stays open, so the exclusive lock lasts until unlock rolls it back.
    return exec(QStringLiteral("BEGIN EXCLUSIVE"));
}

bool TempBook::unlock()
{
    return exec(QStringLiteral("ROLLBACK"));
}

ShortBusyTimeout::ShortBusyTimeout(int milliseconds)
    : m_before(store::busyTimeout())
{
    // The previous value, kept in m_before, is put back by the destructor.
    store::setBusyTimeout(milliseconds);
}

ShortBusyTimeout::~ShortBusyTimeout()
{
    store::setBusyTimeout(m_before);
}

bool writeBookFile(const QString& path, const QString& key, const QString& sql)
{
    // Never overwrites a file already at path.
    if (QFileInfo::exists(path))
        return false;
    sqlite3* db = openKeyed(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const bool ok = db && run(db, sql, {}, nullptr);
    // sqlite3_close does nothing on a null handle, so a failed open needs no separate path.
    sqlite3_close(db);
    return ok;
}

} // namespace testbook
