// The book's failures leave a trace: one warning of the store's category per failed open, key
// check, read or write, naming the file, the table and SQLite's code and message, and never the
// key, a password or a value of a row.
#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

#include "store/Book.h"
#include "store/Connection.h"
#include "store/PasswordHash.h"
#include "store/RecordSet.h"
#include "store/WriteChain.h"
#include "tests/BookFixture.h"

namespace {

// Turns a UTF-8 literal into a QString, so the Chinese table, field and value texts reach the
// store as written.
QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The warnings of the store's category while it lives; other messages pass on as before.
class StoreWarnings {
public:
    // Sets current before installing the handler, so the first message routed to take already
    // finds this collector; only one may live at a time, since a second would replace current.
    StoreWarnings()
    {
        current = this;
        m_previous = qInstallMessageHandler(&StoreWarnings::take);
    }
    ~StoreWarnings()
    {
        // The earlier handler is restored before current is cleared, so take is no longer called
        // once the collector is gone.
        qInstallMessageHandler(m_previous);
        current = nullptr;
    }
    QStringList lines;

private:
    // Runs for every Qt message while installed: a message of the store's category is kept and
    // checked to be a warning, and any other goes on to the handler installed before.
    static void take(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        // QByteArray compares the category text by value, and a null category becomes empty, so it
        // never matches.
        if (current && QByteArray(context.category) == "calvoro.store") {
            // A store message of another type fails the test yet is still kept, so the check for
            // exactly one line also sees it.
            EXPECT_EQ(type, QtWarningMsg);
            current->lines << text;
            return;
        }
        if (current && current->m_previous)
            current->m_previous(type, context, text);
    }
    // Static because a message handler is a plain function with no object; take reaches the
    // collector only through this pointer.
    static inline StoreWarnings* current = nullptr;
    QtMessageHandler m_previous = nullptr;
};

// One way to make the book fail, with what its single warning must say.
struct Failure {
    const char* name;
    // Makes one operation fail; returns what the program passed that must not be logged.
    std::function<QStringList(testbook::TempBook&)> fail;
    const char* what;   // the operation named in the warning
    const char* table;  // the table named, or empty for the book as a whole
    QList<int> codes;   // SQLite's primary result codes it may give
};

// Each case runs against the fixture's book inside the test, and the texts it returns are checked
// to be absent from the warning.
const Failure kFailures[] = {
    {"a key that does not fit", [](testbook::TempBook& book) {
         store::Connection connection;
         // Opening with a key that does not fit gives 0, and the warning must carry SQLite's 26,
         // SQLITE_NOTADB.
         EXPECT_EQ(connection.open(book.path(), s("a-key-that-does-not-fit")), 0);
         return QStringList{s("a-key-that-does-not-fit"), store::bookKey()};
     }, "key check", "", {26}},
    {"a missing file", [](testbook::TempBook& book) {
         book.closeRaw();
         EXPECT_TRUE(QFile::remove(book.path()));
         store::Connection connection;
         EXPECT_EQ(connection.open(book.path(), store::bookKey()), 0);
         return QStringList{store::bookKey()};
     }, "open", "", {14}},
    {"a lock held past the busy timeout", [](testbook::TempBook& book) {
         store::Connection connection;
         store::RecordSet records;
         // The table is opened before the lock is taken, so only the read counted below meets the
         // lock and it alone warns.
         EXPECT_EQ(store::openBookTable(connection, records, s("用户")), 1);
         const testbook::ShortBusyTimeout shortWaits;
         EXPECT_TRUE(book.lock());
         EXPECT_EQ(records.recordCount(), 0);
         EXPECT_TRUE(book.unlock());
         return QStringList{store::bookKey(), s("退出记录")};
     }, "read", "用户", {5}},
    {"a damaged page", [](testbook::TempBook& book) {
         EXPECT_EQ(book.add(s("收支表"), {{s("事由"), s("私房钱的去处")}, {s("金额"), 8888.5}}), 1);
         // The root page comes from sqlite_master so the damage lands on the table's own first
         // page; reading it may give 11 or 26.
         const qint64 root = book.value(s("SELECT rootpage FROM sqlite_master WHERE name = '收支表'")).toLongLong();
         EXPECT_TRUE(book.damagePage(root));
         store::Connection connection;
         store::RecordSet records;
         EXPECT_EQ(store::openBookTable(connection, records, s("收支表")), 1);
         EXPECT_EQ(records.recordCount(), 0);
         return QStringList{store::bookKey(), s("私房钱的去处"), s("8888.5")};
     }, "read", "收支表", {11, 26}},
    {"a refused write of a password", [](testbook::TempBook& book) {
         EXPECT_TRUE(book.refuseWrites(s("用户"), s("INSERT")));
         const QString hash = store::hashPassword(s("hunter2-secret")).value();
         store::Connection connection;
         store::RecordSet records;
         EXPECT_EQ(store::openBookTable(connection, records, s("用户")), 1);
         EXPECT_EQ(records.addRecord(), 1);
         // save gives other than 1 once the refused INSERT fails; the hash, the name and the level
         // are all values of the row and must not be logged.
         EXPECT_NE(store::WriteChain(records)
                       .text(s("密码"), hash)
                       .text(s("用户"), s("王小明"))
                       .text(s("级别"), s("管理员"))
                       .save(),
                   1);
         return QStringList{store::bookKey(), s("hunter2-secret"), hash, s("王小明"), s("管理员")};
     }, "write", "用户", {19}},
};

class StoreLogTest : public BookFixture, public ::testing::WithParamInterface<Failure> {};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const Failure& f, std::ostream* out)
{
    *out << f.name;
}

