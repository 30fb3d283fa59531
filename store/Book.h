#pragma once

#include <QString>
#include <QStringList>

#include "store/Tables.h"

namespace store {

class Connection;
class RecordSet;

// The book: "库.mdb" in the program's run directory, keyed with the setting CALVORO_DB_KEY.
QString bookPath();
QString bookKey();
// The key of the delivered book, whatever the setting says.
QString defaultBookKey();
// Tests point the program at a temporary directory instead of the run directory.
void setBookDirectory(const QString& directory);

// What a window says when the book cannot be opened or read whole; it names the file and the
// setting that gives the key.
QString unreadableBookText();

// The open idiom's first steps on a window's own units: opens the book and, only when that
// returned 1, clears the filter and attaches the record set. Returns what the open returned.
int openBook(Connection& connection, RecordSet& records);
// The whole open idiom: the book, then, only when that returned 1, the table (ordered by
// sortField when one is given). Returns what the open of the book returned.
int openBookTable(Connection& connection, RecordSet& records, const QString& table, const QString& sortField = {});

// Writes a fresh delivered book at path (which must not exist yet): the eight tables, their
// indexes and the exit-record row. Returns 1 on success.
int createBook(const QString& path, const QString& key);

} // namespace store
