// Record sets: table order, sorting, moves, count, filters, finds, deletes and record numbers.
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

#include "store/Book.h"
#include "store/Connection.h"
#include "store/RecordSet.h"
#include "store/Rows.h"
#include "tests/BookFixture.h"

using store::Condition;
using store::Connection;
using store::RecordSet;
using testbook::readAll;

namespace {

// Turns a UTF-8 literal into a QString, so the Chinese table, field and value names in these tests
// reach the store with their characters intact.
QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A ledger row as the entry window writes it.
struct Entry {
    const char* kind;
    QDateTime date;
    const char* reason;
    const char* member;
    // Stored as a double on insert, so each amount is exactly a float value and reads back equal
    // to it through readFloat.
    float amount;
};

// Each test gets the fixture's book opened through openBook on this connection and record set.
// Store calls report success as 1, and the tests check only equal to 1 or not equal to 1, never a
// particular failure value.
class RecordSetTest : public BookFixture {
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        ASSERT_EQ(store::openBook(connection, records), 1);
    }

    // Writes the row straight into the file through the fixture rather than through the record
    // set. Month and year are stored as the plain number text, so June is "6" and not "06", which
    // the filter cases rely on. Returns the fixture's insert result, which callers require to be
    // above zero.
    qint64 insertEntry(const Entry& e)
    {
        return book.insert(s("收支表"), {{s("收支"), s(e.kind)},
                                       {s("日期"), e.date},
                                       {s("事由"), s(e.reason)},
                                       {s("支配人员"), s(e.member)},
                                       {s("金额"), double(e.amount)},
                                       {s("月份"), QString::number(e.date.date().month())},
                                       {s("年份"), QString::number(e.date.date().year())}});
    }

    // Each operator gets its name plus "的密码" as password and the 操作员 level. A failed insert ends
    // only this helper, as with any gtest ASSERT in a void function, and marks the test failed.
    void insertOperators(const QStringList& names)
    {
        for (const QString& n : names)
            ASSERT_GT(book.insert(s("用户"), {{s("用户"), n}, {s("密码"), n + s("的密码")}, {s("级别"), s("操作员")}}),
                      0);
    }

    Connection connection;
    RecordSet records;
};

// Local date and time; hours, minutes and seconds default to midnight, so several entries share
// the exact same instant and the sort tests can check ties.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int sec = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, sec));
}

// Covers the four states of a record set: never attached, attached with no table, a table open,
// and closed again. Only the open state may have rows; the others count 0, refuse new rows and
// leave the caller's value untouched on a read.
TEST_F(RecordSetTest, NoTableMeansNoRows)
{
    RecordSet never;
    EXPECT_EQ(never.recordCount(), 0);
    never.attach(connection);
    EXPECT_EQ(never.recordCount(), 0);
    EXPECT_NE(never.addRecord(), 1);
    ASSERT_EQ(never.openTable(s("用户")), 1);
    never.close();
    EXPECT_EQ(never.recordCount(), 0);
    QString text = s("原值");
    EXPECT_FALSE(never.readText(u"用户", text));
    EXPECT_EQ(text, s("原值"));
    EXPECT_NE(never.addRecord(), 1);
}

TEST_F(RecordSetTest, OpenTableGivesTableOrderWithTheFirstRowCurrent)
{
    // The names are inserted in no sorted order, so an order that matches them can only be the
    // order of insertion.
    insertOperators({s("丙"), s("甲"), s("乙"), s("Zed"), s("adam")});
    ASSERT_EQ(records.openTable(s("用户")), 1);
    QString first;
    EXPECT_TRUE(records.readText(u"用户", first)) << "no row current after open";
    // The fixture book already holds this row before any operator is inserted, so it comes first
    // in table order.
    EXPECT_EQ(first, s("退出记录"));
    EXPECT_EQ(readAll(records, s("用户")), QStringList({s("退出记录"), s("丙"), s("甲"), s("乙"), s("Zed"), s("adam")}));
}

// Every operator list: skip the exit-record row, read one row fewer than the count.
TEST_F(RecordSetTest, SkipPassesOverTheExitRecordRow)
{
    // With the exit-record row the table holds four rows; the callback must run three times, once
    // per operator.
    insertOperators({s("甲"), s("乙"), s("丙")});
    ASSERT_EQ(records.openTable(s("用户")), 1);
    QStringList names;
    EXPECT_TRUE(store::readOperatorRows(records, [&] {
        QString name;
        EXPECT_TRUE(records.readText(u"用户", name));
        names << name;
    }));
    EXPECT_EQ(names, QStringList({s("甲"), s("乙"), s("丙")}));
    // After the last row is handed over, the set stands past the end.
    EXPECT_FALSE(records.hasCurrentRow());
}

