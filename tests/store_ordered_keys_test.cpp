// Ordered keys: the ledger's rowids in date order read a slice at a time, and the fields of the
// rows shown fetched by position.
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <sqlcipher/sqlite3.h>
#include <string>
#include <vector>

#include "store/Book.h"
#include "store/Connection.h"
#include "store/ConnectionState.h"
#include "store/OrderedKeys.h"
#include "store/RecordSet.h"
#include "store/Rows.h"
#include "tests/BookFixture.h"

using store::Connection;
using store::FieldValue;
using store::OrderedKeys;
using store::RecordSet;

namespace {

// Turns a UTF-8 literal into a QString for the Chinese table, field and value texts.
QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

const QString kLedger = s("收支表");
const QString kDate = s("日期");

// Dates as the book stores them, ISO text with a two-digit day: date(5) gives
// "2010-01-05T00:00:00", so text order is date order.
QVariant date(int day)
{
    return QString::asprintf("2010-01-%02dT00:00:00", day);
}

// A value as readable text: its type shows, so 3 and "3" differ.
std::string shown(const FieldValue& value)
{
    // Tags each value with its type and writes a real with 17 significant digits, so 0.1 + 0.2
    // shows as 0.30000000000000004 and stays apart from 0.3, shown as 0.29999999999999999.
    if (const auto* i = std::get_if<qint64>(&value))
        return "integer " + std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value))
        return "real " + QString::number(*d, 'g', 17).toStdString();
    if (const auto* t = std::get_if<QString>(&value))
        return "text \"" + t->toStdString() + '"';
    // Any alternative not handled above, std::monostate among them, shows as none.
    return "none";
}

using Row = std::vector<FieldValue>;
using Rows = std::vector<Row>;

std::vector<std::string> shown(const Row& row)
{
    std::vector<std::string> out;
    for (const auto& value : row)
        out.push_back(shown(value));
    return out;
}

// Rows are compared through their shown texts, so a failed comparison prints types and values.
std::vector<std::vector<std::string>> shown(const Rows& rows)
{
    std::vector<std::vector<std::string>> out;
    for (const auto& row : rows)
        out.push_back(shown(row));
    return out;
}

// A text that starts with a byte order mark (QString::fromUtf8 would drop it).
QString marked(const char* utf8)
{
    return QChar(0xFEFF) + s(utf8);
}

class OrderedKeysTest : public BookFixture {
protected:
    void SetUp() override
    {
        // Every test starts with the book open on connection and records, which the keys and the
        // reference reads use.
        BookFixture::SetUp();
        ASSERT_EQ(store::openBook(connection, records), 1);
    }

    // The ledger holding only rows with these dates, in this table order; their rowids.
    std::vector<qint64> ledgerWithDates(const QVariantList& dates)
    {
        std::vector<qint64> rowids;
        // Clearing first makes these the only rows; each gets 事由 "r" plus its index, so r0 is the
        // first inserted.
        EXPECT_TRUE(book.exec(s("DELETE FROM 收支表")));
        for (const QVariant& d : dates) {
            rowids.push_back(book.insert(kLedger, {{kDate, d}, {s("事由"), s("r%1").arg(rowids.size())}}));
            EXPECT_GT(rowids.back(), 0);
        }
        return rowids;
    }

    // The ledger's rowids as a record set sorted by date has them.
    std::vector<qint64> sortedByRecordSet()
    {
        std::vector<qint64> rowids;
        // The reference order is the record set's own sort by date; its 编号 field holds the rowid
        // the keys give, as the fetch tests below also compare.
        EXPECT_EQ(records.openTableSorted(kLedger, kDate + s(" ASC")), 1);
        EXPECT_TRUE(store::readRows(records, [&] {
            qint64 number = -1;
            EXPECT_TRUE(records.readInteger(u"编号", number));
            rowids.push_back(number);
        }));
        return rowids;
    }

    // Every key, slice by slice; each slice reads at most its size. A walk that meets keys again
    // stops past the number of rows.
    static std::vector<qint64> readAll(OrderedKeys& keys, int slice, qint64 rows)
    {
        // The size check ends a walk that keeps giving keys: with rows 4 it stops once five keys
        // are held, and the comparison of the result then fails; a slice reading nothing also ends
        // it.
        while (!keys.done() && keys.size() <= rows) {
            const int read = keys.readSlice(slice);
            EXPECT_LE(read, slice);
            if (read == 0)
                break;
        }
        // Whichever condition ended the loop, the keys must then say they are done without a
        // failed read.
        EXPECT_TRUE(keys.done());
        EXPECT_FALSE(keys.readFailed());
        std::vector<qint64> out;
        for (qint64 p = 0; p < keys.size(); ++p)
            out.push_back(keys.key(p));
        return out;
    }

