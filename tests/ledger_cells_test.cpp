// The ledger list's cells made from fetched values against the entry as the edit window reads it
// through a record set: what the list shows a row at a time is what a full fill showed.
#include <QDateTime>
#include <gtest/gtest.h>

#include "ledger/LedgerCells.h"
#include "ledger/StoredEntry.h"
#include "store/Book.h"
#include "store/OrderedKeys.h"
#include "store/RecordSet.h"
#include "store/Rows.h"
#include "store/StoredDate.h"
#include "store/Tables.h"
#include "tests/BookFixture.h"
#include "toolkit/values/Values.h"

namespace {

class LedgerCellsTest : public BookFixture {};

// The cells as the ledger was filled before it read rows as they are shown.
std::vector<QString> filledCells(qint64 position, const StoredEntry& entry)
{
    // Builds the ten cells in column order: the entry number, a 1-based running position (position
    // 0 gives "1"), the kind, the date without its time of day, then the texts and the amount as
    // the entry gives them.
    return {values::toText(entry.number), values::toText(position + 1), entry.kind,
            values::toText(entry.date.date()), entry.reason, entry.member, entry.beneficiary,
            entry.amountText(), entry.plan, entry.remark};
}

TEST_F(LedgerCellsTest, EveryCellIsWhatTheRecordSetReadGives)
{
    // A row's varied fields; each is a QVariant so a case can store a null, a wrongly typed value
    // or an impossible date.
    struct Case {
        const char* what;
        QVariant date;
        QVariant amount;
        QVariant kind;
    };
    // Covers dates with and without a time, missing or invalid dates, amounts that are missing,
    // zero, text, negative or too large for a float, and an integer in the text column 收支.
    const QList<Case> cases{
        {"midnight", QStringLiteral("2010-06-01T00:00:00"), 12.5, QStringLiteral("支出")},
        {"a time of day", QStringLiteral("2010-06-01T23:59:59"), 0.1f, QStringLiteral("收入")},
        {"the date alone", QStringLiteral("2010-06-02"), 3, QStringLiteral("收入")},
        {"no date", QVariant(), 1, QStringLiteral("支出")},
        {"a date that is no date", QStringLiteral("2010-13-40T00:00:00"), 1, QStringLiteral("支出")},
        {"a time that is no time", QStringLiteral("2010-06-01T25:00:00"), 1, QStringLiteral("支出")},
        {"no amount", QStringLiteral("2010-06-03T00:00:00"), QVariant(), QVariant()},
        {"an amount of 0", QStringLiteral("2010-06-03T00:00:00"), 0, QStringLiteral("支出")},
        {"an amount stored as text", QStringLiteral("2010-06-03T00:00:00"), QStringLiteral("abc"),
         QStringLiteral("支出")},
        {"an amount beyond a float", QStringLiteral("2010-06-03T00:00:00"), 1e300, QStringLiteral("支出")},
        {"a negative amount", QStringLiteral("2010-06-03T00:00:00"), -7.25, QStringLiteral("支出")},
        {"a number where a text belongs", QStringLiteral("2010-06-04T00:00:00"), 2, 42},
    };
    // Each case's description is stored as 事由, which is cell 4, so SCOPED_TRACE below names the
    // case whose cells differ.
    for (const Case& c : cases)
        ASSERT_GE(book.insert(store::table::收支表, {{QStringLiteral("收支"), c.kind},
                                                     {QStringLiteral("日期"), c.date},
                                                     {QStringLiteral("事由"), QString::fromUtf8(c.what)},
                                                     {QStringLiteral("支配人员"), QStringLiteral("张三")},
                                                     {QStringLiteral("金额"), c.amount},
                                                     {QStringLiteral("补充说明"), QVariant()}}),
                  0);

    store::Connection connection;
    store::RecordSet records;
    ASSERT_EQ(store::openBookTable(connection, records, store::table::收支表, store::field::日期), 1);
    std::vector<std::vector<QString>> filled;
    // readRows calls the lambda once per row; filled.size() before the push is that row's 0-based
    // position.
    ASSERT_TRUE(store::readRows(records, [&] {
        filled.push_back(filledCells(qint64(filled.size()), StoredEntry::read(records)));
    }));

    store::OrderedKeys keys;
    ASSERT_EQ(keys.open(connection, store::table::收支表, store::field::日期), 1);
    // Keys are read five at a time until done, and each slice must report more than zero, so the
    // loop cannot spin without progress.
    while (!keys.done())
        ASSERT_GT(keys.readSlice(5), 0);
    std::vector<std::vector<store::FieldValue>> values;
    // Both reads order by 日期, so row i of values and row i of filled describe the same entry and
    // can be compared cell for cell.
    ASSERT_TRUE(keys.fetch(0, int(keys.size()), ledgerFields(), values));
    ASSERT_EQ(values.size(), filled.size());
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(filled[i][4].toStdString());
        EXPECT_EQ(ledgerCells(qint64(i), values[i]), filled[i]);
    }
}

TEST(LedgerCells, ARowGoneSinceItsKeyWasReadShowsOnlyItsNumber)
{
    // Default FieldValues, one per ledger field, are a row whose values were never fetched; only
    // the running number is derived, so position 7 shows "8" and the other nine cells stay empty.
    const std::vector<store::FieldValue> gone(size_t(ledgerFields().size()));
    std::vector<QString> expected(10);
    expected[1] = QStringLiteral("8");
    EXPECT_EQ(ledgerCells(7, gone), expected);
}

TEST(StoredDay, IsTheDatePartOfTheStoredDateTime)
{
    // Includes impossible days and hours, an unpadded date, an empty text and garbage, so both
    // parsers must agree on failures as well as on valid dates.
    for (const char* text : {"2010-06-01T00:00:00", "2010-06-01T23:59:59", "2010-06-01", "1999-12-31T12:00:00",
                             "2010-02-30T00:00:00", "2010-06-01T24:00:00", "2010-6-1", "", "abc"}) {
        SCOPED_TRACE(text);
        const QString stored = QString::fromUtf8(text);
        EXPECT_EQ(store::parseStoredDay(stored), store::parseStoredDate(stored).date());
    }
}

} // namespace