TEST_F(RecordSetTest, MovingPastTheLastRowLeavesNoRowCurrent)
{
    // Two rows in all: the exit record and 甲. moveFirst plus one moveNext stands on 甲, the last
    // row.
    insertOperators({s("甲")});
    ASSERT_EQ(records.openTable(s("用户")), 1);
    records.moveFirst();
    records.moveNext();
    ASSERT_TRUE(records.hasCurrentRow());
    // Three further moves show that standing past the end is stable: repeated moves do not wrap to
    // the first row or fail in another way.
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        records.moveNext();
        EXPECT_FALSE(records.hasCurrentRow());
        QString name = s("调用者");
        bool remember = true;
        EXPECT_FALSE(records.readText(u"用户", name));
        EXPECT_FALSE(records.readLogical(u"密码记忆", remember));
        EXPECT_EQ(name, s("调用者"));
        EXPECT_TRUE(remember);
        EXPECT_NE(records.writeText(u"级别", s("管理员")), 1);
        EXPECT_NE(records.deleteRecord(), 1);
    }
    // skip behaves like moveNext here and does not bring a row back either.
    records.skip(1);
    EXPECT_FALSE(records.hasCurrentRow());
    // moveFirst is the way back from past the end.
    records.moveFirst();
    QString name;
    EXPECT_TRUE(records.readText(u"用户", name));
    EXPECT_EQ(name, s("退出记录"));
    // Two rows still: none of the failed deletes past the end removed anything.
    EXPECT_EQ(book.count(s("用户")), 2);
}

TEST_F(RecordSetTest, AnEmptyTableHasNoCurrentRowButTakesNewRows)
{
    // The fixture book starts with no rows in this table.
    ASSERT_EQ(records.openTable(s("银行")), 1);
    EXPECT_EQ(records.recordCount(), 0);
    EXPECT_FALSE(records.hasCurrentRow());
    records.moveFirst();
    QString bank = s("原值");
    EXPECT_FALSE(records.readText(u"银行", bank));
    EXPECT_EQ(bank, s("原值"));
    EXPECT_NE(records.writeText(u"银行", s("农业银行")), 1);
    EXPECT_NE(records.find(Condition(s("银行"), s("农业银行"))), 1);
    // addRecord needs only an open table, not a current row.
    EXPECT_EQ(records.addRecord(), 1);
}

// clause goes to openTableSorted as given; readField names the field whose values are collected;
// expected holds them in the order the sort must give.
struct SortCase {
    const char* clause;
    const char* readField;
    QStringList expected;
};

TEST_F(RecordSetTest, OpenSortedOrdersByTheFieldWithTiesInTableOrder)
{
    // Inserted out of order; ties on date and on reason keep the order of insertion.
    const Entry entries[] = {
        {"支出", at(2010, 6, 1), "房租", "乙", 1.0f},       {"支出", at(2009, 12, 31, 23, 59, 59), "电费", "甲", 2.0f},
        {"收入", at(2010, 1, 1), "工资", "丙", 3.0f},       {"支出", at(2010, 6, 1), "菜", "甲", 4.0f},
        {"支出", at(2010, 10, 2), "房租", "甲", 5.0f},      {"支出", at(2010, 6, 1, 0, 0, 1), "水费", "乙", 6.0f},
        {"支出", at(2010, 9, 30, 12), "菜", "丙", 7.0f},    {"支出", at(2005, 2, 28), "Book", "乙", 8.0f},
        {"支出", at(2010, 6, 1), "电费", "乙", 9.0f},       {"收入", at(2016, 12, 31), "奖金", "甲", 10.0f},
    };
    for (const Entry& e : entries)
        ASSERT_GT(insertEntry(e), 0);
    // Trace of the date case: 2005 (8), 2009-12-31 (2), 2010-01-01 (3), then three rows at
    // 2010-06-01 00:00:00 in insertion order (1, 4, 9), then 00:00:01 (6), September (7), October
    // (5) and 2016 (10).
    const SortCase cases[] = {
        {"日期 ASC", "金额", {s("8"), s("2"), s("3"), s("1"), s("4"), s("9"), s("6"), s("7"), s("5"), s("10")}},
        // Byte order of UTF-8 is code point order: 丙 (U+4E19), 乙 (U+4E59), 甲 (U+7532).
        {"支配人员 ASC", "金额", {s("3"), s("7"), s("1"), s("6"), s("8"), s("9"), s("2"), s("4"), s("5"), s("10")}},
        // Byte order of the texts: ASCII first, then the UTF-8 of the Chinese characters.
        {"事由 ASC", "事由", {s("Book"), s("奖金"), s("工资"), s("房租"), s("房租"), s("水费"), s("电费"), s("电费"), s("菜"), s("菜")}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.clause);
        ASSERT_EQ(records.openTableSorted(s("收支表"), s(c.clause)), 1);
        QString first;
        // A read right after the open proves a row is current without any move.
        EXPECT_TRUE(records.readText(QString::fromUtf8(c.readField), first)) << "no row current after open";
        QStringList got;
        store::readRows(records, [&] {
            // Amounts are read as floats and formatted by QString::number, so 1.0f becomes "1",
            // matching the expected texts; a failed read would show as "-1".
            if (s(c.readField) == s("金额")) {
                float amount = -1;
                records.readFloat(u"金额", amount);
                got << QString::number(amount);
            } else {
                QString text;
                records.readText(QString::fromUtf8(c.readField), text);
                got << text;
            }
        });
        EXPECT_EQ(got, c.expected);
    }
    // The reason order above is plain byte order of UTF-8.
    QStringList reasons = readAll(records, s("事由"));
    QList<QByteArray> bytes;
    for (const QString& r : reasons)
        bytes << r.toUtf8();
    // QByteArray compares byte by byte, so this checks the order against raw UTF-8 bytes and not
    // against the expected list alone.
    EXPECT_TRUE(std::is_sorted(bytes.begin(), bytes.end()));
}