    // The ledger with rows numbered in the field 事由, dated so that date order is not table order.
    void manyRows(int count)
    {
        // A recursive CTE numbers rows 1 to count; the day offset i * 7919 % count scatters the
        // dates, and for counts sharing no factor with 7919, such as 700 and 2000, each offset
        // from 0 to count − 1 occurs once. For 700, row r1 falls 219 days after 2010-01-01.
        // QString::arg fills only %1, leaving strftime's %Y, %m and %d in place.
        ASSERT_TRUE(book.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO 收支表 (收支, 日期, 事由, 金额, 月份, 年份) "
            "SELECT '支出', strftime('%Y-%m-%dT00:00:00', '2010-01-01', (i * 7919 % %1) || ' days'), 'r' || i, i, "
            "'1', '2010' FROM n").arg(count)));
    }

    // Root page of a table or index as sqlite_master records it.
    qint64 rootPage(const QString& name)
    {
        return book.value(s("SELECT rootpage FROM sqlite_master WHERE name=?"), {name}).toLongLong();
    }

    // Opened by SetUp and shared by each test; several tests open further OrderedKeys on this same
    // connection.
    Connection connection;
    RecordSet records;
};

TEST_F(OrderedKeysTest, KeysComeInTheOrderOfASortedRecordSet)
{
    const QVariant none;
    const QVariant integer = QVariant::fromValue<qint64>(20100101);
    struct Case {
        const char* name;
        QVariantList dates;
    };
    QVariantList mixed;
    for (int i = 0; i < 60; ++i)
        mixed << (i % 7 == 0 ? none : i % 5 == 0 ? QVariant::fromValue<qint64>(i % 3) : date((i * 7) % 11 + 1));
    // The cases mix what SQLite orders differently: no value first, then integers and reals
    // compared by value, so 3 and 3.0 tie, then texts, among which "3", "1e3" and a marked text
    // belong.
    const Case cases[] = {
        {"dates typed out of order", {date(9), date(2), s("2010-01-05T08:00:00"), s("2010-01-05T07:59:59"), date(1)}},
        {"equal dates keep table order", {date(3), date(1), date(3), date(3), date(1), date(3)}},
        {"no date comes first", {date(2), none, date(1), none, date(2), none}},
        {"texts that are not dates",
         {s(""), s("abc"), s("2010-1-5"), s("2010-01-05 00:00:00"), date(5), s("Z"), s("a"), marked("2010"),
          s("甲"), none, s("")}},
        {"numbers among the texts",
         {integer, 3.5, s("42"), s("1e3"), QVariant::fromValue<qint64>(-7), QVariant::fromValue<qint64>(3), 3.0, none,
          date(1), 3.5, s("3"), 0.1 + 0.2, 0.3, 0.1 + 0.2}},
        {"no row has a date", {none, none, none, none}},
        {"one row", {date(4)}},
        {"ties, numbers and no dates mixed", mixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ledgerWithDates(c.dates);
        // The reference is taken for each case after its rows are written and before any keys are
        // read.
        const std::vector<qint64> expected = sortedByRecordSet();
        ASSERT_EQ(expected.size(), size_t(c.dates.size()));
        // The same order must come out whether slices stop after every key, inside ties, or take
        // the whole table at once.
        for (int slice : {1, 3, 1000}) {
            SCOPED_TRACE(slice);
            OrderedKeys keys;
            ASSERT_EQ(keys.open(connection, kLedger, kDate), 1);
            EXPECT_EQ(readAll(keys, slice, qint64(expected.size())), expected);
        }
    }
}

TEST_F(OrderedKeysTest, EachSliceReadsAtMostItsSizeAndTheLastOneEndsTheKeys)
{
    struct Case {
        const char* name;
        int rows;
        int slice;
        std::vector<int> reads;
    };
    const Case cases[] = {
        {"slices of one", 6, 1, {1, 1, 1, 1, 1, 1}},
        {"slices of three", 6, 3, {3, 3}},
        {"a short last slice", 6, 4, {4, 2}},
        {"a slice larger than the table", 6, 100, {6}},
        {"an empty table", 0, 3, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantList dates;
        for (int i = 0; i < c.rows; ++i)
            dates << date(c.rows - i);
        std::vector<qint64> rowids = ledgerWithDates(dates);
        std::reverse(rowids.begin(), rowids.end());

        OrderedKeys keys;
        ASSERT_EQ(keys.open(connection, kLedger, kDate), 1);
        EXPECT_EQ(keys.size(), 0);
        // A slice of zero reads nothing and does not end the keys, even on an empty table.
        EXPECT_EQ(keys.readSlice(0), 0);
        EXPECT_FALSE(keys.done()) << "nothing is read yet";
        qint64 total = 0;
        for (size_t i = 0; i < c.reads.size(); ++i) {
            EXPECT_EQ(keys.readSlice(c.slice), c.reads[i]);
            total += c.reads[i];
            EXPECT_EQ(keys.size(), total);
            // Done comes with the slice that reads the last key, even one that fills exactly: 6
            // rows in slices of 3 end on the second slice with no empty third read, and an empty
            // table ends on its first slice reading 0.
            EXPECT_EQ(keys.done(), i + 1 == c.reads.size()) << "after slice " << i;
        }
        // Once done, further slices read nothing.
        EXPECT_EQ(keys.readSlice(c.slice), 0);
        EXPECT_TRUE(keys.done());
        EXPECT_FALSE(keys.readFailed());
        std::vector<qint64> read;
        for (qint64 p = 0; p < keys.size(); ++p)
            read.push_back(keys.key(p));
        EXPECT_EQ(read, rowids);
    }
}

// The keys are of one moment, also when the program itself writes while they are read: the write
// first reads the remaining keys and ends the read transaction, so it neither waits on it (which
// could only time out on this thread) nor joins it (it would not be stored until the keys end).
TEST_F(OrderedKeysTest, AWriteOfTheProgramFirstReadsTheRemainingKeys)
{
    enum class Writer { AnotherConnection, TheKeysConnection };
    struct Case {
        const char* name;
        Writer writer;
        std::function<int(RecordSet&, qint64 first)> write;
        qint64 rowsAfter;
        bool redated;
    };
    // redate finds the first row by its rowid in 编号 and moves it to 2030, past every other date;
    // it gives 1 only when find, writeDate and saveRecord all succeed.
    const auto redate = [](RecordSet& r, qint64 first) {
        if (r.find(store::Condition(s("编号"), QString::number(first))) != 1)
            return 0;
        return r.writeDate(kDate, QDateTime(QDate(2030, 1, 1), QTime(0, 0))) == 1 ? r.saveRecord() : 0;
    };
    const auto add = [](RecordSet& r, qint64) {
        return r.addRecord() == 1 && r.writeDate(kDate, QDateTime(QDate(2030, 1, 1), QTime(0, 0))) == 1 ? r.saveRecord()
                                                                                                   : 0;
    };
    const auto remove = [](RecordSet& r, qint64 first) {
        return r.find(store::Condition(s("编号"), QString::number(first))) == 1 ? r.deleteRecord() : 0;
    };
    // rowsAfter is the ledger's count once the write is stored: 6 rows, plus one added or less one
    // deleted.
    const Case cases[] = {
        {"the first entry redated past the last, in another connection", Writer::AnotherConnection, redate, 6, true},
        {"the first entry redated past the last, in the keys' connection", Writer::TheKeysConnection, redate, 6, true},
        {"an entry added", Writer::AnotherConnection, add, 7, false},
        {"an entry added in the keys' connection", Writer::TheKeysConnection, add, 7, false},
        {"the first entry deleted", Writer::AnotherConnection, remove, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<qint64> r = ledgerWithDates({date(1), date(2), date(3), date(4), date(5), date(6)});
        OrderedKeys keys;
        ASSERT_EQ(keys.open(connection, kLedger, kDate), 1);
        // Two of six keys are read, so the keys are in the middle of their read when the write
        // comes.
        ASSERT_EQ(keys.readSlice(2), 2);

        Connection other;
        RecordSet writer;
        if (c.writer == Writer::AnotherConnection) {
            ASSERT_EQ(store::openBook(other, writer), 1);
            // A write that waited on the keys' read would fail after this instead of five seconds.
            sqlite3_busy_timeout(other.state()->db, 50);
        } else {
            // With attach the writer shares the keys' connection, so the write meets the keys'
            // unfinished read there.
            writer.attach(connection);
        }
        ASSERT_EQ(writer.openTable(kLedger), 1);
        EXPECT_EQ(c.write(writer, r[0]), 1);

        // Every key was read before the write, each once, as the ledger stood.
        EXPECT_TRUE(keys.done());
        EXPECT_FALSE(keys.readFailed());
        std::vector<qint64> read;
        for (qint64 p = 0; p < keys.size(); ++p)
            read.push_back(keys.key(p));
        // Keys read before the write keep the old order: the redated row stays at position 0
        // though its date now sorts last.
        EXPECT_EQ(read, r);
        EXPECT_EQ(keys.readSlice(2), 0);
        // The write is stored: no transaction is left open, and the file holds it for anyone.
        EXPECT_TRUE(sqlite3_get_autocommit(connection.state()->db));
        EXPECT_EQ(book.count(kLedger), c.rowsAfter);
        if (c.redated) {
            EXPECT_EQ(book.value(s("SELECT 日期 FROM 收支表 WHERE rowid=?"), {r[0]}).toString(),
                      s("2030-01-01T00:00:00"));
        }
    }
}

// Rows written before the keys are opened are found where they belong; a row deleted after its
// key was read keeps its place without values.
TEST_F(OrderedKeysTest, KeysSeeTheRowsWrittenBeforeAndKeepTheirPlaceAfter)
{
    const std::vector<qint64> r = ledgerWithDates({date(1), date(2), date(3)});
    // tie shares day 2 with r[1] and is inserted later, so it sorts right after r[1]; undated
    // sorts before every date.
    const qint64 tie = book.insert(kLedger, {{kDate, date(2)}});
    const qint64 undated = book.insert(kLedger, {{kDate, QVariant()}});
    ASSERT_GT(tie, 0);
    ASSERT_GT(undated, 0);
    OrderedKeys keys;
    ASSERT_EQ(keys.open(connection, kLedger, kDate), 1);
    EXPECT_EQ(readAll(keys, 2, 5), (std::vector<qint64>{undated, r[0], r[1], tie, r[2]}));
    // Deleted through the fixture after every key was read, so r[1] still holds position 2.
    ASSERT_TRUE(book.exec(s("DELETE FROM 收支表 WHERE rowid=?"), {r[1]}));
    Rows rows;
    ASSERT_TRUE(keys.fetch(1, 3, {kDate}, rows));
    // Positions 1 to 3 are r[0], the deleted r[1] with no value, and tie.
    EXPECT_EQ(shown(rows), shown(Rows{{date(1).toString()}, {std::monostate()}, {date(2).toString()}}));
}

// readEnds gives the whole table's extent and its last rows at once: the count is estimated from
// the keys' range, the rows between are not read (no values) until their keys are, and the last
// key read puts the true count in place of the estimate.
TEST_F(OrderedKeysTest, TheEndsStandForTheWholeTableUntilEveryKeyIsRead)
{
    struct Case {
        const char* name;
        int rows;
        std::vector<int> deleted;  // by table order, counted from 0
        int ends;
        // Expected rowCount after readEnds, matching the span from the smallest to the largest
        // rowid: nine consecutive rowids with the first deleted span 8, while deletions inside
        // leave the span 9.
        qint64 estimate;
    };
    const Case cases[] = {
        {"no row deleted", 9, {}, 3, 9},
        {"rows deleted inside the range", 9, {2, 5}, 3, 9},
        {"the first row deleted", 9, {0}, 3, 8},
        {"more ends than rows", 3, {}, 5, 3},
        {"an empty table", 0, {}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantList dates;
        for (int i = 0; i < c.rows; ++i)
            dates << date((i * 4) % c.rows + 1);  // not in table order
        const std::vector<qint64> rowids = ledgerWithDates(dates);
        for (int d : c.deleted)
            ASSERT_TRUE(book.exec(s("DELETE FROM 收支表 WHERE rowid=?"), {rowids[size_t(d)]}));
        const std::vector<qint64> expected = sortedByRecordSet();

        OrderedKeys keys;
        ASSERT_EQ(keys.open(connection, kLedger, kDate), 1);
        ASSERT_TRUE(keys.readEnds(c.ends));
        // At most one key is read from the start after the ends, so size() may be 0 or 1 below.
        ASSERT_TRUE(keys.readSlice(1) <= 1);
        const qint64 count = qint64(expected.size());
        const qint64 last = std::min<qint64>(c.ends, count);
        if (count > 1) {
            EXPECT_EQ(keys.rowCount(), c.estimate);
            EXPECT_FALSE(keys.done());
        }
        for (qint64 p = 0; p < keys.rowCount(); ++p) {
            SCOPED_TRACE(p);
            // The ends occupy the last positions of the estimated count: with 7 rows left, an
            // estimate of 9 and 3 ends, positions 6 to 8 hold expected[4] to expected[6], as 7 −
            // (9 − 6) gives 4 at p = 6.
            const bool inTail = p >= keys.rowCount() - last;
            EXPECT_EQ(keys.isRead(p), p < keys.size() || inTail);
            if (p < keys.size()) {
                EXPECT_EQ(keys.key(p), expected[size_t(p)]);
            } else if (inTail) {
                EXPECT_EQ(keys.key(p), expected[size_t(count - (keys.rowCount() - p))]);
            }
        }
        Rows rows;
        // Fetching across the whole estimate gives one row per position: the rowid for a position
        // already read and an empty row for one between.
        ASSERT_TRUE(keys.fetch(0, int(keys.rowCount()), {s("编号")}, rows));
        ASSERT_EQ(rows.size(), size_t(keys.rowCount()));
        for (qint64 p = 0; p < keys.rowCount(); ++p)
            EXPECT_EQ(shown(rows[size_t(p)]), keys.isRead(p) ? shown(Row{keys.key(p)}) : shown(Row{})) << p;

        // Reading every key replaces the estimate with the true count, 7 for the case with two
        // deletions.
        EXPECT_EQ(readAll(keys, 2, count), expected);
        EXPECT_EQ(keys.rowCount(), count);
        for (qint64 p = 0; p < count; ++p)
            EXPECT_TRUE(keys.isRead(p));
        // The position at the count, one past the last, is never read.
        EXPECT_FALSE(keys.isRead(count));
    }
}

TEST_F(OrderedKeysTest, FetchGivesTheFieldsAskedForOfThePositionsAskedFor)
{
    // Inserted as 乙, 甲, empty but dated 2, 1, 3, so position order is b, a, c.
    const qint64 a = book.insert(kLedger, {{kDate, date(2)}, {s("事由"), s("乙")}, {s("金额"), 2.5}});
    const qint64 b = book.insert(
        kLedger, {{kDate, date(1)}, {s("事由"), marked("甲")}, {s("金额"), 1.0}, {s("计划"), s("是")}});
    const qint64 c = book.insert(kLedger, {{kDate, date(3)}, {s("事由"), s("")}, {s("金额"), -0.25}});
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    ASSERT_GT(c, 0);
    OrderedKeys keys;
    ASSERT_EQ(keys.open(connection, kLedger, kDate), 1);
    ASSERT_EQ(keys.readSlice(10), 3);

    // In the order asked for, not the table's; a leading byte order mark is kept.
    const QStringList fields{s("事由"), s("金额"), s("编号"), s("计划"), kDate};
    // Only b has 计划; the others show none there.
    const Rows byPosition{
        {marked("甲"), 1.0, b, s("是"), date(1).toString()},
        {s("乙"), 2.5, a, std::monostate(), date(2).toString()},
        {s(""), -0.25, c, std::monostate(), date(3).toString()},
    };
    struct Range {
        const char* name;
        qint64 first;
        int count;
        std::vector<int> positions;
    };
    // Ranges are clipped to 0 and the key count: first −1 with count 2 covers −1 and 0, of which
    // only 0 exists, and first 2 with count 5 keeps only position 2.
    const Range ranges[] = {
        {"all", 0, 3, {0, 1, 2}},
        {"one inside", 1, 1, {1}},
        {"past the end is cut", 2, 5, {2}},
        {"at the end", 3, 2, {}},
        {"beyond the end", 7, 1, {}},
        {"before the start is cut", -1, 2, {0}},
        {"none", 1, 0, {}},
    };
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.name);
        // rows starts with a stray entry, so each fetch must replace what it is given, not append
        // to it.
        Rows rows{{s("left over")}};
        ASSERT_TRUE(keys.fetch(range.first, range.count, fields, rows));
        Rows expected;
        for (int p : range.positions)
            expected.push_back(byPosition[size_t(p)]);
        EXPECT_EQ(shown(rows), shown(expected));
    }
    Rows rows;
    ASSERT_TRUE(keys.fetch(0, 3, {}, rows));
    // Asking for no fields still gives one empty row for each of the three positions.
    EXPECT_EQ(shown(rows), shown(Rows(3)));
    EXPECT_FALSE(keys.readFailed());
}

TEST_F(OrderedKeysTest, AFetchOfHundredsOfRowsGivesEachPositionItsRow)
{
    manyRows(700);
    std::map<qint64, QString> reasons;
    for (const auto& row : book.rows(s("SELECT rowid, 事由 FROM 收支表")))
        reasons[row.at(0).toLongLong()] = row.at(1).toString();
    OrderedKeys keys;
    ASSERT_EQ(keys.open(connection, kLedger, kDate), 1);
    const std::vector<qint64> all = readAll(keys, 1000, 700);
    ASSERT_EQ(all.size(), size_t(700));
    // The ranges cover the whole table, a part inside, and one from 690 that runs past the end and
    // is cut to 10 rows.
    for (const auto& [first, count] : std::vector<std::pair<qint64, int>>{{0, 700}, {250, 300}, {690, 600}}) {
        SCOPED_TRACE(first);
        Rows rows;
        ASSERT_TRUE(keys.fetch(first, count, {s("编号"), s("事由")}, rows));
        ASSERT_EQ(rows.size(), size_t(std::min<qint64>(count, 700 - first)));
        for (size_t i = 0; i < rows.size(); ++i) {
            const qint64 rowid = all[size_t(first) + i];
            // Each fetched row must belong to the rowid at its position: its 编号 and the 事由 read
            // straight from the table.
            ASSERT_EQ(shown(rows[i]), shown(Row{rowid, reasons[rowid]})) << "position " << first + qint64(i);
        }
    }
}

TEST_F(OrderedKeysTest, OpensOnlyTheBooksTablesAndTheirFieldsOnAnOpenConnection)
{
    struct Case {
        const char* name;
        const char* table;
        const char* field;
        int opened;
    };
    Connection closed;
    OrderedKeys none;
    // A connection never opened gives 0 and leaves the keys closed.
    EXPECT_EQ(none.open(closed, kLedger, kDate), 0);
    EXPECT_FALSE(none.isOpen());

    // Only the book's tables and their own fields open: sqlite_master is in the file but not the
    // book's, and 日期 is not a field of 收入表.
    const Case cases[] = {
        {"the ledger by date", "收支表", "日期", 1},
        {"another table", "收入表", "项目", 1},
        {"a table of the file that is not the book's", "sqlite_master", "name", 0},
        {"no such table", "收支", "日期", 0},
        {"a field of another table", "收入表", "日期", 0},
    };
    for (const Case& c : cases) {
#ifndef QT_NO_DEBUG
        // In a debug build an existing table with a field it lacks stops the program, so that case
        // runs only in release.
        if (!store::isTableField(s(c.table), s(c.field)) && store::tableNames().contains(s(c.table)))
            continue;  // a debug build stops at it (MistypedFieldsStopADebugBuild)
#endif
        SCOPED_TRACE(c.name);
        OrderedKeys keys;
        EXPECT_EQ(keys.open(connection, s(c.table), s(c.field)), c.opened);
        EXPECT_EQ(keys.isOpen(), c.opened == 1);
        // Each table opened here is empty, so its first slice reads 0 and ends the keys; keys that
        // failed to open are never done.
        EXPECT_EQ(keys.readSlice(5), 0);
        EXPECT_EQ(keys.done(), c.opened == 1);
    }

    ledgerWithDates({date(1), date(2)});
    OrderedKeys keys;
    ASSERT_EQ(keys.open(connection, kLedger, kDate), 1);
    ASSERT_EQ(keys.readSlice(1), 1);
    // A closed connection closes the keys: nothing is read, and opening the connection again
    // does not bring them back.
    connection.close();
    EXPECT_FALSE(keys.isOpen());
    // Keys read before the close are dropped as well.
    EXPECT_EQ(keys.size(), 0);
    Rows rows;
    EXPECT_FALSE(keys.fetch(0, 1, {kDate}, rows));
    EXPECT_EQ(keys.readSlice(5), 0);
    ASSERT_EQ(store::openBook(connection, records), 1);
    EXPECT_FALSE(keys.isOpen());
    EXPECT_EQ(keys.readSlice(5), 0);
}

TEST_F(OrderedKeysTest, FieldsTheFileLacksAreNeitherOrderedByNorFetched)
{
    ledgerWithDates({date(1), date(2)});
    // 计划 is dropped from the file only; unlike an unknown name, a debug build does not stop at it.
    ASSERT_TRUE(book.dropColumn(kLedger, s("计划")));
    OrderedKeys keys;
    EXPECT_EQ(keys.open(connection, kLedger, s("计划")), 0);
    EXPECT_FALSE(keys.isOpen());
    ASSERT_EQ(keys.open(connection, kLedger, kDate), 1);
    ASSERT_EQ(keys.readSlice(5), 2);
    Rows rows{{s("left over")}};
    // One lacking field fails the whole fetch and empties rows, the stray entry included.
    EXPECT_FALSE(keys.fetch(0, 2, {s("事由"), s("计划")}, rows));
    EXPECT_TRUE(rows.empty());
    // No read ran, so the keys are not marked failed and the next fetch works.
    EXPECT_FALSE(keys.readFailed()) << "no read failed";
    EXPECT_TRUE(keys.fetch(0, 2, {s("事由")}, rows));
    EXPECT_EQ(rows.size(), size_t(2));
}

// A debug build stops at these instead (MistypedFieldsStopADebugBuild).
TEST_F(OrderedKeysTest, UnknownFieldsAreNeitherOrderedByNorFetched)
{
#ifndef QT_NO_DEBUG
    GTEST_SKIP() << "a debug build stops at a field the table does not have";
#endif
    ledgerWithDates({date(1)});
    OrderedKeys keys;
    // Each is refused as a field: an unknown name, an empty one, rowid, the quoted form of a real
    // field, text carrying SQL, and 项目, a field of another table.
    for (const char* field : {"未知", "", "rowid", "\"日期\"", "日期\" FROM 收支表 --", "项目"})
        EXPECT_EQ(keys.open(connection, kLedger, s(field)), 0) << field;
    ASSERT_EQ(keys.open(connection, kLedger, kDate), 1);
    ASSERT_EQ(keys.readSlice(5), 1);
    for (const char* field : {"未知", "", "rowid", "\"日期\"", "日期\" FROM 收支表 --", "项目"}) {
        Rows rows;
        // One bad name fails the fetch even beside a good field, and leaves rows empty.
        EXPECT_FALSE(keys.fetch(0, 1, {kDate, s(field)}, rows)) << field;
        EXPECT_TRUE(rows.empty());
    }
    EXPECT_FALSE(keys.readFailed());
}

TEST_F(OrderedKeysTest, MistypedFieldsStopADebugBuild)
{
#ifdef QT_NO_DEBUG
    GTEST_SKIP() << "a release build gives the failure results (UnknownFieldsAreNeitherOrderedByNorFetched)";
#else
    // The threadsafe style runs the dying statement in a freshly started child process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ledgerWithDates({date(1)});
    OrderedKeys keys;
    // A name close to 日期 but not a field of the ledger must stop the run with a message containing
    // "has no field".
    EXPECT_DEATH(keys.open(connection, kLedger, s("日其")), "has no field");
    ASSERT_EQ(keys.open(connection, kLedger, kDate), 1);
    ASSERT_EQ(keys.readSlice(5), 1);
    Rows rows;
    EXPECT_DEATH(keys.fetch(0, 1, {s("项目")}, rows), "has no field");
#endif
}

TEST_F(OrderedKeysTest, ADamagedPageFailsTheReadThatMeetsIt)
{
    struct Case {
        const char* name;
        const char* page;  // the table or index whose root page is damaged
        bool keysRead;
    };
    const Case cases[] = {
        {"a damaged page of the date index", "收支表_日期", false},
        {"a damaged page of the rows", "收支表", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages a renewed book, not the one the previous case left damaged.
        ASSERT_TRUE(book.renew());
        manyRows(2000);
        const qint64 page = rootPage(s(c.page));
        // Page 1 holds SQLite's schema, so the root must lie past it for only the chosen table or
        // index to be damaged.
        ASSERT_GT(page, 1);
        ASSERT_TRUE(book.damagePage(page));

        // A connection opened after the damage reads the file as it now is.
        Connection fresh;
        ASSERT_EQ(fresh.open(book.path(), store::bookKey()), 1);
        OrderedKeys keys;
        ASSERT_EQ(keys.open(fresh, kLedger, kDate), 1);
        EXPECT_FALSE(keys.readFailed());
        // One slice of 5000 is asked for 2000 keys, so an undamaged walk reads them all at once.
        const int read = keys.readSlice(5000);
        Rows rows;
        if (c.keysRead) {
            // The walk reads the index only; fetching meets the damage.
            EXPECT_EQ(read, 2000);
            EXPECT_TRUE(keys.done());
            EXPECT_FALSE(keys.readFailed());
            EXPECT_FALSE(keys.fetch(0, 10, {s("事由")}, rows));
        } else {
            EXPECT_EQ(read, 0);
            EXPECT_EQ(keys.size(), 0) << "no part of the slice is kept";
            EXPECT_FALSE(keys.done());
        }
        EXPECT_TRUE(keys.readFailed());
        EXPECT_TRUE(rows.empty());
        // Once failed, nothing more is read.
        EXPECT_EQ(keys.readSlice(5000), 0);
        EXPECT_FALSE(keys.fetch(0, 10, {s("事由")}, rows));
        EXPECT_TRUE(keys.readFailed());
    }
}

TEST_F(OrderedKeysTest, ALockHeldPastTheBusyTimeoutFailsTheRead)
{
    ledgerWithDates({date(3), date(1), date(2)});
    // Waiting the program's five seconds would only make the test slow.
    sqlite3_busy_timeout(connection.state()->db, 20);
    for (const char* read : {"the ends", "a slice"}) {
        SCOPED_TRACE(read);
        OrderedKeys keys;
        // Opening reads no key, so it holds no lock yet.
        ASSERT_EQ(keys.open(connection, kLedger, kDate), 1);
        ASSERT_TRUE(book.lock());
        // readEnds fails as a whole and readSlice gives 0; either marks the keys failed with no
        // key kept.
        if (read == std::string("the ends"))
            EXPECT_FALSE(keys.readEnds(5));
        else
            EXPECT_EQ(keys.readSlice(1), 0);
        EXPECT_TRUE(keys.readFailed());
        EXPECT_EQ(keys.size(), 0);
        ASSERT_TRUE(book.unlock());
        EXPECT_EQ(keys.readSlice(1), 0) << "a failed read stays failed until opened again";
        EXPECT_FALSE(keys.readEnds(5));
        EXPECT_TRUE(sqlite3_get_autocommit(connection.state()->db)) << "a failed read ends the transaction";
    }

    OrderedKeys keys;
    ASSERT_EQ(keys.open(connection, kLedger, kDate), 1);
    EXPECT_FALSE(keys.readFailed());
    // All three keys are read in one slice of five, which ends the read.
    EXPECT_EQ(keys.readSlice(5), 3);
    // Once every key is read the transaction has ended: another program can lock the file.
    ASSERT_TRUE(book.lock());
    Rows rows;
    // A fetch needs the file again, so it fails under the lock and marks the keys failed;
    // unlocking does not bring them back.
    EXPECT_FALSE(keys.fetch(0, 3, {kDate}, rows));
    EXPECT_TRUE(keys.readFailed());
    ASSERT_TRUE(book.unlock());
    EXPECT_FALSE(keys.fetch(0, 3, {kDate}, rows));
}

TEST_F(OrderedKeysTest, SlicesWalkTheDateIndexWithoutSorting)
{
    ledgerWithDates({QVariant(), date(2), date(1), QVariant()});
    OrderedKeys keys;
    ASSERT_EQ(keys.open(connection, kLedger, kDate), 1);
    // Slices of one go on from the start, from a key without a date and from one with a date.
    EXPECT_EQ(readAll(keys, 1, 4).size(), size_t(4));
    OrderedKeys ends;
    ASSERT_EQ(ends.open(connection, kLedger, kDate), 1);
    // A second key set reads its ends on the same connection, so the prepared statements walked
    // below cover both slices and ends.
    ASSERT_TRUE(ends.readEnds(2));
    std::vector<QString> plans;
    // sqlite3_next_stmt walks every statement prepared on the connection; only those with ORDER BY
    // are explained, through the fixture's book.
    for (sqlite3_stmt* stmt = sqlite3_next_stmt(connection.state()->db, nullptr); stmt;
         stmt = sqlite3_next_stmt(connection.state()->db, stmt)) {
        const QString sql = QString::fromUtf8(sqlite3_sql(stmt));
        if (!sql.contains(s("ORDER BY")))
            continue;
        QString plan;
        for (const auto& row : book.rows(s("EXPLAIN QUERY PLAN ") + sql))
            plan += row.last().toString() + QLatin1Char('\n');
        plans.push_back(plan);
        // A covering index and no temporary B-tree mean the keys come straight from the date index
        // without a sort.
        EXPECT_TRUE(plan.contains(s("COVERING INDEX 收支表_日期"))) << qPrintable(sql) << '\n' << qPrintable(plan);
        EXPECT_FALSE(plan.contains(s("TEMP B-TREE"))) << qPrintable(sql) << '\n' << qPrintable(plan);
    }
    EXPECT_EQ(plans.size(), size_t(4)) << "one statement for each way of going on and one for the end, each prepared once";
    // Going on from a date starts inside the index instead of walking it from the start.
    EXPECT_TRUE(std::any_of(plans.begin(), plans.end(), [](const QString& p) { return p.startsWith(s("SEARCH")); }));
}

} // namespace
