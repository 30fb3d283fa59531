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
// fields are fetched only when asked for. The keys are all of one moment: from open until the
// last key is read (or a read fails, or close) they are read in one ReadSnapshot, and so are the
// fields fetched meanwhile. A write of this process first reads the remaining keys and ends it;
// another program's writer waits at most for the key read.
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

    // The rows' count estimated from the keys' range (never fewer than there are) and the keys
    // of the last `most` rows: a caller can show the whole table's extent and its end before the
    // keys between are read. False on a failed read, which also sets readFailed().
    bool readEnds(int most);

    // Keys read from the start so far.
    qint64 size() const;
    // The rows: the estimate (or size() when none was read) until the last key is read, then the
    // count. The last keys read by readEnds stand at its end until then.
    qint64 rowCount() const;
    // Whether the key at position is read, from the start or among the last ones.
    bool isRead(qint64 position) const;
    // The key at a position where isRead(position).
    qint64 key(qint64 position) const;

    // The fields of the rows at positions [first, first + count) (cut to rowCount()), one row of
    // values per position in order, each with the fields in the order given; a row whose key is
    // not read yet has none (an empty vector), a row deleted since its key was read has no
    // values (all monostate). False on a failed read, which also sets readFailed().
    bool fetch(qint64 first, int count, const QStringList& fields, std::vector<std::vector<FieldValue>>& rows);

private:
    // What a write of the process needs first: the remaining keys read, the snapshot ended.
    void finishKeys();

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace store