TEST_F(RecordSetTest, SortedOpenRejectsWhatIsNotOneKnownFieldAscending)
{
    insertEntry({"支出", at(2010, 6, 1), "房租", "乙", 1.0f});
    // Rejected in turn: a descending order, two keys, a second statement, an empty clause, a
    // clause with no field, and a quoted field followed by a parenthesis and an SQL comment.
    for (const char* clause : {"日期 DESC", "日期 ASC, 事由 ASC", "日期 ASC; DROP TABLE 收支表", "", "ASC",
                               "\"日期\" ASC) --"}) {
        SCOPED_TRACE(clause);
        EXPECT_NE(records.openTableSorted(s("收支表"), s(clause)), 1);
        // A rejected open leaves no rows, not the rows of an earlier open.
        EXPECT_EQ(records.recordCount(), 0);
    }
    // The table still holds its one row, so the text with DROP TABLE ran nothing.
    EXPECT_EQ(book.count(s("收支表")), 1);
}

TEST_F(RecordSetTest, OnlyTheEightTablesOpen)
{
    // Each name is refused: an unknown table, SQLite's own schema table, a name with a statement
    // after it, a quoted name, a trailing blank, an empty name, and a name that only begins like a
    // real table.
    for (const char* table : {"未知表", "sqlite_master", "用户; DROP TABLE 用户", "\"用户\"", "用户 ", "", "收支表_日期"}) {
        SCOPED_TRACE(table);
        EXPECT_NE(records.openTable(s(table)), 1);
        EXPECT_EQ(records.recordCount(), 0);
        EXPECT_NE(records.openTableSorted(s(table), s("日期 ASC")), 1);
        EXPECT_NE(records.addRecord(), 1);
    }
    // Still only the exit-record row, so the injected text dropped nothing.
    EXPECT_EQ(book.count(s("用户")), 1);
    for (const QString& table : store::tableNames())
        EXPECT_EQ(records.openTable(table), 1) << qPrintable(table);
}

TEST_F(RecordSetTest, ATableMissingFromTheFileDoesNotOpen)
{
    const QString path = book.directory() + s("/缺表.mdb");
    // The file holds the 用户 table only, with its exit-record row, under the same key the store
    // uses for its books.
    ASSERT_TRUE(testbook::writeBookFile(path, store::bookKey(),
                                        s("CREATE TABLE \"用户\" (\"用户\" TEXT, \"密码\" TEXT, \"级别\" TEXT,"
                                          " \"密码记忆\" BOOLEAN NOT NULL DEFAULT 0);"
                                          "INSERT INTO \"用户\" (\"用户\", \"级别\") VALUES ('退出记录', '');")));
    Connection other;
    RecordSet table;
    ASSERT_EQ(other.open(path, store::bookKey()), 1);
    table.attach(other);
    EXPECT_EQ(table.openTable(s("用户")), 1);
    // 银行 is a table the store knows but the file lacks; the open fails instead of giving an empty
    // table.
    EXPECT_NE(table.openTable(s("银行")), 1);
    EXPECT_EQ(table.recordCount(), 0);
    EXPECT_NE(table.addRecord(), 1);
}

// A debug build stops at these instead (MistypedFieldsStopADebugBuild).
TEST_F(RecordSetTest, UnknownFieldsAreNeitherReadNorWritten)
{
#ifndef QT_NO_DEBUG
    // Debug builds stop at an unknown field, so this test checks release behaviour only.
    GTEST_SKIP() << "a debug build stops at a field the table does not have";
#endif
    insertOperators({s("甲")});
    ASSERT_EQ(records.openTable(s("用户")), 1);
    // Each is refused: a name the table lacks, an empty name, a trailing blank, rowid (which
    // SQLite has but the table does not define as a field), a quoted name, an injected fragment,
    // and 金额, a field of 收支表 but not of 用户.
    for (const char* field : {"未知", "", "用户 ", "rowid", "\"用户\"", "用户\" FROM 用户 --", "金额"}) {
        SCOPED_TRACE(field);
        QString text = s("原值");
        float amount = 2.5f;
        EXPECT_FALSE(records.readText(s(field), text));
        EXPECT_FALSE(records.readFloat(s(field), amount));
        EXPECT_EQ(text, s("原值"));
        EXPECT_EQ(amount, 2.5f);
        EXPECT_NE(records.writeText(s(field), s("x")), 1);
        EXPECT_NE(records.find(Condition(s(field), s("甲"))), 1);
        // A find on an unknown field fails and, like any failed find, leaves no row current.
        EXPECT_FALSE(records.hasCurrentRow());
        records.setFilter(Condition(s(field), s("甲")));
        EXPECT_EQ(records.recordCount(), 0) << "a filter on it lets nothing through";
        // The empty condition clears the filter, and moveFirst gives the next field a current row
        // again.
        records.setFilter(Condition());
        records.moveFirst();
    }
    // The row the chain stood on is unchanged.
    EXPECT_EQ(book.rows(s("SELECT * FROM \"用户\" WHERE \"用户\"='甲'")).size(), 1);
    // Nor ordered by.
    EXPECT_NE(records.openTableSorted(s("收支表"), s("未知 ASC")), 1);
    EXPECT_EQ(records.recordCount(), 0);
}

