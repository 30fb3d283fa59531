// Writing through record sets: unsaved rows, what a save stores, and values that come back as
// they went in.
#include <bit>
#include <cfloat>
#include <functional>
#include <limits>
#include <gtest/gtest.h>
#include <memory>

#include "store/Book.h"
#include "store/Connection.h"
#include "store/RecordSet.h"
#include "store/Rows.h"
#include "store/WriteChain.h"
#include "tests/BookFixture.h"

using store::Condition;
using store::Connection;
using store::RecordSet;
using testbook::readAll;

namespace {

QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Every test starts with records open on the book through connection, while freshTable gives a
// second view that sees only what was stored.
class WriteTest : public BookFixture {
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        // records is a pointer because one leaving destroys it, and the leaving tests rebuild it
        // when it is null.
        records = std::make_unique<RecordSet>();
        ASSERT_EQ(store::openBook(connection, *records), 1);
    }

    // A record set on a connection of its own, opened after everything before it was saved.
    std::unique_ptr<RecordSet> freshTable(const QString& table)
    {
        auto fresh = std::make_unique<RecordSet>();
        // Each fresh record set gets its own connection, kept alive in freshConnections until the
        // test ends, so what it reads is what the book holds rather than what records has pending.
        freshConnections.push_back(std::make_unique<Connection>());
        // ADD_FAILURE is used because ASSERT cannot be used in a function that returns a value,
        // and the record set is still returned after it.
        if (store::openBook(*freshConnections.back(), *fresh) != 1 || fresh->openTable(table) != 1)
            ADD_FAILURE() << "could not open " << qPrintable(table);
        return fresh;
    }

    Connection connection;
    std::unique_ptr<RecordSet> records;
    std::vector<std::unique_ptr<Connection>> freshConnections;
};

// Pairs a trace name with an action that abandons the current row. The action takes the unique_ptr
// by reference so that it can destroy the record set.
struct Leaving {
    const char* name;
    std::function<void(Connection&, std::unique_ptr<RecordSet>&)> leave;
};

// Every way a handler can walk away from a row it added or changed without saving it.
const std::vector<Leaving>& leavings()
{
    // Built once and shared by both unsaved-row tests. The last entry writes a float into the text
    // field 用户, a write the record set refuses.
    static const std::vector<Leaving> all{
        {"move next", [](Connection&, std::unique_ptr<RecordSet>& r) { r->moveNext(); }},
        {"move first", [](Connection&, std::unique_ptr<RecordSet>& r) { r->moveFirst(); }},
        {"skip", [](Connection&, std::unique_ptr<RecordSet>& r) { r->skip(1); }},
        {"find", [](Connection&, std::unique_ptr<RecordSet>& r) { r->find(Condition(s("用户"), s("退出记录"))); }},
        {"failed find", [](Connection&, std::unique_ptr<RecordSet>& r) { r->find(Condition(s("用户"), s("无"))); }},
        {"set filter", [](Connection&, std::unique_ptr<RecordSet>& r) { r->setFilter(Condition()); }},
        {"open the table again", [](Connection&, std::unique_ptr<RecordSet>& r) { r->openTable(s("用户")); }},
        {"open another table", [](Connection&, std::unique_ptr<RecordSet>& r) { r->openTable(s("银行")); }},
        {"close the record set", [](Connection&, std::unique_ptr<RecordSet>& r) { r->close(); }},
        {"close the connection", [](Connection& c, std::unique_ptr<RecordSet>&) { c.close(); }},
        {"open the book again",
         [](Connection& c, std::unique_ptr<RecordSet>& r) { store::openBook(c, *r); r->openTable(s("用户")); }},
        {"record set goes", [](Connection&, std::unique_ptr<RecordSet>& r) { r.reset(); }},
        {"add another", [](Connection&, std::unique_ptr<RecordSet>& r) { r->addRecord(); }},
        {"delete instead", [](Connection&, std::unique_ptr<RecordSet>& r) { r->deleteRecord(); }},
        {"the chain stops at a refused write",
         [](Connection&, std::unique_ptr<RecordSet>& r) { r->writeFloat(u"用户", 1.0f); }},
    };
    return all;
}

