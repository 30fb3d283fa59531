// Reads that fail: a damaged page or a lock held past the busy timeout is a failed read, never
// the end of the rows or a row that does not match.
#include <functional>
#include <gtest/gtest.h>

#include "store/Book.h"
#include "store/Connection.h"
#include "store/RecordSet.h"
#include "tests/BookFixture.h"

using store::Condition;
using store::Connection;
using store::RecordSet;

namespace {

class ReadFailureTest : public BookFixture {
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        ASSERT_EQ(store::openBook(connection, records), 1);
    }

    Connection connection;
    RecordSet records;
};

// No partial list, and the caller's value stays as it was.
void expectNothingRead(RecordSet& records)
{
    records.moveFirst();
    EXPECT_EQ(records.recordCount(), 0);
    EXPECT_TRUE(records.readFailed());
    QString reason = QStringLiteral("<unread>");
    EXPECT_FALSE(records.readText(u"事由", reason));
    EXPECT_EQ(reason, QStringLiteral("<unread>"));
}

TEST_F(ReadFailureTest, ADamagedPageFailsTheReadInsteadOfEndingTheRows)
{
    ASSERT_TRUE(book.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO 收支表 (收支, 日期, 事由, 金额, 月份, 年份) "
        "SELECT '支出', strftime('%Y-%m-%dT00:00:00', '2010-01-01', (i * 7919 % 2000) || ' days'), 'r' || i, i, "
        "'1', '2010' FROM n")));
    ASSERT_TRUE(book.damagePage(book.pageCount() / 2));
    ASSERT_EQ(store::openBook(connection, records), 1);  // the first page is whole

    struct Way {
        const char* name;
        std::function<int(RecordSet&)> open;
    };
    const Way ways[] = {
        {"by date", [](RecordSet& r) { return r.openTableSorted(QStringLiteral("收支表"), QStringLiteral("日期 ASC")); }},
        {"in table order", [](RecordSet& r) { return r.openTable(QStringLiteral("收支表")); }},
        {"filtered",
         [](RecordSet& r) {
             const int opened = r.openTable(QStringLiteral("收支表"));
             r.setFilter(Condition(QStringLiteral("收支"), QStringLiteral("支出")));
             return opened;
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_EQ(way.open(records), 1);
        EXPECT_FALSE(records.readFailed());
        expectNothingRead(records);
        // Once failed, the rows are not fetched again in part.
        records.moveNext();
        expectNothingRead(records);
    }
    // A find that has to pass the damaged page is no "not found".
    ASSERT_EQ(records.openTable(QStringLiteral("收支表")), 1);
    EXPECT_NE(records.find(Condition(QStringLiteral("事由"), QStringLiteral("无此事由"))), 1);
    EXPECT_TRUE(records.readFailed());

    // Opening a table that reads whole clears the failure.
    ASSERT_EQ(records.openTable(QStringLiteral("用户")), 1);
    EXPECT_FALSE(records.readFailed());
    EXPECT_EQ(records.recordCount(), 1);
    EXPECT_EQ(records.find(Condition(QStringLiteral("用户"), QStringLiteral("退出记录"))), 1);
    EXPECT_NE(records.find(Condition(QStringLiteral("用户"), QStringLiteral("无此人"))), 1);
    EXPECT_FALSE(records.readFailed());
}

TEST_F(ReadFailureTest, ALockHeldPastTheBusyTimeoutFailsTheRead)
{
    ASSERT_EQ(records.openTable(QStringLiteral("用户")), 1);
    const testbook::ShortBusyTimeout shortWaits;
    ASSERT_TRUE(book.lock());
    EXPECT_EQ(records.recordCount(), 0);
    EXPECT_TRUE(records.readFailed());
    // The file is still there and still the one opened: the connection opens again at once, and
    // the table cannot be read.
    EXPECT_EQ(store::openBook(connection, records), 1);
    EXPECT_NE(records.openTable(QStringLiteral("用户")), 1);
    EXPECT_TRUE(records.readFailed());
    EXPECT_EQ(records.recordCount(), 0);

    ASSERT_TRUE(book.unlock());
    ASSERT_EQ(records.openTable(QStringLiteral("用户")), 1);
    EXPECT_FALSE(records.readFailed());
    EXPECT_EQ(records.recordCount(), 1);
}

} // namespace
