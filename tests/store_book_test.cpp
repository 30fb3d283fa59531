// The delivered book file and where the program looks for it.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "store/Book.h"
#include "store/Connection.h"
#include "store/RecordSet.h"
#include "tests/BookFixture.h"
#include "tests/ScopedEnvironmentVariable.h"
#include "toolkit/values/Values.h"

namespace {

// Pairs a table name with its column names in the order store::tableFields must return them; the
// file check sorts both sides, but the tableFields check compares this order as it stands.
struct TableColumns {
    const char* table;
    QStringList columns;
};

// Returns the one static list of the eight tables the delivered book holds; the tests below walk
// it to check table names, each table's columns and which tables must be empty.
const std::vector<TableColumns>& expectedTables()
{
    static const std::vector<TableColumns> tables{
        {"用户", {"用户", "密码", "级别", "密码记忆"}},
        {"收支表", {"编号", "收支", "日期", "事由", "支配人员", "受益范围", "金额", "计划", "补充说明", "月份", "年份"}},
        {"收入表", {"项目"}},
        {"支出表", {"项目"}},
        {"银行", {"银行"}},
        {"存贷", {"银行", "日期", "备注", "金额", "存贷"}},
        {"借款", {"编号", "姓名", "日期", "备注", "金额", "进出"}},
        {"交易", {"项目", "日期", "备注", "金额"}},
    };
    return tables;
}

using DeliveredBook = BookFixture;

TEST_F(DeliveredBook, HoldsTheEightTablesWithTheirFields)
{
    // Takes table names from sqlite_master and leaves out SQLite's internal sqlite_ tables, so
    // only the book's own tables are compared.
    QStringList names;
    for (const auto& r : book.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'")))
        names << r.first().toString();
    // Both lists are sorted, so the order in which SQLite lists its tables does not matter.
    names.sort();
    QStringList expected;
    for (const auto& t : expectedTables())
        expected << QString::fromUtf8(t.table);
    expected.sort();
    EXPECT_EQ(names, expected);
    // store::tableNames must agree with the file: exactly eight names, and each expected table
    // among them.
    EXPECT_EQ(store::tableNames().size(), 8);
    for (const auto& t : expectedTables()) {
        SCOPED_TRACE(t.table);
        EXPECT_TRUE(store::tableNames().contains(QString::fromUtf8(t.table)));
        QStringList columns;
        for (const auto& r : book.rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString::fromUtf8(t.table))))
            columns << r.at(1).toString();
        columns.sort();
        QStringList want = t.columns;
        want.sort();
        EXPECT_EQ(columns, want);
        // The names the windows use are the file's own.
        EXPECT_EQ(store::tableFields(QString::fromUtf8(t.table)), t.columns);
    }
    // An unknown table yields an empty field list rather than an error.
    EXPECT_TRUE(store::tableFields(QStringLiteral("未知表")).isEmpty());
}

// What a debug build takes for a mistyped field name: one the table does not have.
TEST(TableFields, AFieldOfAnotherTableOrMistypedIsNoFieldOfTheTable)
{
    // Each case pairs a table and a field with whether isTableField must accept it; a field of
    // another table, a trailing space, an empty name and an unknown table must all be rejected.
    const struct {
        const char* table;
        const char16_t* field;
        bool known;
    } cases[] = {
        {"用户", u"密码记忆", true}, {"收支表", u"补充说明", true}, {"存贷", u"存贷", true},
        {"用户", u"金额", false},    {"收支表", u"备注", false},    {"收入表", u"项目 ", false},
        {"银行", u"", false},        {"未知表", u"项目", false},
    };
    // The table name is converted from UTF-8 and the field from UTF-16 to fit the QStringView
    // parameter; a failure prints both.
    for (const auto& c : cases)
        EXPECT_EQ(store::isTableField(QString::fromUtf8(c.table), QStringView(c.field)), c.known)
            << c.table << " / " << QString::fromUtf16(c.field).toStdString();
}

