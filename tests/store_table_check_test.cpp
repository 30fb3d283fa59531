/*
 * Checks that a TableCheck, opened on a book table through a connection that openBook has set up,
 * reads the rows in slices. Each readSlice returns how many rows it read, never more than asked,
 * until done() turns true. The tests loop on readSlice while watching done() and readFailed(). A
 * read after the end, or after a failed read, yields zero. A damaged page sets readFailed()
 * without done(), so a caller cannot mistake a broken table for one read to its end.
 */
#include <gtest/gtest.h>

#include "store/Book.h"
#include "store/Connection.h"
#include "store/RecordSet.h"
#include "store/TableCheck.h"
#include "store/Tables.h"
#include "tests/BookFixture.h"

namespace {

class TableCheckTest : public BookFixture {
protected:
    // Loans: a table without indexes, so every page the rows add is one of its own.
    void addLoans(int n)
    {
        ASSERT_TRUE(book.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                             "INSERT INTO 借款 (姓名, 进出, 金额, 日期, 备注) "
                                             "SELECT 'p' || i, '借出', i, '2010-06-01T00:00:00', hex(randomblob(200)) FROM n")
                                  .arg(n)));
    }
    store::Connection connection;
    store::RecordSet records;
};

TEST_F(TableCheckTest, ReadsEveryRowInSlicesAndIsDoneAfterTheLast)
{
    addLoans(7);
    ASSERT_EQ(store::openBook(connection, records), 1);
    for (const int slice : {1, 3, 7, 100}) {
        SCOPED_TRACE(slice);
        store::TableCheck check;
        ASSERT_EQ(check.open(connection, store::table::借款), 1);
        int read = 0;
        while (!check.done()) {
            const int n = check.readSlice(slice);
            ASSERT_LE(n, slice);
            read += n;
            ASSERT_LE(read, 7);
        }
        EXPECT_EQ(read, 7);
        EXPECT_FALSE(check.readFailed());
        EXPECT_EQ(check.readSlice(slice), 0);
    }
}

TEST_F(TableCheckTest, AnEmptyTableIsDoneAtOnceAndAnUnknownOneDoesNotOpen)
{
    ASSERT_EQ(store::openBook(connection, records), 1);
    store::TableCheck check;
    ASSERT_EQ(check.open(connection, store::table::收支表), 1);
    EXPECT_EQ(check.readSlice(10), 0);
    EXPECT_TRUE(check.done());
    EXPECT_FALSE(check.readFailed());
    // sqlite_master is not one of the book's tables, so open refuses it with 0, just as it does on
    // a connection that was never opened.
    EXPECT_EQ(check.open(connection, QStringLiteral("sqlite_master")), 0);
    store::Connection closed;
    EXPECT_EQ(check.open(closed, store::table::收支表), 0);
}

TEST_F(TableCheckTest, ADamagedPageIsAFailedReadNotTheEnd)
{
    addLoans(2000);
    // The 2000 loan rows, each with 400 hex characters of random data, fill many pages of their
    // own. A page this close to the end is therefore reached before the loop runs out of rows.
    ASSERT_TRUE(book.damagePage(book.pageCount() - 2));
    ASSERT_EQ(store::openBook(connection, records), 1);
    store::TableCheck check;
    ASSERT_EQ(check.open(connection, store::table::借款), 1);
    int read = 0;
    while (!check.done() && !check.readFailed())
        read += check.readSlice(100);
    EXPECT_TRUE(check.readFailed());
    EXPECT_FALSE(check.done());
    EXPECT_LT(read, 2000);
    EXPECT_EQ(check.readSlice(100), 0);
}

} // namespace