TEST_P(StoreLogTest, AFailureLogsOneWarningThatSaysWhyAndNothingSecret)
{
    const Failure& failure = GetParam();
    StoreWarnings warnings;
    const QStringList secrets = failure.fail(book);
    ASSERT_EQ(warnings.lines.size(), 1) << warnings.lines.join('\n').toStdString();
    const QString line = warnings.lines.first();
    const QString table = s(failure.table);
    EXPECT_TRUE(line.startsWith(s(failure.what) + s(" failed on ") + (table.isEmpty() ? s("the book") : table)))
        << line.toStdString();
    EXPECT_TRUE(line.contains(QDir::toNativeSeparators(book.path()))) << line.toStdString();
    // The primary code, or an extended one built on it.
    bool codeFound = false;
    // Every word after the first "SQLite " that parses as a number is a candidate; masking with
    // 0xff reduces an extended code to its primary, so 2067 & 0xff gives 19.
    for (const QString& word : line.section(s("SQLite "), 1).split(' ')) {
        bool number = false;
        const int code = word.toInt(&number);
        codeFound = codeFound || (number && failure.codes.contains(code & 0xff));
    }
    EXPECT_TRUE(codeFound) << line.toStdString();
    // SQLite's own message is expected in parentheses closing the line.
    EXPECT_TRUE(line.endsWith(')') && line.contains(" (")) << "SQLite's message: " << line.toStdString();
    for (const QString& secret : secrets)
        EXPECT_FALSE(line.contains(secret)) << secret.toStdString() << " in " << line.toStdString();
}

// Cases are named by index, since gtest allows only letters, digits and underscores in names and
// the case names hold spaces.
INSTANTIATE_TEST_SUITE_P(Store, StoreLogTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(StoreLog, ReadsAndWritesThatWorkLogNothing)
{
    testbook::TempBook book;
    ASSERT_TRUE(book.isValid());
    StoreWarnings warnings;
    ASSERT_EQ(book.add(s("银行"), {{s("银行"), s("工商银行")}}), 1);
    store::Connection connection;
    store::RecordSet records;
    ASSERT_EQ(store::openBookTable(connection, records, s("银行")), 1);
    EXPECT_EQ(records.recordCount(), 1);
    // find gives other than 1 for a bank that is not there, and such a miss must not warn.
    EXPECT_NE(records.find(store::Condition(s("银行"), s("无此银行"))), 1);
    EXPECT_TRUE(warnings.lines.isEmpty()) << warnings.lines.join('\n').toStdString();
}

} // namespace