TEST_F(WriteTest, AnAddedRowThatIsNotSavedIsNeverStored)
{
    for (const Leaving& l : leavings()) {
        SCOPED_TRACE(l.name);
        if (!records)
            records = std::make_unique<RecordSet>();
        // The book is reopened on every pass because some leavings close the connection or the
        // record set.
        ASSERT_EQ(store::openBook(connection, *records), 1);
        ASSERT_EQ(records->openTable(s("用户")), 1);
        ASSERT_EQ(records->addRecord(), 1);
        ASSERT_EQ(records->writeText(u"密码", s("秘密")), 1);
        ASSERT_EQ(records->writeText(u"用户", s("未存")), 1);
        l.leave(connection, records);
        // book counts through the test's own access to the file and fresh through a new
        // connection. Both must still see only the row the book starts with, so the added row
        // reached neither.
        EXPECT_EQ(book.count(s("用户")), 1);
        auto fresh = freshTable(s("用户"));
        EXPECT_EQ(fresh->recordCount(), 1);
        // Any result other than 1 counts as not found.
        EXPECT_NE(fresh->find(Condition(s("用户"), s("未存"))), 1);
    }
}

TEST_F(WriteTest, AChangeThatIsNotSavedIsNeverStored)
{
    // 甲 is stored directly with 旧 and no 密码记忆 written, so after each leaving the row must still
    // hold 旧 and the default mark 0.
    ASSERT_EQ(book.add(s("用户"), {{s("密码"), s("旧")}, {s("用户"), s("甲")}, {s("级别"), s("操作员")}}), 1);
    for (const Leaving& l : leavings()) {
        SCOPED_TRACE(l.name);
        if (!records)
            records = std::make_unique<RecordSet>();
        ASSERT_EQ(store::openBook(connection, *records), 1);
        ASSERT_EQ(records->openTable(s("用户")), 1);
        ASSERT_EQ(records->find(Condition(s("用户"), s("甲"))), 1);
        ASSERT_EQ(records->writeText(u"密码", s("新")), 1);
        ASSERT_EQ(records->writeLogical(u"密码记忆", true), 1);
        if (QByteArrayView(l.name) == QByteArrayView("delete instead"))
            continue;  // deleting is a change of its own
        l.leave(connection, records);
        EXPECT_EQ(book.value(s("SELECT \"密码\" FROM \"用户\" WHERE \"用户\"='甲'")).toString(), s("旧"));
        EXPECT_EQ(book.value(s("SELECT \"密码记忆\" FROM \"用户\" WHERE \"用户\"='甲'")).toLongLong(), 0);
    }
}

TEST_F(WriteTest, OnlyTheLastOfTwoAddedRowsIsStoredWhenSaved)
{
    ASSERT_EQ(records->openTable(s("银行")), 1);
    ASSERT_EQ(records->addRecord(), 1);
    ASSERT_EQ(records->writeText(u"银行", s("甲行")), 1);
    // The second addRecord drops the first unsaved row instead of storing it. Since 银行 starts
    // empty, the fresh read shows only 乙行.
    ASSERT_EQ(records->addRecord(), 1);
    ASSERT_EQ(records->writeText(u"银行", s("乙行")), 1);
    ASSERT_EQ(records->saveRecord(), 1);
    EXPECT_EQ(readAll(*freshTable(s("银行")), s("银行")), QStringList{s("乙行")});
}

TEST_F(WriteTest, AddingAnOperatorStoresTheWrittenFieldsAndTheDefaultRememberMark)
{
    // The operators window writes 密码, 用户, 级别 and never 密码记忆.
    ASSERT_EQ(records->openTable(s("用户")), 1);
    ASSERT_EQ(records->addRecord(), 1);
    ASSERT_EQ(records->writeText(u"密码", s("pw")), 1);
    ASSERT_EQ(records->writeText(u"用户", s("甲")), 1);
    ASSERT_EQ(records->writeText(u"级别", s("管理员")), 1);
    ASSERT_EQ(records->saveRecord(), 1);
    // A row saved with nothing written takes every default too.
    ASSERT_EQ(records->addRecord(), 1);
    ASSERT_EQ(records->saveRecord(), 1);

    const auto rows = book.rows(s("SELECT \"用户\", \"密码\", \"级别\", \"密码记忆\", typeof(\"密码记忆\") FROM \"用户\""
                                  " ORDER BY rowid"));
    ASSERT_EQ(rows.size(), 3);
    // Row 0 is the row the book starts with. The operator row keeps its three texts and gets 0,
    // stored as an integer, in the field it never wrote.
    EXPECT_EQ(rows[1], (testbook::Row{s("甲"), s("pw"), s("管理员"), qint64(0), s("integer")}));
    // A row saved with nothing written has NULL in the text fields but the same integer 0 in 密码记忆.
    EXPECT_EQ(rows[2], (testbook::Row{QVariant(), QVariant(), QVariant(), qint64(0), s("integer")}));

    auto users = freshTable(s("用户"));
    ASSERT_EQ(users->find(Condition(s("用户"), s("甲"))), 1);
    // remember starts as true so that the check passes only if the read actually sets it.
    bool remember = true;
    EXPECT_TRUE(users->readLogical(u"密码记忆", remember));
    EXPECT_FALSE(remember);
}