// A mistyped field name would read and write nothing without a word: a debug build stops at it.
// A field that a damaged file lacks is no mistake and fails as in a release build.
TEST_F(RecordSetTest, MistypedFieldsStopADebugBuild)
{
#ifdef QT_NO_DEBUG
    GTEST_SKIP() << "a release build gives the failure results (UnknownFieldsAreNeitherReadNorWritten)";
#else
    // The threadsafe style starts the death statement in a freshly executed child process instead
    // of a plain fork of this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_EQ(records.openTable(s("用户")), 1);
    QString text;
    // The misspelled name is one no table of the store defines; the message must say the table has
    // no such field.
    EXPECT_DEATH(records.readText(u"用护", text), "has no field");
    // 金额 is a real field, but of 收支表, so it counts as mistyped on 用户.
    EXPECT_DEATH(records.writeText(u"金额", s("x")), "has no field");
    EXPECT_DEATH(records.find(Condition(s("未知"), s("甲"))), "has no field");
    EXPECT_DEATH(records.openTableSorted(s("收支表"), s("未知 ASC")), "has no field");

    // After this the file lacks 级别, a field the store expects; a fresh connection opens it and the
    // missing field fails quietly instead of stopping.
    ASSERT_TRUE(book.dropColumn(s("用户"), s("级别")));
    Connection other;
    RecordSet damaged;
    ASSERT_EQ(store::openBook(other, damaged), 1);
    ASSERT_EQ(damaged.openTable(s("用户")), 1);
    text = s("原值");
    EXPECT_FALSE(damaged.readText(u"级别", text));
    EXPECT_EQ(text, s("原值"));
    EXPECT_NE(damaged.writeText(u"级别", s("管理员")), 1);
#endif
}

TEST_F(RecordSetTest, AFieldMissingFromTheFileIsNeitherReadNorWritten)
{
    // One row, so that the reads below have a current row.
    insertEntry({"支出", at(2010, 6, 1), "房租", "乙", 1.0f});
    // The connection knew the table before the file changed under it.
    ASSERT_EQ(records.openTable(s("收支表")), 1);
    QString before;
    // The connection reads the field while the file still has it, before the drop.
    ASSERT_TRUE(records.readText(u"补充说明", before));
    records.close();
    ASSERT_TRUE(book.dropColumn(s("收支表"), s("补充说明")));
    // Reopened on the same connection after the file changed; the table still opens and its one
    // row is still there.
    ASSERT_EQ(records.openTable(s("收支表")), 1);
    ASSERT_EQ(records.recordCount(), 1);
    QString remark = s("原值"), reason;
    EXPECT_FALSE(records.readText(u"补充说明", remark));
    EXPECT_EQ(remark, s("原值"));
    EXPECT_TRUE(records.readText(u"事由", reason));
    EXPECT_EQ(reason, s("房租"));
    // Adding rows works on the changed table, and writes succeed for fields the file still has.
    ASSERT_EQ(records.addRecord(), 1);
    EXPECT_EQ(records.writeText(u"收支", s("收入")), 1);
    EXPECT_NE(records.writeText(u"补充说明", s("备注")), 1);
}

TEST_F(RecordSetTest, WithoutTheExitRecordRowTheFirstOperatorStandsFirst)
{
    insertOperators({s("甲"), s("乙")});
    // The fixture removes the row that normally stands first.
    ASSERT_TRUE(book.removeExitRecord());
    ASSERT_EQ(records.openTable(s("用户")), 1);
    EXPECT_NE(records.find(Condition(s("用户"), s("退出记录"))), 1);
    EXPECT_EQ(readAll(records, s("用户")), QStringList({s("甲"), s("乙")}));
}

// Adds seven ledger rows, whose numbers are noted beside them, and four rows whose month text only
// resembles 6, each with amount 99: eleven rows in all.
class LedgerTest : public RecordSetTest {
protected:
    void SetUp() override
    {
        RecordSetTest::SetUp();
        const Entry entries[] = {
            {"支出", at(2010, 6, 3), "菜", "甲", 10.0f},    // 1
            {"收入", at(2010, 6, 5), "工资", "乙", 20.0f},  // 2
            {"支出", at(2010, 7, 1), "菜", "甲", 30.0f},    // 3
            {"支出", at(2009, 6, 9), "菜", "甲", 40.0f},    // 4
            {"支出", at(2010, 6, 20), "房租", "甲", 50.0f}, // 5
            {"支出", at(2010, 6, 21), "菜", "乙", 60.0f},   // 6
            {"收入", at(2011, 6, 1), "工资", "甲", 70.0f},  // 7
        };
        for (const Entry& e : entries)
            ASSERT_GT(insertEntry(e), 0);
        // Texts that only look alike: a leading zero, blanks, a full-width digit.
        for (const char* month : {"06", " 6", "6 ", "６"})
            ASSERT_GT(book.insert(s("收支表"), {{s("事由"), s("异")}, {s("月份"), s(month)}, {s("年份"), s("2010")},
                                              {s("支配人员"), s("甲")}, {s("金额"), 99.0}}),
                      0);
    }

