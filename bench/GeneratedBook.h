#pragma once

#include <QString>
#include <functional>

struct sqlite3;

// Where the generated books lie: the directory CALVORO_BENCH_BOOKS names, else the build tree's.
QString generatedBooksRoot();

// Writes the book <directory>/库.mdb: a fresh book, or a copy of the file copyFrom when one is
// given, filled on a keyed connection. It is written beside its final place and renamed into it
// only when whole, so that a run stopped halfway leaves no book that a later run would take for
// whole. True when the book is in place.
bool writeGeneratedBook(const QString& directory, const std::function<bool(sqlite3*)>& fill,
                        const QString& copyFrom = QString());