// A chain stops at its first refused step, a value that could not be made among them: the writes
// after it and the save that ends it do nothing, and its result is the refusal.
TEST_F(WriteTest, AWriteChainStopsAtItsFirstRefusedStep)
{
    // Each case puts one step between the first write and the last ones. result is what both
    // result() and save() must return, with 1 meaning every step was taken.
    const struct {
        const char* what;
        std::function<void(store::WriteChain&)> step;
        int result;
    } cases[] = {
        {"every write takes", [](store::WriteChain& c) { c.text(u"密码", s("pw")); }, 1},
        {"a write of the wrong kind", [](store::WriteChain& c) { c.floatValue(u"密码", 1.0f); }, 0},
        {"no text to write", [](store::WriteChain& c) { c.text(u"密码", std::nullopt); }, 0},
        {"no amount to write", [](store::WriteChain& c) { c.floatValue(u"密码", std::nullopt); }, 0},
    };
    ASSERT_EQ(records->openTable(s("用户")), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 before = book.count(s("用户"));
        ASSERT_EQ(records->addRecord(), 1);
        // A new chain on the same record set for each case, so an earlier case's refusal does not
        // carry over.
        store::WriteChain chain(*records);
        chain.text(u"用户", s("甲"));
        c.step(chain);
        chain.text(u"级别", s("管理员")).logical(u"密码记忆", true);
        EXPECT_EQ(chain.result(), c.result);
        EXPECT_EQ(chain.save(), c.result);
        // A refused chain leaves the added row unsaved, so the row count rises by one only when
        // result is 1.
        EXPECT_EQ(book.count(s("用户")), before + (c.result == 1 ? 1 : 0));
        // level starts as a marker so the check shows that readText ran. After a refusal the added
        // row has no 级别 and reads as a null string.
        QString level = s("未读");
        records->readText(u"级别", level);
        EXPECT_EQ(level, c.result == 1 ? s("管理员") : QString());
    }
}

TEST_F(WriteTest, ASaveStoresExactlyTheFieldsWritten)
{
    const QStringList written{s("收支"), s("日期"), s("事由"), s("支配人员"), s("金额"),
                              s("受益范围"), s("计划"), s("补充说明"), s("月份"), s("年份")};
    const testbook::Fields values{{s("收支"), s("支出")},
                                  {s("日期"), QDateTime(QDate(2010, 6, 1), QTime(0, 0))},
                                  {s("事由"), s("菜")},
                                  {s("支配人员"), s("甲")},
                                  {s("金额"), 12.5f},
                                  {s("受益范围"), s("家  庭")},
                                  {s("计划"), s("否")},
                                  {s("补充说明"), s("")},
                                  {s("月份"), s("6")},
                                  {s("年份"), s("2010")}};
    // Each prefix of the ledger's write chain, as a chain that stopped there would leave it
    // when its handler saved anyway.
    ASSERT_EQ(records->openTable(s("收支表")), 1);
    // n runs from 0 to the full count. The first pass saves a row with nothing written and the
    // last one a row with every field written.
    for (int n = 0; n <= values.size(); ++n) {
        ASSERT_EQ(records->addRecord(), 1);
        ASSERT_EQ(testbook::writeFields(*records, values.mid(0, n)), 1);
        ASSERT_EQ(records->saveRecord(), 1);
        // The newest row is taken as the one with the largest 编号.
        const qint64 number = book.value(s("SELECT max(\"编号\") FROM \"收支表\"")).toLongLong();
        for (int f = 0; f < written.size(); ++f) {
            const QVariant stored = book.value(s("SELECT \"%1\" FROM \"收支表\" WHERE \"编号\"=?").arg(written[f]), {number});
            // written and values list the fields in the same order, so field f was written exactly
            // when f < n, and every later field must stay NULL.
            EXPECT_EQ(stored.isNull(), f >= n) << qPrintable(written[f]) << " after " << n << " writes";
        }
    }
    // Month and year stay texts, so "6" is never taken for a number.
    EXPECT_EQ(book.value(s("SELECT typeof(\"月份\") || typeof(\"年份\") FROM \"收支表\" WHERE \"年份\" IS NOT NULL")),
              QVariant(s("texttext")));
}