    // Reads 金额 of the rows readRows passes over, formatted as in the sort test; a failed read
    // shows as "-1".
    QStringList amounts()
    {
        QStringList out;
        store::readRows(records, [&] {
            float amount = -1;
            records.readFloat(u"金额", amount);
            out << QString::number(amount);
        });
        return out;
    }
};

// name labels the trace; condition is set as the filter; amounts lists the 金额 of the rows it must
// let through, in table order.
struct FilterCase {
    const char* name;
    Condition condition;
    QStringList amounts;
};

TEST_F(LedgerTest, FiltersLetThroughExactlyTheMatchingRows)
{
    // Month 6 of 2010 lets through rows 1, 2, 5 and 6; row 3 is July, row 4 is 2009, row 7 is
    // 2011, and the four look-alike month texts do not equal "6", so none of the 99 rows pass.
    const FilterCase cases[] = {
        {"month and year", Condition(s("月份"), s("6")) && Condition(s("年份"), s("2010")),
         {s("10"), s("20"), s("50"), s("60")}},
        {"member, month and year",
         Condition(s("支配人员"), s("甲")) && Condition(s("月份"), s("6")) && Condition(s("年份"), s("2010")),
         {s("10"), s("50")}},
        {"year and month", Condition(s("年份"), s("2010")) && Condition(s("月份"), s("7")), {s("30")}},
        {"month only", Condition(s("月份"), s("6")), {s("10"), s("20"), s("40"), s("50"), s("60"), s("70")}},
        {"leading zero", Condition(s("月份"), s("06")), {s("99")}},
        {"no match", Condition(s("月份"), s("6")) && Condition(s("年份"), s("2012")), {}},
        {"kind and member", Condition(s("收支"), s("收入")) && Condition(s("支配人员"), s("甲")), {s("70")}},
        {"empty clears", Condition(),
         {s("10"), s("20"), s("30"), s("40"), s("50"), s("60"), s("70"), s("99"), s("99"), s("99"), s("99")}},
    };
    // The same record set serves every case; each filter replaces the previous one.
    ASSERT_EQ(records.openTable(s("收支表")), 1);
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        records.setFilter(c.condition);
        EXPECT_EQ(records.recordCount(), c.amounts.size());
        EXPECT_EQ(records.hasCurrentRow(), !c.amounts.isEmpty()) << "the first row it lets through is current";
        EXPECT_EQ(amounts(), c.amounts);
        // The same filter on a table opened afresh and sorted.
        ASSERT_EQ(records.openTableSorted(s("收支表"), s("日期 ASC")), 1);
        records.setFilter(c.condition);
        EXPECT_EQ(records.recordCount(), c.amounts.size());
        // Reopening in table order also drops the filter before the next case.
        ASSERT_EQ(records.openTable(s("收支表")), 1);
    }
}

TEST_F(LedgerTest, OpeningATableStartsWithoutAFilter)
{
    ASSERT_EQ(records.openTable(s("收支表")), 1);
    records.setFilter(Condition(s("月份"), s("7")));
    ASSERT_EQ(records.recordCount(), 1);
    ASSERT_EQ(records.openTable(s("收支表")), 1);
    // Eleven rows: the filter set before this open did not carry over.
    EXPECT_EQ(records.recordCount(), 11);
    records.setFilter(Condition(s("月份"), s("7")));
    ASSERT_EQ(records.openTableSorted(s("收支表"), s("日期 ASC")), 1);
    EXPECT_EQ(records.recordCount(), 11);
    // The idiom clears the filter of the record set before it opens a table.
    records.setFilter(Condition(s("月份"), s("7")));
    // openBook on a record set with a filter leaves the next open unfiltered.
    ASSERT_EQ(store::openBook(connection, records), 1);
    ASSERT_EQ(records.openTable(s("收支表")), 1);
    EXPECT_EQ(records.recordCount(), 11);
}

TEST_F(LedgerTest, MovesAndCountCoverOnlyTheFilteredRows)
{
    ASSERT_EQ(records.openTable(s("收支表")), 1);
    // 乙 holds rows 2 (20) and 6 (60) only.
    records.setFilter(Condition(s("支配人员"), s("乙")));
    EXPECT_EQ(records.recordCount(), 2);
    float amount = 0;
    EXPECT_TRUE(records.readFloat(u"金额", amount));
    EXPECT_EQ(amount, 20.0f);
    // skip moves one row on among the filtered rows, passing rows 3 to 5, which the filter holds
    // back.
    records.skip(1);
    EXPECT_TRUE(records.readFloat(u"金额", amount));
    EXPECT_EQ(amount, 60.0f);
    records.moveNext();
    EXPECT_FALSE(records.hasCurrentRow());
    records.moveFirst();
    EXPECT_TRUE(records.readFloat(u"金额", amount));
    EXPECT_EQ(amount, 20.0f);
}