TEST_F(DeliveredBook, HoldsOnlyTheExitRecordRow)
{
    // Only the name and level columns are read: the file must hold exactly one user, the 退出记录 row,
    // and its level must be empty.
    const auto users = book.rows(QStringLiteral("SELECT \"用户\", \"级别\" FROM \"用户\""));
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users.first().at(0).toString(), QStringLiteral("退出记录"));
    EXPECT_TRUE(users.first().at(1).toString().isEmpty());
    // Every one of the eight tables except the user table must hold no rows.
    for (const auto& t : expectedTables())
        if (QString::fromUtf8(t.table) != QStringLiteral("用户")) {
            EXPECT_EQ(book.count(QString::fromUtf8(t.table)), 0) << t.table;
        }
}

TEST_F(DeliveredBook, MonthFiltersAreAnsweredFromAnIndex)
{
    // The statistics views filter the ledger by month twelve times per press.
    const auto plan = book.rows(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM \"收支表\" WHERE \"月份\"=? AND \"年份\"=?"),
                                {QStringLiteral("6"), QStringLiteral("2010")});
    // The last column of each EXPLAIN QUERY PLAN row is its detail text; joining every row lets
    // one substring check cover all plan steps.
    QString detail;
    for (const auto& r : plan)
        detail += r.last().toString() + QLatin1Char('\n');
    // Without INDEX in the plan, the month and year filter would scan the whole ledger.
    EXPECT_TRUE(detail.contains(QStringLiteral("INDEX"))) << qPrintable(detail);
    // The same check with an equality on 支配人员 ahead of month and year; this filter must also be
    // served by an index.
    const auto memberPlan = book.rows(
        QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM \"收支表\" WHERE \"支配人员\"=? AND \"月份\"=? AND \"年份\"=?"),
        {QStringLiteral("甲"), QStringLiteral("6"), QStringLiteral("2010")});
    detail.clear();
    for (const auto& r : memberPlan)
        detail += r.last().toString() + QLatin1Char('\n');
    EXPECT_TRUE(detail.contains(QStringLiteral("INDEX"))) << qPrintable(detail);
}

TEST(DeliveredBookFile, OpensInTheSqlcipherShellWithTheKey)
{
    // The test is skipped rather than failed when no sqlcipher executable is on the search path.
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    if (shell.isEmpty())
        GTEST_SKIP() << "the sqlcipher shell is not installed";
    QProcess process;
    process.start(shell, {testbook::deliveredBook()});
    ASSERT_TRUE(process.waitForStarted());
    process.write(QStringLiteral("PRAGMA key='%1';\nSELECT count(*) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%';\n"
                                 "SELECT \"用户\" FROM \"用户\";\n")
                      .arg(store::bookKey())
                      .toUtf8());
    // Closing the write channel ends the shell's input, so it exits after the script; the test
    // waits up to 30 seconds.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_EQ(process.exitCode(), 0) << qPrintable(QString::fromUtf8(process.readAllStandardError()));
    EXPECT_TRUE(out.contains(QStringLiteral("8\n"))) << qPrintable(out);
    EXPECT_TRUE(out.contains(QStringLiteral("退出记录"))) << qPrintable(out);
}

TEST(DeliveredBookFile, IsUnreadableWithoutTheKey)
{
    QFile file(testbook::deliveredBook());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An unencrypted SQLite file begins with this 16-byte header string; an encrypted file must
    // not.
    const QByteArray head = file.read(16);
    EXPECT_NE(head, QByteArray("SQLite format 3\0", 16));
    // The known user name must not appear anywhere in the raw bytes.
    EXPECT_FALSE(file.readAll().contains(QStringLiteral("退出记录").toUtf8()));
}