TEST_F(WriteTest, ASaveOfAChangeTouchesOnlyTheFieldsWritten)
{
    ASSERT_EQ(book.add(s("用户"), {{s("密码"), s("旧")}, {s("用户"), s("甲")}, {s("级别"), s("操作员")}}), 1);
    ASSERT_EQ(records->openTable(s("用户")), 1);
    ASSERT_EQ(records->find(Condition(s("用户"), s("甲"))), 1);
    // Another window changes the level meanwhile; this one writes the password only.
    ASSERT_TRUE(book.exec(s("UPDATE \"用户\" SET \"级别\"='管理员', \"密码记忆\"=1 WHERE \"用户\"='甲'")));
    ASSERT_EQ(records->writeText(u"密码", s("first")), 1);
    // The second write to the same field replaces the first, so only 新 is stored.
    ASSERT_EQ(records->writeText(u"密码", s("新")), 1);
    ASSERT_EQ(records->saveRecord(), 1);
    EXPECT_EQ(book.rows(s("SELECT \"密码\", \"级别\", \"密码记忆\" FROM \"用户\" WHERE \"用户\"='甲'")),
              (QList<testbook::Row>{{s("新"), s("管理员"), qint64(1)}}));
    // Saving a row with nothing written changes nothing and succeeds.
    ASSERT_EQ(records->find(Condition(s("用户"), s("甲"))), 1);
    // The row is found again and saved with nothing written. The count stays at two: the starting
    // row and 甲.
    EXPECT_EQ(records->saveRecord(), 1);
    EXPECT_EQ(book.count(s("用户")), 2);
}

TEST_F(WriteTest, AmountsReadBackAsTheSameFloat)
{
    // The list mixes values with no exact decimal form, such as 0.1f and 1.0f/3.0f, with the edges
    // of the float range: the largest finite float, FLT_MIN and the smallest denormal 1e-45f.
    // float(16777217) is also there, and it rounds to 16777216 because a float keeps only 24
    // significant bits.
    const float amounts[] = {12.5f, 0.1f, 0.2f, 0.3f, 1.0f / 3.0f, float(16777217), 16777215.0f, 123456.789f,
                             99999.99f, 0.01f, -7.25f, -0.1f, 3.4028235e38f, FLT_MIN, 1e-45f, 1e10f, 2.0f / 3.0f,
                             1234.5677f, 7.0f};
    for (const char* table : {"收支表", "存贷", "借款", "交易"}) {
        SCOPED_TRACE(table);
        ASSERT_EQ(records->openTable(s(table)), 1);
        for (float amount : amounts) {
            ASSERT_EQ(records->addRecord(), 1);
            ASSERT_EQ(records->writeFloat(u"金额", amount), 1);
            ASSERT_EQ(records->saveRecord(), 1);
        }
        auto fresh = freshTable(s(table));
        QList<float> back;
        store::readRows(*fresh, [&] {
            float amount = -1.0f;
            EXPECT_TRUE(fresh->readFloat(u"金额", amount));
            back << amount;
        });
        ASSERT_EQ(back.size(), qsizetype(std::size(amounts)));
        // Bit patterns are compared, so even a change in the last bit of a float fails the test.
        for (size_t i = 0; i < std::size(amounts); ++i)
            EXPECT_EQ(std::bit_cast<quint32>(back[qsizetype(i)]), std::bit_cast<quint32>(amounts[i]))
                << amounts[i] << " came back as " << back[qsizetype(i)];
    }
}

// An amount that is not a number of the book is refused: the write fails and the row keeps
// what it held, so a chain stops before its save.
TEST_F(WriteTest, AmountsThatAreNotFiniteAreRefused)
{
    // Infinities and NaNs of both signs. The stored 8.5 must survive every one of them.
    const float refused[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN()};
    for (const char* table : {"收支表", "存贷", "借款", "交易"}) {
        SCOPED_TRACE(table);
        ASSERT_EQ(records->openTable(s(table)), 1);
        ASSERT_EQ(records->addRecord(), 1);
        ASSERT_EQ(records->writeFloat(u"金额", 8.5f), 1);
        ASSERT_EQ(records->saveRecord(), 1);
        for (float amount : refused) {
            SCOPED_TRACE(amount);
            // On a new row and on the stored one.
            ASSERT_EQ(records->addRecord(), 1);
            EXPECT_NE(records->writeFloat(u"金额", amount), 1);
            // moveFirst leaves the unsaved added row and lands on the stored row, the second
            // target of the refused write.
            records->moveFirst();
            EXPECT_NE(records->writeFloat(u"金额", amount), 1);
            float back = 0;
            EXPECT_TRUE(records->readFloat(u"金额", back));
            EXPECT_EQ(back, 8.5f);
            // Saving after the refused writes still succeeds and stores the unchanged 8.5.
            EXPECT_EQ(records->saveRecord(), 1);
        }
        // Read through the book, the amount comes back as a double. 8.5 is exact in both float and
        // double, so the two compare equal.
        EXPECT_EQ(book.rows(QStringLiteral("SELECT \"金额\" FROM \"%1\"").arg(s(table))),
                  (QList<testbook::Row>{{8.5}}));
    }
}

