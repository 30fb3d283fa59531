#pragma once

#include <QByteArray>
#include <QString>

#include "store/ConnectionState.h"

namespace store {

// A statement lent by the connection for one use, given back (reset) when the use ends.
struct Statement {
    Connection::State& state;
    sqlite3_stmt* handle;
    Statement(Connection::State& s, const QByteArray& sql) : state(s), handle(s.lend(sql)) {}
    Statement(Connection::State& s, const QString& sql) : Statement(s, sql.toUtf8()) {}
    ~Statement() { state.giveBack(handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return handle != nullptr; }
};

} // namespace store
