#include "store/ReadSnapshot.h"

#include <algorithm>
#include <vector>

#include "store/ConnectionState.h"

namespace store {

namespace {

// Everything runs on the window thread: no lock around it.
std::vector<ReadSnapshot*>& openSnapshots()
{
    static std::vector<ReadSnapshot*> open;
    return open;
}

bool isListed(const ReadSnapshot* snapshot)
{
    const auto& open = openSnapshots();
    return std::find(open.begin(), open.end(), snapshot) != open.end();
}

} // namespace

ReadSnapshot::ReadSnapshot(std::function<void()> finishReads)
    : m_finishReads(std::move(finishReads))
{
}

ReadSnapshot::~ReadSnapshot()
{
    end();
}

bool ReadSnapshot::begin(const std::shared_ptr<Connection::State>& connection)
{
    end();
    if (!connection || !connection->db || !sqlite3_get_autocommit(connection->db))
        return false;
    if (sqlite3_exec(connection->db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    m_conn = connection;
    m_db = connection->db;
    openSnapshots().push_back(this);
    return true;
}

void ReadSnapshot::end()
{
    auto& open = openSnapshots();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    // A connection closed (or opened anew) since ended the transaction itself.
    if (m_conn && m_db && m_conn->db == m_db && !sqlite3_get_autocommit(m_db) &&
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_conn.reset();
    m_db = nullptr;
}

void ReadSnapshot::finishAll()
{
    // A write that waited on a read transaction this thread holds could only time out, and one on
    // the connection holding it would be stored only when the reader ends it.
    while (!openSnapshots().empty()) {
        ReadSnapshot* snapshot = openSnapshots().front();
        if (snapshot->m_finishReads)
            snapshot->m_finishReads();
        if (isListed(snapshot))
            snapshot->end();
    }
}

} // namespace store