TEST_F(WriteTest, DateTimesReadBackUnchanged)
{
    // The dates include a leap day, the last and first seconds around midnight, and the years 1900
    // and 9999.
    const QDateTime dates[] = {
        QDateTime(QDate(2010, 6, 1), QTime(0, 0)),       QDateTime(QDate(2012, 2, 29), QTime(13, 45, 30)),
        QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), QDateTime(QDate(2005, 1, 1), QTime(0, 0, 1)),
        QDateTime(QDate(1900, 1, 1), QTime(12, 0)),       QDateTime(QDate(2016, 10, 9), QTime(9, 5, 7)),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)),
    };
    for (const char* table : {"收支表", "存贷", "借款", "交易"}) {
        SCOPED_TRACE(table);
        ASSERT_EQ(records->openTable(s(table)), 1);
        for (const QDateTime& date : dates) {
            ASSERT_EQ(records->addRecord(), 1);
            ASSERT_EQ(records->writeDate(u"日期", date), 1);
            ASSERT_EQ(records->saveRecord(), 1);
        }
        auto fresh = freshTable(s(table));
        QList<QDateTime> back;
        store::readRows(*fresh, [&] {
            QDateTime date;
            EXPECT_TRUE(fresh->readDate(u"日期", date));
            back << date;
        });
        EXPECT_EQ(back, QList<QDateTime>(std::begin(dates), std::end(dates)));
    }
}

TEST_F(WriteTest, LogicalsReadBackUnchanged)
{
    ASSERT_EQ(records->openTable(s("用户")), 1);
    // With true, false, true, a read that kept the previous row's mark would show up as a wrong
    // value.
    for (bool mark : {true, false, true}) {
        ASSERT_EQ(records->addRecord(), 1);
        ASSERT_EQ(records->writeText(u"用户", mark ? s("记") : s("不记")), 1);
        ASSERT_EQ(records->writeLogical(u"密码记忆", mark), 1);
        ASSERT_EQ(records->saveRecord(), 1);
    }
    auto users = freshTable(s("用户"));
    QList<bool> marks;
    // Only the three rows added here are expected, not the row the book starts with.
    store::readOperatorRows(*users, [&] {
        bool mark = false;
        EXPECT_TRUE(users->readLogical(u"密码记忆", mark));
        marks << mark;
    });
    EXPECT_EQ(marks, QList<bool>({true, false, true}));
    // Rewritten at every login.
    ASSERT_EQ(users->find(Condition(s("用户"), s("不记"))), 1);
    ASSERT_EQ(users->writeLogical(u"密码记忆", true), 1);
    ASSERT_EQ(users->saveRecord(), 1);
    EXPECT_EQ(book.value(s("SELECT \"密码记忆\" FROM \"用户\" WHERE \"用户\"='不记'")).toLongLong(), 1);
}

// Names as people type them, including ones that would break a condition built as text.
const QStringList& awkwardNames()
{
    // The names carry quotes, the wildcards % and _, and comment and parameter marks. Pairs such
    // as 家  庭 and 家 庭, abc and ABC, or 6 and 06 differ only in spacing, case or a leading zero.
    static const QStringList names{
        s("O'Brien"), s("x' or '1'='1"), s("'"), s("''"), s("a\"b"), s("%"), s("_"), s("甲%"), s("--"),
        s("'; DROP TABLE \"用户\"; --"), s("\\"), s("家  庭"), s("家 庭"), s(" 甲"), s("甲 "), s("甲"), s("ABC"),
        s("abc"), s(""), s("😀"), s("line\nbreak"), s("tab\t"), s("?"), s(":name"), s("$1"), s("6"), s("06"),
        QString(300, QChar(u'长')),
        // A leading byte order mark is a character of the text like any other.
        QChar(0xFEFF) + s("甲"), QString(QChar(0xFEFF)), QString(2, QChar(0xFEFF)) + s("x"), s("甲") + QChar(0xFEFF),
    };
    return names;
}