TEST_F(LedgerTest, FindSearchesAllFilteredRowsFromTheFirstWhateverTheCurrentRow)
{
    ASSERT_EQ(records.openTable(s("收支表")), 1);
    records.setFilter(Condition(s("月份"), s("6")) && Condition(s("年份"), s("2010")));
    struct Step {
        const char* where;  // where the record set stands before the find
        void (*place)(RecordSet&);
    };
    // The filter lets through rows 1, 2, 5 and 6. Three skips from the first stand on row 6; six
    // moves from the first go past the end of four rows; the 金额 60 find also stands on row 6.
    const Step steps[] = {
        {"first row", [](RecordSet& r) { r.moveFirst(); }},
        {"last row", [](RecordSet& r) { r.moveFirst(); r.skip(1); r.skip(1); r.skip(1); }},
        {"past the end", [](RecordSet& r) { r.moveFirst(); for (int i = 0; i < 6; ++i) r.moveNext(); }},
        {"after a failed find", [](RecordSet& r) { r.find(Condition(s("事由"), s("无"))); }},
        {"after a found later row", [](RecordSet& r) { r.find(Condition(s("金额"), s("60"))); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.where);
        step.place(records);
        // Two rows match 菜 among those let through; the first in table order is the one found.
        ASSERT_EQ(records.find(Condition(s("事由"), s("菜"))), 1);
        float amount = 0;
        EXPECT_TRUE(records.readFloat(u"金额", amount));
        EXPECT_EQ(amount, 10.0f);
        // The rows after it follow in table order, and the count stays the filter's.
        EXPECT_EQ(records.recordCount(), 4);
        EXPECT_TRUE(records.readFloat(u"金额", amount));
        EXPECT_EQ(amount, 10.0f);
        records.moveNext();
        EXPECT_TRUE(records.readFloat(u"金额", amount));
        EXPECT_EQ(amount, 20.0f);
    }
    // A row the filter holds back is not found.
    EXPECT_NE(records.find(Condition(s("金额"), s("30"))), 1);
    EXPECT_NE(records.find(Condition(s("年份"), s("2009"))), 1);
}

TEST_F(LedgerTest, FindRightAfterOpeningStandsOnTheMatchAndMovesOnFromIt)
{
    // Round 0 finds on rows not fetched yet; round 1 fetches them first through recordCount. Both
    // must agree.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(records.openTable(s("收支表")), 1);
        if (round == 1) {
            EXPECT_EQ(records.recordCount(), 11);  // rows fetched before the find
        }
        // 房租 is in row 5 only.
        ASSERT_EQ(records.find(Condition(s("事由"), s("房租"))), 1);
        qint64 number = 0;
        EXPECT_TRUE(records.readInteger(u"编号", number));
        EXPECT_EQ(number, 5);
        records.moveNext();
        EXPECT_TRUE(records.readInteger(u"编号", number));
        EXPECT_EQ(number, 6);
        // Row 3 lies before the current row 6 and is still found, so the search starts from the
        // first row. The number is given as text and matches the integer field.
        ASSERT_EQ(records.find(Condition(s("编号"), s("3"))), 1);
        float amount = 0;
        EXPECT_TRUE(records.readFloat(u"金额", amount));
        EXPECT_EQ(amount, 30.0f);
    }
}

TEST_F(LedgerTest, AFailedFindLeavesNoRowCurrent)
{
    ASSERT_EQ(records.openTable(s("收支表")), 1);
    // Misses include a number that is not a number and an empty condition, which finds no row at
    // all.
    const Condition misses[] = {
        Condition(s("事由"), s("无此事由")),
        Condition(s("月份"), s("6")) && Condition(s("年份"), s("1999")),
        Condition(s("编号"), s("999")),
        Condition(s("编号"), s("abc")),
        Condition(),
    };
    for (const Condition& miss : misses) {
        // Each miss starts from a current row, so the test shows the find itself removes it.
        records.moveFirst();
        ASSERT_TRUE(records.hasCurrentRow());
        EXPECT_NE(records.find(miss), 1);
        EXPECT_FALSE(records.hasCurrentRow());
        QString reason = s("调用者");
        QDateTime date = at(2001, 1, 1);
        EXPECT_FALSE(records.readText(u"事由", reason));
        EXPECT_FALSE(records.readDate(u"日期", date));
        EXPECT_EQ(reason, s("调用者"));
        EXPECT_EQ(date, at(2001, 1, 1));
        EXPECT_NE(records.writeText(u"事由", s("改")), 1);
        EXPECT_NE(records.saveRecord(), 1);
        EXPECT_NE(records.deleteRecord(), 1);
        records.moveNext();
        EXPECT_FALSE(records.hasCurrentRow());
    }
    // Nothing was deleted and no row got the written text: every change after a failed find was
    // refused.
    EXPECT_EQ(book.count(s("收支表")), 11);
    EXPECT_EQ(book.value(s("SELECT count(*) FROM \"收支表\" WHERE \"事由\"='改'")).toLongLong(), 0);
}

