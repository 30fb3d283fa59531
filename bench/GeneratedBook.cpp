/*
 * Decides where generated bench books live and writes one. The book is built in a ".partial"
 * sibling directory, either created fresh or copied from a file. It is then opened on a SQLCipher
 * connection keyed with the program's book key, and the caller's fill runs on it. Only after that
 * succeeds is the directory renamed into place.
 */
#include "bench/GeneratedBook.h"

#include <QDir>
#include <QFile>
#include <sqlcipher/sqlite3.h>

#include "store/Book.h"

QString generatedBooksRoot()
{
    const QString set = qEnvironmentVariable("CALVORO_BENCH_BOOKS");
    // The environment variable wins, and the compile-time CALVORO_BENCH_BOOKS path is the
    // fallback.
    return set.isEmpty() ? QStringLiteral(CALVORO_BENCH_BOOKS) : set;
}

bool writeGeneratedBook(const QString& directory, const std::function<bool(sqlite3*)>& fill, const QString& copyFrom)
{
    QDir partial(directory + QStringLiteral(".partial"));
    // Clears leftovers from an earlier stopped run so that they do not mix with the new book.
    partial.removeRecursively();
    if (!QDir().mkpath(partial.path()))
        return false;
    const QString path = partial.filePath(QStringLiteral("库.mdb"));
    // store::createBook reports success as 1.
    if (copyFrom.isEmpty() ? store::createBook(path, store::bookKey()) != 1 : !QFile::copy(copyFrom, path))
        return false;
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    const QByteArray key = store::bookKey().toUtf8();
    // The open does not create the file, so it must exist from the step above. Because of &&, fill
    // runs only on an opened and keyed connection.
    const bool ok = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                    sqlite3_key(db, key.constData(), int(key.size())) == SQLITE_OK && fill(db);
    sqlite3_close(db);
    return ok && QDir().rename(partial.path(), directory);
}