struct NameColumn {
    const char* table;
    const char* field;
};

// Lets gtest print a parameter as table.field in failure messages.
void PrintTo(const NameColumn& c, std::ostream* out)
{
    *out << c.table << '.' << c.field;
}

class AwkwardNameTest : public WriteTest, public ::testing::WithParamInterface<NameColumn> {};

TEST_P(AwkwardNameTest, IsStoredAndFoundExactlyLikeAnyOtherName)
{
    const QString table = s(GetParam().table);
    const QString field = s(GetParam().field);
    for (const QString& name : awkwardNames())
        ASSERT_EQ(book.add(table, {{field, name}}), 1) << qPrintable(name);

    auto fresh = freshTable(table);
    // 用户 already holds one row before the names go in, so its reads skip that row and its counts
    // add one.
    const int extra = table == s("用户") ? 1 : 0;  // the exit-record row
    EXPECT_EQ(readAll(*fresh, field).mid(extra), awkwardNames());
    // Read row after row into one string, as the statistics read kinds and groups: each row
    // still gives its own text, however close to the one before.
    QStringList intoOne;
    QString text;
    // text carries each row's value into the next read. A read that left it unchanged for a close
    // or empty name would show up as a repeated entry.
    store::readRows(*fresh, [&] {
        fresh->readText(field, text);
        intoOne << text;
    });
    EXPECT_EQ(intoOne.mid(extra), awkwardNames());
    for (const QString& name : awkwardNames()) {
        SCOPED_TRACE(qPrintable(name));
        // The previous name's filter is cleared before each search.
        fresh->setFilter(Condition());
        fresh->skip(1);
        ASSERT_EQ(fresh->find(Condition(field, name)), 1);
        QString back = s("<unread>");
        EXPECT_TRUE(fresh->readText(field, back));
        EXPECT_EQ(back, name);
        // Filtering by a name must match that row alone, so % and _ must match only themselves,
        // and case and spacing must count.
        fresh->setFilter(Condition(field, name));
        EXPECT_EQ(fresh->recordCount(), 1);
        EXPECT_TRUE(fresh->readText(field, back));
        EXPECT_EQ(back, name);
    }
    // Near misses find nothing.
    for (const char* miss : {"x", "O", "o'brien", "1", "家庭", "甲  ", "abc ", "Abc", "''''", "%%"}) {
        SCOPED_TRACE(miss);
        fresh->setFilter(Condition());
        EXPECT_NE(fresh->find(Condition(field, s(miss))), 1);
        fresh->setFilter(Condition(field, s(miss)));
        EXPECT_EQ(fresh->recordCount(), 0);
    }
    EXPECT_EQ(book.count(table), awkwardNames().size() + extra);
    // No name, not even the one that reads as a DROP TABLE statement, may change 用户 unless 用户 is
    // the table under test.
    EXPECT_EQ(book.count(s("用户")), table == s("用户") ? awkwardNames().size() + 1 : 1);
}

// gtest parameter names may hold only letters, digits and underscores, so each instance is named
// by its index.
INSTANTIATE_TEST_SUITE_P(Store, AwkwardNameTest,
                         ::testing::Values(NameColumn{"用户", "用户"}, NameColumn{"银行", "银行"},
                                           NameColumn{"收入表", "项目"}, NameColumn{"支出表", "项目"},
                                           NameColumn{"存贷", "银行"}, NameColumn{"收支表", "支配人员"}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(WriteTest, ANameWithAnApostropheCanBeDeletedByName)
{
    for (const QString& name : {s("O'Brien"), s("x' or '1'='1"), s("甲")})
        ASSERT_EQ(book.add(s("银行"), {{s("银行"), name}}), 1);
    ASSERT_EQ(records->openTable(s("银行")), 1);
    ASSERT_EQ(records->find(Condition(s("银行"), s("x' or '1'='1"))), 1);
    // The row found by a name that would read as an always-true condition if pasted into a query
    // is the only one deleted, and the other two stay in order.
    ASSERT_EQ(records->deleteRecord(), 1);
    EXPECT_EQ(readAll(*freshTable(s("银行")), s("银行")), QStringList({s("O'Brien"), s("甲")}));
}

} // namespace