TEST_F(LedgerTest, DeleteRemovesTheRowAtOnce)
{
    ASSERT_EQ(records.openTable(s("收支表")), 1);
    // Row 3 is in the middle of the table, so a row follows it.
    ASSERT_EQ(records.find(Condition(s("编号"), s("3"))), 1);
    EXPECT_EQ(records.deleteRecord(), 1);
    EXPECT_EQ(book.value(s("SELECT count(*) FROM \"收支表\" WHERE \"编号\"=3")).toLongLong(), 0);
    EXPECT_FALSE(records.hasCurrentRow());
    // The deleted row does not stay current for a second delete.
    EXPECT_NE(records.deleteRecord(), 1) << "deleted twice";
    // Moving on reaches the row that followed the deleted one.
    records.moveNext();
    qint64 number = 0;
    EXPECT_TRUE(records.readInteger(u"编号", number));
    EXPECT_EQ(number, 4);
    // Ten rows remain out of eleven.
    EXPECT_EQ(records.recordCount(), 10);

    Connection other;
    RecordSet fresh;
    // A second connection sees the deletion, so it reached the file and is not held in this record
    // set.
    ASSERT_EQ(store::openBook(other, fresh), 1);
    ASSERT_EQ(fresh.openTable(s("收支表")), 1);
    EXPECT_EQ(fresh.recordCount(), 10);
    EXPECT_NE(fresh.find(Condition(s("编号"), s("3"))), 1);

    // Deleting the first row of a filtered, unfetched set.
    ASSERT_EQ(records.openTable(s("收支表")), 1);
    records.setFilter(Condition(s("支配人员"), s("乙")));
    // Without any move, the first row the filter lets through, row 2, is the one deleted; row 6
    // remains, hence the count of 1.
    EXPECT_EQ(records.deleteRecord(), 1);
    EXPECT_EQ(book.value(s("SELECT count(*) FROM \"收支表\" WHERE \"编号\"=2")).toLongLong(), 0);
    EXPECT_EQ(records.recordCount(), 1);
}

// The statistics read two fields of each month; the same record set then serves a handler that
// reads, writes and deletes other fields of those rows.
TEST_F(LedgerTest, FieldsNotReadBeforeAreReadWrittenAndDeletedLikeAnyOther)
{
    const Condition june = Condition(s("月份"), s("6")) && Condition(s("年份"), s("2010"));
    // Three rounds of reading only 金额 and 收支 over the four June rows come before the other fields
    // of those rows are touched.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(records.openTableSorted(s("收支表"), s("日期 ASC")), 1);
        records.setFilter(june);
        int read = 0;
        store::readRows(records, [&] {
            float amount = 0;
            QString kind;
            EXPECT_TRUE(records.readFloat(u"金额", amount));
            EXPECT_TRUE(records.readText(u"收支", kind));
            ++read;
        });
        ASSERT_EQ(read, 4);
    }
    ASSERT_EQ(records.openTableSorted(s("收支表"), s("日期 ASC")), 1);
    records.setFilter(june);
    records.moveFirst();
    float amount = 0;
    ASSERT_TRUE(records.readFloat(u"金额", amount));
    EXPECT_EQ(amount, 10.0f);
    // Meanwhile another window saves a June row that sorts before this one.
    ASSERT_GT(insertEntry({"支出", at(2010, 6, 2), "电费", "乙", 80.0f}), 0);
    QString reason, member;
    QDateTime date;
    qint64 number = 0;
    // The set still stands on row 1, and the next move reaches row 2, not the new row: the rows
    // already read do not change under the record set.
    EXPECT_TRUE(records.readText(u"事由", reason));
    EXPECT_TRUE(records.readDate(u"日期", date));
    EXPECT_TRUE(records.readInteger(u"编号", number));
    EXPECT_EQ(reason, s("菜"));
    EXPECT_EQ(date, at(2010, 6, 3));
    EXPECT_EQ(number, 1);
    records.moveNext();
    EXPECT_TRUE(records.readText(u"支配人员", member));
    EXPECT_EQ(member, s("乙"));
    ASSERT_TRUE(records.readFloat(u"金额", amount));
    EXPECT_EQ(amount, 20.0f);

    // A write and save on such a row changes the field written and nothing else.
    ASSERT_EQ(records.openTable(s("收支表")), 1);
    records.setFilter(june);
    records.moveFirst();
    records.skip(1);
    ASSERT_TRUE(records.readFloat(u"金额", amount));
    ASSERT_EQ(amount, 20.0f);
    // 补充说明 was never read on this row before; the write goes into the current row and reaches the
    // file only with saveRecord.
    ASSERT_EQ(records.writeText(u"补充说明", s("六月工资")), 1);
    QString kind;
    EXPECT_TRUE(records.readText(u"收支", kind));
    EXPECT_EQ(kind, s("收入"));
    ASSERT_EQ(records.saveRecord(), 1);
    EXPECT_EQ(book.rows(s("SELECT \"事由\", \"支配人员\", \"金额\", \"补充说明\", \"月份\" FROM \"收支表\""
                          " WHERE \"编号\"=2")),
              (QList<testbook::Row>{{s("工资"), s("乙"), 20.0, s("六月工资"), s("6")}}));
    QString remark;
    EXPECT_TRUE(records.readText(u"补充说明", remark));
    EXPECT_EQ(remark, s("六月工资"));

    // A delete, and an added row read back on the same record set.
    records.moveNext();
    ASSERT_TRUE(records.readFloat(u"金额", amount));
    ASSERT_EQ(records.deleteRecord(), 1);
    records.moveNext();
    ASSERT_TRUE(records.readText(u"事由", reason));
    EXPECT_NE(reason, s("房租"));
    ASSERT_EQ(records.addRecord(), 1);
    ASSERT_EQ(records.writeText(u"事由", s("新的")), 1);
    ASSERT_EQ(records.writeText(u"月份", s("6")), 1);
    ASSERT_EQ(records.saveRecord(), 1);
    EXPECT_TRUE(records.readText(u"事由", reason));
    EXPECT_EQ(reason, s("新的"));
    // A field the added row never had written reads as empty text, not as a failure.
    EXPECT_TRUE(records.readText(u"受益范围", reason));
    EXPECT_TRUE(reason.isEmpty());
    // Eleven rows, plus the one inserted by another hand, less the one deleted, plus the one
    // added: twelve.
    EXPECT_EQ(book.count(s("收支表")), 12);
}

