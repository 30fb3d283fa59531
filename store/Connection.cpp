#include "store/Connection.h"

#include <QFileInfo>

#include "store/ConnectionState.h"

namespace store {

namespace {

// A key is applied without checking; the first read tells a wrong key from a right one.
bool probe(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    const bool ok = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return ok;
}

} // namespace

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
    // cost a key stretch each time. The file must still be there and readable with the key.
    if (m_state->db && m_state->path == path && m_state->key == key) {
        if (QFileInfo::exists(path) && probe(m_state->db))
            return 1;
    }
    close();
    if (!QFileInfo(path).isFile())
        return 0;
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return 0;
    }
    const QByteArray secret = key.toUtf8();
    if (sqlite3_key(db, secret.constData(), secret.size()) != SQLITE_OK || !probe(db)) {
        sqlite3_close(db);
        return 0;
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    m_state->db = db;
    m_state->path = path;
    m_state->key = key;
    return 1;
}

void Connection::close()
{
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
