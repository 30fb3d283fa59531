#pragma once

#include <functional>
#include <memory>

#include "store/Connection.h"

struct sqlite3;

namespace store {

// One read transaction held across calls on a connection, so that reads made a slice at a time
// between events all see the book as it stood at one moment. No write of this process waits on
// it or joins it: before every write (RecordSet::saveRecord, deleteRecord) each open snapshot's
// owner reads what it still needs, and the transaction ends. Another program's writer waits for
// it as for any read.
class ReadSnapshot {
public:
    // finishReads reads what the owner still needs of the snapshot, before a write ends it.
    explicit ReadSnapshot(std::function<void()> finishReads);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

    // Begins the transaction; its first read fixes the moment. False on a closed connection, or
    // one already inside a transaction (whose reads are of one moment already).
    bool begin(const std::shared_ptr<Connection::State>& connection);
    // Nothing when none is open, or the connection was closed under it (which ended it).
    void end();

    // Every open snapshot of the process finished and ended: called before every write.
    static void finishAll();

private:
    std::function<void()> m_finishReads;
    std::shared_ptr<Connection::State> m_conn;
    sqlite3* m_db = nullptr;  // the handle the transaction was begun on
};

} // namespace store
