#pragma once

#include <QString>
#include <memory>

struct sqlite3;

namespace store {

// The connection unit: one open book file. Each window that uses data owns one.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // 1 when open. Never creates a missing file; a wrong key is a failed open. On an open
    // connection it opens again.
    int open(const QString& path, const QString& key);
    void close();
    bool isOpen() const;
    // The command the handlers send after list loops; it has nothing to do here.
    int command(int code);

    struct State;
    std::shared_ptr<State> state() const { return m_state; }

private:
    std::shared_ptr<State> m_state;
};

} // namespace store
