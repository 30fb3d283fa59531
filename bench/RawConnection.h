#pragma once

#include <QString>
#include <vector>

#include "store/Connection.h"

struct sqlite3_stmt;

// The book opened as the program opens it (same key derivation and settings), for the raw reads
// that the views are measured against; the statements prepared on it are finalized with it.
class RawConnection {
public:
    RawConnection() = default;
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool open(const QString& path);
    // Null when the book is not open or the statement does not compile.
    sqlite3_stmt* prepare(const char* sql);

private:
    store::Connection m_connection;
    std::vector<sqlite3_stmt*> m_statements;
};
