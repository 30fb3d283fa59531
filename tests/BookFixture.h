#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

struct sqlite3;

namespace store {
class RecordSet;
}

namespace testbook {

// One field and its value. A QString is written as text, a float or double as a float, a bool as
// a logical, a QDateTime as a date; a null QVariant stays NULL (raw inserts only).
using Fields = QList<QPair<QString, QVariant>>;
using Row = QVariantList;

// A copy of the delivered book in a temporary directory of its own; the program's book path
// points at it while the object lives. Raw SQL goes through a keyed handle of its own, opened
// once (keying is slow) and holding no lock between calls.
class TempBook {
public:
    TempBook();
    ~TempBook();
    TempBook(const TempBook&) = delete;
    TempBook& operator=(const TempBook&) = delete;

    bool isValid() const { return m_valid; }
    // A fresh copy of the delivered book in place of this one (one case of a table).
    bool renew();
    QString directory() const { return m_dir.path(); }
    QString path() const;

    // Raw SQL with bound values; true when every statement ran.
    bool exec(const QString& sql, const QVariantList& binds = {});
    // Every row of a query, columns as SQLite holds them (qint64, double, QString, null).
    QList<Row> rows(const QString& sql, const QVariantList& binds = {});
    // First column of the first row; an invalid QVariant when there is none.
    QVariant value(const QString& sql, const QVariantList& binds = {});
    qint64 count(const QString& table);

    // A raw insert; returns the new rowid, -1 on failure.
    qint64 insert(const QString& table, const Fields& fields);
    // The write chain through the program's own connection and record set: opens the book,
    // adds a row, writes the fields in order and saves. Returns what save returned (0 when a
    // step before it failed).
    int add(const QString& table, const Fields& fields);

    // Odd files: the exit-record row taken out of 用户; a table rebuilt without one column.
    bool removeExitRecord();
    bool dropColumn(const QString& table, const QString& column);
    // A table that aborts every write of one kind ("INSERT", "UPDATE" or "DELETE") until allowed again.
    bool refuseWrites(const QString& table, const QString& operation);
    bool allowWrites(const QString& table, const QString& operation);

    // Bytes inside page (counted from 1) overwritten, as a bad sector leaves them.
    bool damagePage(qint64 page);
    qint64 pageCount() const;
    // Another connection holding the file locked, so that the program can neither read nor write
    // it until released.
    bool lock();
    bool unlock();

    // Closes the raw handle (before a file is replaced or compared byte for byte).
    void closeRaw();

private:
    sqlite3* raw();

    QTemporaryDir m_dir;
    sqlite3* m_db = nullptr;
    bool m_valid = false;
};

// While it lives, the program waits this long for another program's lock instead of the usual
// seconds, so that a test holding the book locked does not wait out the whole busy timeout.
class ShortBusyTimeout {
public:
    explicit ShortBusyTimeout(int milliseconds = 150);
    ~ShortBusyTimeout();
    ShortBusyTimeout(const ShortBusyTimeout&) = delete;
    ShortBusyTimeout& operator=(const ShortBusyTimeout&) = delete;

private:
    int m_before;
};

// A keyed file written from scratch with the given SQL (for files the delivered one cannot
// become, such as one lacking a table). Returns true when written.
bool writeBookFile(const QString& path, const QString& key, const QString& sql);

// The delivered fresh book written by the build.
QString deliveredBook();

// store::WriteChain over QVariant fields: each written with the write of its kind; returns the
// first result that is not 1, or 1.
int writeFields(store::RecordSet& records, const Fields& fields);

// store::readRows over one text field.
QStringList readAll(store::RecordSet& records, const QString& field);

} // namespace testbook

// Tests that need a fresh book of their own.
class BookFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(book.isValid()) << "could not copy " << qPrintable(testbook::deliveredBook()); }

    testbook::TempBook book;
};