TEST(DeliveredBookFile, HasTheDefaultKeyWhateverKeyTheBuildEnvironmentSets)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("库.mdb"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A different key is placed in the tool's environment; the book it writes must still open only
    // with the default key, so this setting does not change what the tool writes.
    environment.insert(QStringLiteral("CALVORO_DB_KEY"), QStringLiteral("构建者的key"));
    QProcess mkbook;
    mkbook.setProcessEnvironment(environment);
    // Runs the executable whose path the CALVORO_MKBOOK macro gives, with the target file as its
    // only argument.
    mkbook.start(QStringLiteral(CALVORO_MKBOOK), {path});
    ASSERT_TRUE(mkbook.waitForFinished(30000));
    ASSERT_EQ(mkbook.exitCode(), 0) << qPrintable(QString::fromUtf8(mkbook.readAllStandardError()));

    store::Connection connection;
    // open returns 1 on success; any other value means failure.
    EXPECT_EQ(connection.open(path, QStringLiteral("kwb452693")), 1);
    EXPECT_NE(connection.open(path, QStringLiteral("构建者的key")), 1);
}

TEST(CreateBook, WritesAFreshBookAndNeverOverwrites)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("库.mdb"));
    // createBook on a new path writes a book that opens with the same key and holds only the 退出记录
    // user.
    ASSERT_EQ(store::createBook(path, store::bookKey()), 1);
    {
        store::Connection connection;
        store::RecordSet users;
        ASSERT_EQ(connection.open(path, store::bookKey()), 1);
        users.attach(connection);
        ASSERT_EQ(users.openTable(QStringLiteral("用户")), 1);
        ASSERT_EQ(users.recordCount(), 1);
        QString name;
        EXPECT_TRUE(users.readText(u"用户", name));
        EXPECT_EQ(name, QStringLiteral("退出记录"));
        // A second user is added, so an overwrite would show up as the count falling back to 1.
        ASSERT_EQ(users.addRecord(), 1);
        ASSERT_EQ(users.writeText(u"用户", QStringLiteral("甲")), 1);
        ASSERT_EQ(users.saveRecord(), 1);
    }
    // createBook on an existing path must fail and leave its rows in place.
    EXPECT_NE(store::createBook(path, store::bookKey()), 1);
    store::Connection connection;
    store::RecordSet users;
    ASSERT_EQ(connection.open(path, store::bookKey()), 1);
    users.attach(connection);
    ASSERT_EQ(users.openTable(QStringLiteral("用户")), 1);
    EXPECT_EQ(users.recordCount(), 2) << "an existing book was written over";
}

TEST(BookLocation, IsTheRunDirectoryUnlessTestsMoveIt)
{
    // An empty directory restores the default location, the run directory.
    store::setBookDirectory(QString());
    // runDirectory has no trailing slash, so bookPath appends "/库.mdb" directly.
    EXPECT_FALSE(values::runDirectory().endsWith(QLatin1Char('/')));
    EXPECT_EQ(values::runDirectory(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(store::bookPath(), values::runDirectory() + QStringLiteral("/库.mdb"));
    // setBookDirectory moves the book elsewhere; the final call resets it so later tests see the
    // default again.
    store::setBookDirectory(QStringLiteral("/tmp/elsewhere"));
    EXPECT_EQ(store::bookPath(), QStringLiteral("/tmp/elsewhere/库.mdb"));
    store::setBookDirectory(QString());
}

TEST(BookKey, ComesFromTheSettingWithTheFormerValueAsDefault)
{
    // With the variable unset, bookKey falls back to the built-in default; when it is set, its
    // value is used as is, spaces and non-ASCII text included.
    const ScopedEnvironmentVariable unset("CALVORO_DB_KEY", nullptr);
    EXPECT_EQ(store::bookKey(), QStringLiteral("kwb452693"));
    const ScopedEnvironmentVariable key("CALVORO_DB_KEY", "另一个key 1");
    EXPECT_EQ(store::bookKey(), QStringLiteral("另一个key 1"));
}

} // namespace