TEST_F(LedgerTest, SaveAndDeleteReportFailure)
{
    Connection otherConnection;
    // Two record sets on two connections to the same book, both standing on row 2.
    RecordSet mine, other;
    ASSERT_EQ(store::openBook(otherConnection, other), 1);
    mine.attach(connection);
    ASSERT_EQ(mine.openTable(s("收支表")), 1);
    ASSERT_EQ(other.openTable(s("收支表")), 1);
    ASSERT_EQ(mine.find(Condition(s("编号"), s("2"))), 1);
    ASSERT_EQ(other.find(Condition(s("编号"), s("2"))), 1);
    EXPECT_EQ(other.deleteRecord(), 1);
    // The row went away under this record set: neither the update nor the delete happens.
    ASSERT_EQ(mine.writeText(u"事由", s("迟来的修改")), 1);
    EXPECT_NE(mine.saveRecord(), 1);
    EXPECT_NE(mine.deleteRecord(), 1);
    EXPECT_EQ(book.value(s("SELECT count(*) FROM \"收支表\" WHERE \"事由\"='迟来的修改'")).toLongLong(), 0);
    // Eleven less row 2, which the other record set deleted.
    EXPECT_EQ(book.count(s("收支表")), 10);
}

TEST_F(LedgerTest, RecordNumbersIncreaseAndAreNeverReused)
{
    for (const char* table : {"收支表", "借款"}) {
        SCOPED_TRACE(table);
        ASSERT_EQ(records.openTable(s(table)), 1);
        const int before = records.recordCount();
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(records.addRecord(), 1);
            if (s(table) == s("借款")) {
                // Each 借款 row gets a 备注 before it is saved; 收支表 rows are saved with no field
                // written.
                ASSERT_EQ(records.writeText(u"备注", s("新")), 1);
            }
            ASSERT_EQ(records.saveRecord(), 1);
        }
        QList<qint64> numbers;
        ASSERT_EQ(records.openTable(s(table)), 1);
        store::readRows(records, [&] {
            qint64 number = -1;
            EXPECT_TRUE(records.readInteger(u"编号", number));
            numbers << number;
        });
        ASSERT_EQ(numbers.size(), before + 3);
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
        // On a sorted list, no two equal neighbours means no number repeats.
        EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
        const qint64 last = numbers.last();
        ASSERT_EQ(records.find(Condition(s("编号"), QString::number(last))), 1);
        ASSERT_EQ(records.deleteRecord(), 1);
        ASSERT_EQ(records.addRecord(), 1);
        ASSERT_EQ(records.saveRecord(), 1);
        ASSERT_EQ(records.openTableSorted(s(table), s("编号 ASC")), 1);
        records.moveFirst();
        // One deleted and one added keep the count at numbers.size(), so this many skips from the
        // first stand on the last row of the number order.
        records.skip(int(numbers.size()) - 1);
        qint64 newest = -1;
        EXPECT_TRUE(records.readInteger(u"编号", newest));
        EXPECT_GT(newest, last) << "the number of the deleted last row came back";
    }
}

} // namespace

// Amounts stored as doubles by other hands read as the nearest float; beyond the float range as
// an infinity of their sign, which the views then show as no figure.
TEST_F(RecordSetTest, StoredDoublesBeyondTheFloatRangeReadAsInfinities)
{
    // The largest float is (2 − 2^-23) · 2^127, whose unit in the last place is 2^104.
    const float top = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        double stored;
        float read;
    } cases[] = {
        {0.1, 0.1f},
        {double(top), top},
        // Less than half a unit above the largest float still rounds down to it.
        {double(top) + std::ldexp(1.0, 102), top},
        {1e39, inf},
        {-1e39, -inf},
        {1e300, inf},
        {-1e300, -inf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Only 金额 is given; the other fields of the row take their defaults.
        ASSERT_GT(book.insert(s("收支表"), {{s("金额"), c.stored}}), 0);
        ASSERT_EQ(records.openTable(s("收支表")), 1);
        records.moveFirst();
        // Each round adds one row, which lands last in table order; skipping one fewer than the
        // count from the first stands on it.
        records.skip(records.recordCount() - 1);
        float amount = 0;
        ASSERT_TRUE(records.readFloat(u"金额", amount));
        EXPECT_EQ(amount, c.read);
    }
}
