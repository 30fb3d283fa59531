#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "store/Connection.h"
#include "store/FetchedRows.h"

namespace store {

// The rows of one table in the order of one field, ties in table order (as a sorted record set
// has them), for a view that shows many rows: the keys (rowids) are read a slice at a time, so a
// caller can show the first rows at once and answer its event loop between slices, and a row's
// fields are fetched only when asked for. No read is left open between calls, so writers are
// never kept waiting by a view that is still reading its keys.
class OrderedKeys {
public:
    OrderedKeys();
    ~OrderedKeys();
    OrderedKeys(const OrderedKeys&) = delete;
    OrderedKeys& operator=(const OrderedKeys&) = delete;

    // 1 when the connection is open and the table and the field are the book's; no key is read
    // yet. Anything else gives 0 and leaves nothing open.
    int open(Connection& connection, const QString& table, const QString& orderField);
    void close();
    bool isOpen() const;

    // Reads at most `most` further keys in order; returns how many were read. Once the last key
    // is read, done() is true. A failed read reads nothing more and sets readFailed().
    int readSlice(int most);
    bool done() const;
    bool readFailed() const;

    // Keys read so far; key(position) for 0 <= position < size().
    qint64 size() const;
    qint64 key(qint64 position) const;

    // The fields of the rows at positions [first, first + count) (cut to the keys read), one row
    // of values per position in order, each with the fields in the order given; a row deleted
    // since its key was read has no values (all monostate). False on a failed read, which also
    // sets readFailed().
    bool fetch(qint64 first, int count, const QStringList& fields, std::vector<std::vector<FieldValue>>& rows);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace store
