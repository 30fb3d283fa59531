#pragma once

#include <QString>
#include <sqlcipher/sqlite3.h>

#include "store/Connection.h"

namespace store {

// Shared between a connection and the record sets attached to it, so a record set sees the
// connection closed or opened again.
struct Connection::State {
    sqlite3* db = nullptr;
    QString path;
    QString key;
};

} // namespace store
