#include "store/Connection.h"

#include <QFileInfo>
#include <algorithm>

#include "store/ConnectionState.h"
#include "store/LockWait.h"
#include "store/SqlValues.h"
#include "store/StoreLog.h"
#include "store/StoredText.h"

namespace store {

namespace {

// A key is applied without checking; the first read tells a wrong key from a right one.
// SQLITE_ROW when the file reads, SQLITE_BUSY at once when another program holds it locked.
// Afterwards the connection waits for locks as every read and write does (waitStart is where its
// waits begin).
int probe(sqlite3* db, std::chrono::steady_clock::time_point* waitStart)
{
    sqlite3_busy_handler(db, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    sqlite3_busy_handler(db, waitForLock, waitStart);
    return rc;
}

QString columnText(sqlite3_stmt* stmt, int index)
{
    return storedText(reinterpret_cast<const char*>(sqlite3_column_text(stmt, index)),
                      sqlite3_column_bytes(stmt, index));
}

quint64 freshGeneration()
{
    static quint64 counter = 0;
    return ++counter;
}

} // namespace

const std::vector<std::pair<QString, QString>>& Connection::State::tableColumns(const QString& table, bool& failed)
{
    static const std::vector<std::pair<QString, QString>> none;
    failed = false;
    if (!db)
        return none;
    if (!schemaVersion &&
        sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &schemaVersion, nullptr) != SQLITE_OK) {
        logFailure(Failed::Prepare, db, path, table);
        sqlite3_finalize(schemaVersion);
        schemaVersion = nullptr;
        failed = true;
        return none;
    }
    const int stepped = sqlite3_step(schemaVersion);
    const bool versionRead = stepped == SQLITE_ROW;
    const int version = versionRead ? sqlite3_column_int(schemaVersion, 0) : -1;
    if (!versionRead)
        logFailure(Failed::Read, db, path, table, stepped);
    sqlite3_reset(schemaVersion);
    if (!versionRead) {
        failed = true;
        return none;
    }
    if (version != columnsVersion || generation == 0) {
        columns.clear();
        columnsVersion = version;
        generation = freshGeneration();
    }
    const auto known = columns.find(table);
    if (known != columns.end())
        return known->second;

    std::vector<std::pair<QString, QString>> found;
    QByteArray sql = "PRAGMA table_info(";
    appendQuoted(sql, table.toUtf8());
    sql += ')';
    sqlite3_stmt* info = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &info, nullptr);
    const bool prepared = rc == SQLITE_OK;
    if (prepared)
        while ((rc = sqlite3_step(info)) == SQLITE_ROW)
            found.emplace_back(columnText(info, 1), columnText(info, 2));
    failed = rc != SQLITE_DONE;
    if (failed)
        logFailure(prepared ? Failed::Read : Failed::Prepare, db, path, table, rc);
    sqlite3_finalize(info);
    if (failed || found.empty())
        return none;
    return columns.emplace(table, std::move(found)).first->second;
}

sqlite3_stmt* Connection::State::lend(const QByteArray& sql)
{
    if (!db)
        return nullptr;
    const auto kept = std::find_if(statements.begin(), statements.end(), [&](const Kept& k) { return k.sql == sql; });
    if (kept != statements.end() && !kept->lent) {
        kept->lent = true;
        return kept->stmt;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    if (kept != statements.end())
        return stmt;  // the kept one is in use further up: this one lives for this use only
    constexpr size_t kKept = 48;
    if (statements.size() >= kKept) {
        const auto idle = std::find_if(statements.begin(), statements.end(), [](const Kept& k) { return !k.lent; });
        if (idle == statements.end())
            return stmt;
        sqlite3_finalize(idle->stmt);
        statements.erase(idle);
    }
    statements.push_back(Kept{sql, stmt, true});
    return stmt;
}

void Connection::State::giveBack(sqlite3_stmt* stmt)
{
    if (!stmt)
        return;
    const auto kept =
        std::find_if(statements.begin(), statements.end(), [&](const Kept& k) { return k.stmt == stmt; });
    if (kept == statements.end()) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    kept->lent = false;
}

void Connection::State::forget()
{
    // Nothing closes a connection while a statement is lent: every use ends inside one call.
    for (const Kept& kept : statements)
        sqlite3_finalize(kept.stmt);
    statements.clear();
    if (schemaVersion)
        sqlite3_finalize(schemaVersion);
    schemaVersion = nullptr;
    columns.clear();
    columnsVersion = -1;
    generation = 0;
}

Connection::Connection()
    : m_state(std::make_shared<State>())
{
}

Connection::~Connection()
{
    close();
}

int Connection::open(const QString& path, const QString& key)
{
    // Opening the same file again keeps the handle: deriving the key anew on every handler would
    // cost a key stretch each time. The file must still be there and readable with the key; one
    // that another process holds locked right now is the same file, and the reads that follow
    // wait for the lock and report it if it stays.
    if (m_state->db && m_state->path == path && m_state->key == key && QFileInfo::exists(path)) {
        const int rc = probe(m_state->db, &m_state->lockWaitStart);
        if (rc == SQLITE_ROW || rc == SQLITE_BUSY)
            return 1;
    }
    close();
    if (!QFileInfo(path).isFile()) {
        logFailure(Failed::Open, nullptr, path, QString(), SQLITE_CANTOPEN);
        return 0;
    }
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    // Everything runs on the window thread: no mutex around each call.
    const int opened = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        logFailure(Failed::Open, db, path, QString(), opened);
        sqlite3_close(db);
        return 0;
    }
    const QByteArray secret = key.toUtf8();
    // A file locked right now cannot show whether the key fits: the reads that follow wait for
    // the lock and tell whether the file reads.
    const int rc = sqlite3_key(db, secret.constData(), secret.size()) == SQLITE_OK ? probe(db, &m_state->lockWaitStart) : SQLITE_ERROR;
    if (rc != SQLITE_ROW && rc != SQLITE_BUSY) {
        logFailure(Failed::KeyCheck, db, path, QString(), rc);
        sqlite3_close(db);
        return 0;
    }
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // Room for a whole household ledger: walking the date index of a book whose entries were not
    // typed in date order then decrypts each page once, not once per visit.
    sqlite3_exec(db, "PRAGMA cache_size=-32768", nullptr, nullptr, nullptr);
    m_state->db = db;
    m_state->path = path;
    m_state->key = key;
    return 1;
}

void Connection::close()
{
    m_state->forget();
    if (m_state->db)
        sqlite3_close_v2(m_state->db);
    m_state->db = nullptr;
    m_state->path.clear();
    m_state->key.clear();
}

bool Connection::isOpen() const
{
    return m_state->db != nullptr;
}

int Connection::command(int)
{
    return 1;
}

} // namespace store
