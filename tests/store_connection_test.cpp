// Connections: opening, failed opens, several connections to the one file, durable saves.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "store/Book.h"
#include "store/Connection.h"
#include "store/RecordSet.h"
#include "tests/BookFixture.h"
#include "tests/ScopedEnvironmentVariable.h"

using store::Condition;
using store::Connection;
using store::RecordSet;

namespace {

// Reads a whole file, or returns an empty array when the path cannot be opened, for example when
// it is missing or a directory.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every operation the windows make after an open: none may succeed, none may crash, and reads
// leave the caller's values as they were.
void expectEveryOperationFails(RecordSet& records)
{
    // The checks run over the four-column user table and the eleven-column ledger.
    for (const QString& table : {QStringLiteral("用户"), QStringLiteral("收支表")}) {
        SCOPED_TRACE(qPrintable(table));
        EXPECT_NE(records.openTable(table), 1);
        // recordCount stays 0 after a failed openTable.
        EXPECT_EQ(records.recordCount(), 0);
        // setFilter and the moves return nothing; they are called only to show they do not crash
        // on a record set with nothing open.
        records.setFilter(Condition(QStringLiteral("用户"), QStringLiteral("退出记录")));
        records.moveFirst();
        records.skip(1);
        records.moveNext();
        EXPECT_NE(records.find(Condition(QStringLiteral("用户"), QStringLiteral("退出记录"))), 1);
        EXPECT_EQ(records.recordCount(), 0);

        // Each read target starts with a known value; every read must return false and leave that
        // value untouched.
        QString text = QStringLiteral("调用者");
        float amount = 1.5f;
        qint64 number = 7;
        bool flag = true;
        const QDateTime when(QDate(2010, 6, 1), QTime(8, 0));
        QDateTime date = when;
        EXPECT_FALSE(records.readText(u"用户", text));
        EXPECT_FALSE(records.readFloat(u"金额", amount));
        EXPECT_FALSE(records.readInteger(u"编号", number));
        EXPECT_FALSE(records.readLogical(u"密码记忆", flag));
        EXPECT_FALSE(records.readDate(u"日期", date));
        EXPECT_EQ(text, QStringLiteral("调用者"));
        EXPECT_EQ(amount, 1.5f);
        EXPECT_EQ(number, 7);
        EXPECT_TRUE(flag);
        EXPECT_EQ(date, when);

        // Each add, write, save and delete must report something other than 1.
        EXPECT_NE(records.addRecord(), 1);
        EXPECT_NE(records.writeText(u"用户", QStringLiteral("甲")), 1);
        EXPECT_NE(records.writeFloat(u"金额", 2.0f), 1);
        EXPECT_NE(records.writeLogical(u"密码记忆", true), 1);
        EXPECT_NE(records.writeDate(u"日期", when), 1);
        EXPECT_NE(records.saveRecord(), 1);
        EXPECT_NE(records.deleteRecord(), 1);
        // An empty Condition clears the filter before the sorted open is tried.
        records.setFilter(Condition());
        EXPECT_NE(records.openTableSorted(table, QStringLiteral("日期 ASC")), 1);
        EXPECT_EQ(records.recordCount(), 0);
        records.close();
    }
}

// Holds one failure scenario: a name for the test instance and a setup that builds it inside the
// temporary book's directory.
struct FailedOpen {
    const char* name;
    // Prepares the directory and returns the path and key to open with.
    std::function<std::pair<QString, QString>(testbook::TempBook&)> setUp;
};

// Holds the static list of the six ways an open must fail; its size sets the parameter range, and
// its names become the instance names.
const std::vector<FailedOpen>& failedOpens()
{
    static const std::vector<FailedOpen> cases{
        {"missing file",
         [](testbook::TempBook& book) {
             // A file path inside a directory that does not exist.
             return std::pair{book.directory() + QStringLiteral("/无此文件/库.mdb"), store::bookKey()};
         }},
        {"missing file in an existing directory",
         [](testbook::TempBook& book) {
             // The helper's raw access is closed before the file is removed, so the path is
             // missing while its directory remains.
             book.closeRaw();
             QFile::remove(book.path());
             return std::pair{book.path(), store::bookKey()};
         }},
        {"wrong key", [](testbook::TempBook& book) { return std::pair{book.path(), QStringLiteral("kwb452694")}; }},
        {"empty key", [](testbook::TempBook& book) { return std::pair{book.path(), QString()}; }},
        {"not a database",
         [](testbook::TempBook& book) {
             // A file of 4096 'x' bytes, which is no database under any key.
             const QString path = book.directory() + QStringLiteral("/garbage.mdb");
             QFile f(path);
             if (f.open(QIODevice::WriteOnly))
                 f.write(QByteArray(4096, 'x'));
             return std::pair{path, store::bookKey()};
         }},
        {"a directory",
         [](testbook::TempBook& book) {
             // A directory whose name looks like a book file; mkpath creates it.
             const QString path = book.directory() + QStringLiteral("/目录.mdb");
             QDir().mkpath(path);
             return std::pair{path, store::bookKey()};
         }},
    };
    return cases;
}

// Parameterised by an index into failedOpens; each instance gets its own TempBook.
class FailedOpenTest : public ::testing::TestWithParam<size_t> {
protected:
    testbook::TempBook book;
};

TEST_P(FailedOpenTest, NeverCreatesOrChangesAFileAndEveryLaterOperationFails)
{
    ASSERT_TRUE(book.isValid());
    // setUp may create or remove files, so existence and contents are captured only after it has
    // run.
    const auto [path, key] = failedOpens()[GetParam()].setUp(book);
    const bool existed = QFileInfo::exists(path);
    // Bytes are kept only for a regular file; for a directory or a missing path, before stays
    // empty.
    const QByteArray before = QFileInfo(path).isFile() ? fileBytes(path) : QByteArray();

    Connection connection;
    EXPECT_NE(connection.open(path, key), 1);
    EXPECT_FALSE(connection.isOpen());
    // A failed open on a missing path must not leave a new file behind.
    EXPECT_EQ(QFileInfo::exists(path), existed) << "open created the file";

    // The idiom attaches only after a successful open; some handlers open the table anyway.
    RecordSet unattached;
    expectEveryOperationFails(unattached);
    RecordSet attached;
    attached.attach(connection);
    expectEveryOperationFails(attached);
    // A command on the failed connection must not crash.
    connection.command(4);
    // A second try fails the same way.
    EXPECT_NE(connection.open(path, key), 1);
    expectEveryOperationFails(attached);
    connection.close();

    // After close, the path exists exactly as it did before, and a regular file keeps its bytes.
    EXPECT_EQ(QFileInfo::exists(path), existed);
    if (QFileInfo(path).isFile()) {
        EXPECT_EQ(fileBytes(path), before) << "a failed open changed the file";
    }
}

// Instances cover indexes 0 to size-1; the name generator turns every non-alphanumeric byte into
// '_', because gtest names allow only letters, digits and underscores, so "wrong key" becomes
// "wrong_key".
INSTANTIATE_TEST_SUITE_P(Store, FailedOpenTest, ::testing::Range<size_t>(0, failedOpens().size()),
                         [](const auto& info) {
                             std::string name = failedOpens()[info.param].name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

using ConnectionTest = BookFixture;

TEST_F(ConnectionTest, OpenBookFailsThroughTheIdiomWhenTheKeyIsWrong)
{
    Connection connection;
    RecordSet records;
    {
        // With a wrong key in the environment, openBook fails and leaves the record set unusable;
        // once the scope ends, the same connection and record set open normally.
        const ScopedEnvironmentVariable key("CALVORO_DB_KEY", "nicht-der-schluessel");
        EXPECT_NE(store::openBook(connection, records), 1);
        expectEveryOperationFails(records);
    }
    EXPECT_EQ(store::openBook(connection, records), 1);
    EXPECT_EQ(records.openTable(QStringLiteral("用户")), 1);
    EXPECT_EQ(records.recordCount(), 1);
}

TEST_F(ConnectionTest, ReopeningAnOpenConnectionOpensAgain)
{
    Connection connection;
    RecordSet records;
    ASSERT_EQ(store::openBook(connection, records), 1);
    ASSERT_EQ(records.openTable(QStringLiteral("用户")), 1);
    // openBook on an already open connection must succeed each time and leave the record set able
    // to open tables.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store::openBook(connection, records), 1);
        EXPECT_TRUE(connection.isOpen());
        ASSERT_EQ(records.openTable(QStringLiteral("用户")), 1);
        EXPECT_EQ(records.recordCount(), 1);
    }
    // After close, the attached record set cannot open a table until openBook opens the connection
    // again.
    connection.close();
    EXPECT_FALSE(connection.isOpen());
    EXPECT_NE(records.openTable(QStringLiteral("用户")), 1);
    EXPECT_EQ(store::openBook(connection, records), 1);
    EXPECT_EQ(records.openTable(QStringLiteral("用户")), 1);
    EXPECT_EQ(records.recordCount(), 1);
}

TEST_F(ConnectionTest, ReopeningOnAnotherFileReadsThatFile)
{
    testbook::TempBook other;  // points the book directory at itself
    ASSERT_TRUE(other.isValid());
    // Only the other book gets a bank row, so the count tells the two files apart.
    ASSERT_EQ(other.add(QStringLiteral("银行"), {{QStringLiteral("银行"), QStringLiteral("工商银行")}}), 1);

    Connection connection;
    RecordSet banks;
    ASSERT_EQ(connection.open(book.path(), store::bookKey()), 1);
    banks.attach(connection);
    ASSERT_EQ(banks.openTable(QStringLiteral("银行")), 1);
    EXPECT_EQ(banks.recordCount(), 0);
    // Reopening the same Connection on another path moves the attached record set to that file:
    // the count goes from 0 to 1.
    ASSERT_EQ(connection.open(other.path(), store::bookKey()), 1);
    ASSERT_EQ(banks.openTable(QStringLiteral("银行")), 1);
    EXPECT_EQ(banks.recordCount(), 1);
}

TEST_F(ConnectionTest, ReopeningFailsOnceTheFileIsGoneAndLeavesNothingUsable)
{
    Connection connection;
    RecordSet users;
    ASSERT_EQ(store::openBook(connection, users), 1);
    ASSERT_EQ(users.openTable(QStringLiteral("用户")), 1);
    ASSERT_EQ(users.recordCount(), 1);
    // The raw handle is closed and the file renamed away, so the reopen finds nothing at the path;
    // the failed reopen must not recreate it.
    book.closeRaw();
    ASSERT_TRUE(QFile::rename(book.path(), book.path() + QStringLiteral(".away")));
    EXPECT_NE(store::openBook(connection, users), 1);
    EXPECT_FALSE(QFileInfo::exists(book.path()));
    expectEveryOperationFails(users);
}

// A row saved through one connection is seen by every table opened afterwards through any
// connection, also one that was open before the save.
TEST_F(ConnectionTest, ASavedRowIsSeenThroughEveryOtherConnection)
{
    // The second connection is already open before the save and is reopened through openBook after
    // it; the third opens only after the save.
    Connection first, second, third;
    RecordSet writer, early, late;
    ASSERT_EQ(store::openBook(first, writer), 1);
    ASSERT_EQ(store::openBook(second, early), 1);
    ASSERT_EQ(writer.openTable(QStringLiteral("收入表")), 1);
    ASSERT_EQ(writer.addRecord(), 1);
    ASSERT_EQ(writer.writeText(u"项目", QStringLiteral("工资")), 1);
    ASSERT_EQ(writer.saveRecord(), 1);

    ASSERT_EQ(store::openBook(second, early), 1);
    ASSERT_EQ(early.openTable(QStringLiteral("收入表")), 1);
    EXPECT_EQ(early.recordCount(), 1);
    ASSERT_EQ(store::openBook(third, late), 1);
    ASSERT_EQ(late.openTable(QStringLiteral("收入表")), 1);
    EXPECT_EQ(late.find(Condition(QStringLiteral("项目"), QStringLiteral("工资"))), 1);
}

// Windows keep their record sets between handlers: a list read through one connection must not
// stop another from writing, and the first goes on reading afterwards.
TEST_F(ConnectionTest, WritesThroughOneConnectionWhileAnotherHasReadRows)
{
    // Three ledger rows, 第1条 to 第3条 with amounts 1 to 3, are inserted directly rather than through
    // a record set.
    for (int i = 1; i <= 3; ++i)
        ASSERT_GT(book.insert(QStringLiteral("收支表"), {{QStringLiteral("事由"), QStringLiteral("第%1条").arg(i)},
                                                       {QStringLiteral("金额"), double(i)}}),
                  0);
    Connection readerConnection, writerConnection;
    RecordSet reader, sorted, writer;
    ASSERT_EQ(store::openBook(readerConnection, reader), 1);
    ASSERT_EQ(reader.openTable(QStringLiteral("收支表")), 1);
    // The reader has fetched rows and sits on the first; sorted, on the same connection, is placed
    // on 第2条 in amount order.
    reader.moveFirst();
    ASSERT_EQ(reader.recordCount(), 3);
    QString reason;
    ASSERT_TRUE(reader.readText(u"事由", reason));
    EXPECT_EQ(reason, QStringLiteral("第1条"));
    sorted.attach(readerConnection);
    ASSERT_EQ(sorted.openTableSorted(QStringLiteral("收支表"), QStringLiteral("金额 ASC")), 1);
    ASSERT_EQ(sorted.find(Condition(QStringLiteral("事由"), QStringLiteral("第2条"))), 1);

    // On a second connection, the writer adds 第4条, changes the amount of 第1条 to 10 and deletes
    // 第3条, while reader and sorted keep their positions.
    ASSERT_EQ(store::openBook(writerConnection, writer), 1);
    ASSERT_EQ(writer.openTable(QStringLiteral("收支表")), 1);
    ASSERT_EQ(writer.addRecord(), 1);
    ASSERT_EQ(writer.writeText(u"事由", QStringLiteral("第4条")), 1);
    EXPECT_EQ(writer.saveRecord(), 1);
    ASSERT_EQ(writer.find(Condition(QStringLiteral("事由"), QStringLiteral("第1条"))), 1);
    ASSERT_EQ(writer.writeFloat(u"金额", 10.0f), 1);
    EXPECT_EQ(writer.saveRecord(), 1);
    ASSERT_EQ(writer.find(Condition(QStringLiteral("事由"), QStringLiteral("第3条"))), 1);
    EXPECT_EQ(writer.deleteRecord(), 1);
    // Nothing is left locked by any of them.
    EXPECT_TRUE(book.exec(QStringLiteral("BEGIN EXCLUSIVE; COMMIT;")));

    // The reader moves to its second fetched row, 第2条, and can still update it and append a row
    // through its own connection.
    reader.moveNext();
    ASSERT_TRUE(reader.readText(u"事由", reason));
    EXPECT_EQ(reason, QStringLiteral("第2条"));
    ASSERT_EQ(reader.writeText(u"补充说明", QStringLiteral("读者也写")), 1);
    EXPECT_EQ(reader.saveRecord(), 1);
    ASSERT_EQ(reader.addRecord(), 1);
    ASSERT_EQ(reader.writeText(u"事由", QStringLiteral("第5条")), 1);
    EXPECT_EQ(reader.saveRecord(), 1);
    // sorted is still on 第2条 after all these writes.
    ASSERT_TRUE(sorted.readText(u"事由", reason));
    EXPECT_EQ(reason, QStringLiteral("第2条"));

    // Four rows remain: the three inserted, plus 第4条 and 第5条, minus the deleted 第3条.
    EXPECT_EQ(book.count(QStringLiteral("收支表")), 4);
    EXPECT_EQ(book.value(QStringLiteral("SELECT \"金额\" FROM \"收支表\" WHERE \"事由\"='第1条'")).toDouble(), 10.0);
    EXPECT_EQ(book.value(QStringLiteral("SELECT \"补充说明\" FROM \"收支表\" WHERE \"事由\"='第2条'")).toString(),
              QStringLiteral("读者也写"));
    // A fresh connection sees the same four rows and no 第3条.
    RecordSet fresh;
    Connection freshConnection;
    ASSERT_EQ(store::openBook(freshConnection, fresh), 1);
    ASSERT_EQ(fresh.openTable(QStringLiteral("收支表")), 1);
    EXPECT_EQ(fresh.recordCount(), 4);
    EXPECT_NE(fresh.find(Condition(QStringLiteral("事由"), QStringLiteral("第3条"))), 1);
}

// A window that listed the operators earlier finds one on the same record set after another
// window changed that row: it reads the row as it is now, and its own save keeps that change.
TEST_F(ConnectionTest, AFindOnRowsFetchedEarlierReadsTheRowAsItIsNow)
{
    // 甲 is added as a second user, so the table holds the 退出记录 row with an empty password and 甲
    // with 旧.
    ASSERT_EQ(book.add(QStringLiteral("用户"), {{QStringLiteral("密码"), QStringLiteral("旧")},
                                              {QStringLiteral("用户"), QStringLiteral("甲")},
                                              {QStringLiteral("级别"), QStringLiteral("操作员")}}),
              1);
    Connection listConnection, loginConnection;
    RecordSet list, login;
    ASSERT_EQ(store::openBook(listConnection, list), 1);
    ASSERT_EQ(list.openTable(QStringLiteral("用户")), 1);
    // readAll returns the password column of every row in order: empty, then 旧.
    ASSERT_EQ(testbook::readAll(list, QStringLiteral("密码")), QStringList({QString(), QStringLiteral("旧")}));

    // A second connection changes 甲's password and sets 密码记忆.
    ASSERT_EQ(store::openBook(loginConnection, login), 1);
    ASSERT_EQ(login.openTable(QStringLiteral("用户")), 1);
    ASSERT_EQ(login.find(Condition(QStringLiteral("用户"), QStringLiteral("甲"))), 1);
    ASSERT_EQ(login.writeText(u"密码", QStringLiteral("新")), 1);
    ASSERT_EQ(login.writeLogical(u"密码记忆", true), 1);
    ASSERT_EQ(login.saveRecord(), 1);

    // The find on list must read 甲 again from the file rather than use the fetched values, and its
    // write to 级别 must keep the other connection's changes; the final row must therefore be 新,
    // 管理员, 1.
    ASSERT_EQ(list.find(Condition(QStringLiteral("用户"), QStringLiteral("甲"))), 1);
    QString password;
    bool remember = false;
    EXPECT_TRUE(list.readText(u"密码", password));
    EXPECT_TRUE(list.readLogical(u"密码记忆", remember));
    EXPECT_EQ(password, QStringLiteral("新"));
    EXPECT_TRUE(remember);
    ASSERT_EQ(list.writeText(u"级别", QStringLiteral("管理员")), 1);
    ASSERT_EQ(list.saveRecord(), 1);
    EXPECT_EQ(book.rows(QStringLiteral("SELECT \"密码\", \"级别\", \"密码记忆\" FROM \"用户\" WHERE \"用户\"='甲'")),
              (QList<testbook::Row>{{QStringLiteral("新"), QStringLiteral("管理员"), qint64(1)}}));
}

// A saved row is in the file when save returns: a process killed right after it loses nothing.
TEST_F(ConnectionTest, ASavedRowSurvivesTheProcessBeingKilled)
{
    // Each ending stops the child with no normal teardown: SIGKILL sent to itself, or _exit, which
    // skips atexit handlers and static destructors.
    struct Ending {
        const char* name;
        void (*end)();
    };
    const Ending endings[] = {
        {"SIGKILL", [] { kill(getpid(), SIGKILL); }},
        {"_exit", [] { _exit(0); }},
    };
    // saved is the total number of rows expected; each child saves two, so the totals are 2 after
    // the first ending and 4 after the second.
    int saved = 0;
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        // Each round uses its own reason text, so the filter below counts only that child's rows.
        const QString reason = QStringLiteral("临终%1").arg(saved);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Connection connection;
            RecordSet ledger;
            bool ok = store::openBook(connection, ledger) == 1 && ledger.openTable(QStringLiteral("收支表")) == 1;
            for (int i = 0; ok && i < 2; ++i)
                ok = ledger.addRecord() == 1 && ledger.writeText(u"事由", reason) == 1 &&
                     ledger.writeFloat(u"金额", 12.5f) == 1 && ledger.saveRecord() == 1;
            // Exit code 3 tells the parent that the child could not open or save.
            if (!ok)
                _exit(3);
            ending.end();
            // _exit(4) is reached only if the ending returned.
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Any status other than a normal exit with 3 is accepted, because the child is meant to
        // die by a signal or by _exit(0).
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "the child could not save";
        saved += 2;

        Connection connection;
        RecordSet ledger;
        ASSERT_EQ(store::openBook(connection, ledger), 1);
        ASSERT_EQ(ledger.openTable(QStringLiteral("收支表")), 1);
        EXPECT_EQ(ledger.recordCount(), saved);
        // Filtering by this round's reason leaves its two rows; the current row's amount must read
        // back as 12.5.
        ledger.setFilter(Condition(QStringLiteral("事由"), reason));
        EXPECT_EQ(ledger.recordCount(), 2);
        float amount = 0;
        EXPECT_TRUE(ledger.readFloat(u"金额", amount));
        EXPECT_EQ(amount, 12.5f);
        // integrity_check returns the single string ok for an undamaged file.
        EXPECT_EQ(book.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
}

// A writer killed at any moment while it saves: every row it had seen saved is in the file
// afterwards, and the file is whole. The writer reports a row only after its save returned 1.
TEST_F(ConnectionTest, AWriterKilledWhileSavingLosesNoSavedRowAndLeavesTheFileWhole)
{
    // The seed is recorded in the failure trace, so a failing sequence of kill delays can be
    // traced back to it.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> microseconds(0, 20000);
    QSet<QString> reported;
    // Each of thirty rounds forks a writer, lets it save for a random 0 to 20 ms after its first
    // report, then kills it.
    for (int round = 0; round < 30; ++round) {
        int channel[2];
        // The pipe carries the number of each row the child saved, written only after saveRecord
        // returned 1.
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            Connection connection;
            RecordSet ledger;
            if (store::openBook(connection, ledger) != 1 || ledger.openTable(QStringLiteral("收支表")) != 1)
                _exit(3);
            // Each round's numbers start at round times 100000, so reasons stay distinct across
            // rounds while a round saves fewer than 100000 rows.
            for (qint32 number = round * 100000;; ++number) {
                if (ledger.addRecord() != 1 || ledger.writeText(u"事由", QString::number(number)) != 1 ||
                    ledger.writeFloat(u"金额", 12.5f) != 1 || ledger.saveRecord() != 1)
                    _exit(3);
                if (write(channel[1], &number, sizeof number) != sizeof number)
                    _exit(3);
            }
        }
        // The parent closes its write end, so reads reach end of file once the child is dead.
        close(channel[1]);
        qint32 number = 0;
        // The first report means the book is open and saving; the kill lands somewhere among the saves.
        const bool saving = read(channel[0], &number, sizeof number) == sizeof number;
        if (saving) {
            reported.insert(QString::number(number));
            usleep(useconds_t(microseconds(random)));
        }
        kill(child, SIGKILL);
        // After the kill, the parent drains every number left in the pipe; each was sent after its
        // save returned, so each must be in the file.
        while (read(channel[0], &number, sizeof number) == sizeof number)
            reported.insert(QString::number(number));
        close(channel[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child must have reported at least once and died from the signal; an exit with 3
        // fails the round.
        ASSERT_TRUE(saving && WIFSIGNALED(status)) << "the writer could not save (round " << round << ")";

        QSet<QString> stored;
        for (const testbook::Row& row : book.rows(QStringLiteral("SELECT \"事由\" FROM \"收支表\"")))
            stored.insert(row.first().toString());
        // lost holds reported rows missing from the file; one of them is printed as an example.
        const QSet<QString> lost = reported - stored;
        ASSERT_TRUE(lost.isEmpty()) << "round " << round << ": " << lost.size() << " saved rows lost, such as "
                                    << qPrintable(*lost.begin());
        // The file must be whole after every kill, not only at the end.
        ASSERT_EQ(book.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"))
            << "round " << round;
    }
}

} // namespace

namespace {

// The statements a connection keeps are shared by its record sets: one that a save still uses
// must survive however many other queries pass through the connection meanwhile.
TEST_F(ConnectionTest, ASaveKeepsItsStatementWhileOtherQueriesFillTheConnection)
{
    Connection connection;
    RecordSet users, ledger;
    ASSERT_EQ(store::openBook(connection, users), 1);
    ASSERT_EQ(users.openTable(QStringLiteral("用户")), 1);
    // The record set is placed on the 退出记录 row before the first add.
    ASSERT_EQ(users.find(Condition(QStringLiteral("用户"), QStringLiteral("退出记录"))), 1);
    int added = 0;
    // Each call adds a user 操作员N through the record set, saves it, and reads the name back from
    // the current row.
    auto addOperator = [&] {
        const QString name = QStringLiteral("操作员%1").arg(++added);
        ASSERT_EQ(users.addRecord(), 1);
        ASSERT_EQ(users.writeText(u"用户", name), 1);
        ASSERT_EQ(users.saveRecord(), 1) << qPrintable(name);
        QString read;
        EXPECT_TRUE(users.readText(u"用户", read));
        EXPECT_EQ(read, name);
    };
    addOperator();

    // Distinct filter and find pairs: each is a query of its own.
    ledger.attach(connection);
    // ledger shares the connection with users, so its queries pass through the same connection as
    // the saves.
    ASSERT_EQ(ledger.openTable(QStringLiteral("收支表")), 1);
    const QStringList fields{QStringLiteral("收支"), QStringLiteral("事由"), QStringLiteral("支配人员"),
                             QStringLiteral("受益范围"), QStringLiteral("计划"), QStringLiteral("补充说明"),
                             QStringLiteral("月份"), QStringLiteral("年份")};
    // Eight fields give 64 filter and find pairs; from the 40th pair on, each pair is followed by
    // an add, so 25 saves run after many distinct ledger queries.
    int pairs = 0;
    for (const QString& filtered : fields) {
        for (const QString& found : fields) {
            ledger.setFilter(Condition(filtered, QStringLiteral("甲")));
            // No ledger row holds 乙, so every find fails.
            EXPECT_NE(ledger.find(Condition(found, QStringLiteral("乙"))), 1);
            ++pairs;
            if (pairs >= 40)
                addOperator();
        }
    }
    // The file must hold exactly as many 操作员 users as were added: 26, one before the loop and 25
    // inside it.
    EXPECT_EQ(book.value(QStringLiteral("SELECT count(*) FROM \"用户\" WHERE \"用户\" LIKE '操作员%'")).toInt(), added);
}

} // namespace
