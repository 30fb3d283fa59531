/*
 * Locates, keys, opens and creates the book file. bookPath joins the directory given to
 * setBookDirectory, or the application's directory while none is set, with the file name. bookKey
 * takes the environment setting and falls back to the built-in key. openBook and openBookTable
 * pass both to the connection and touch the record set only when the open returned 1. createBook
 * writes the schema into a new file inside one transaction.
 */
#include "store/Book.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <sqlcipher/sqlite3.h>

#include "store/Connection.h"
#include "store/RecordSet.h"

namespace store {

namespace {

// A function-local static, so the directory exists at its first use whatever the order of static
// initialisation; empty means the application's directory.
QString& bookDirectory()
{
    static QString directory;
    return directory;
}

// The book's tables as delivered. Amounts are REAL so a single-precision value reads back
// unchanged; date-times are ISO text; texts compare byte for byte.
const char* const kSchema = R"SQL(
CREATE TABLE "用户" ("用户" TEXT, "密码" TEXT, "级别" TEXT, "密码记忆" BOOLEAN NOT NULL DEFAULT 0);
CREATE TABLE "收支表" ("编号" INTEGER PRIMARY KEY AUTOINCREMENT, "收支" TEXT, "日期" DATETIME, "事由" TEXT,
  "支配人员" TEXT, "受益范围" TEXT, "金额" REAL, "计划" TEXT, "补充说明" TEXT, "月份" TEXT, "年份" TEXT);
CREATE TABLE "收入表" ("项目" TEXT);
CREATE TABLE "支出表" ("项目" TEXT);
CREATE TABLE "银行" ("银行" TEXT);
CREATE TABLE "存贷" ("银行" TEXT, "日期" DATETIME, "备注" TEXT, "金额" REAL, "存贷" TEXT);
CREATE TABLE "借款" ("编号" INTEGER PRIMARY KEY AUTOINCREMENT, "姓名" TEXT, "日期" DATETIME, "备注" TEXT,
  "金额" REAL, "进出" TEXT);
CREATE TABLE "交易" ("项目" TEXT, "日期" DATETIME, "备注" TEXT, "金额" REAL);
CREATE INDEX "收支表_日期" ON "收支表" ("日期");
CREATE INDEX "收支表_年月" ON "收支表" ("年份", "月份");
CREATE INDEX "收支表_成员年月" ON "收支表" ("支配人员", "年份", "月份");
CREATE INDEX "存贷_银行" ON "存贷" ("银行");
CREATE INDEX "用户_用户" ON "用户" ("用户");
INSERT INTO "用户" ("用户", "级别") VALUES ('退出记录', '');
)SQL";

} // namespace

QString bookPath()
{
    const QString directory =
        bookDirectory().isEmpty() ? QCoreApplication::applicationDirPath() : bookDirectory();
    return directory + QStringLiteral("/库.mdb");
}

QString bookKey()
{
    // qgetenv gives an empty array both when the variable is unset and when it is set to nothing,
    // so both cases use the built-in key.
    const QByteArray key = qgetenv("CALVORO_DB_KEY");
    return key.isEmpty() ? defaultBookKey() : QString::fromUtf8(key);
}

QString defaultBookKey()
{
    return QStringLiteral(CALVORO_DEFAULT_DB_KEY);
}

QString unreadableBookText()
{
    return QStringLiteral("无法读取账本文件 %1。它可能不存在、已损坏或正被其他程序使用，"
                          "或者设置 CALVORO_DB_KEY 给出的不是它的密钥。")
        .arg(QDir::toNativeSeparators(bookPath()));
}

void setBookDirectory(const QString& directory)
{
    bookDirectory() = directory;
}

int openBook(Connection& connection, RecordSet& records)
{
    const int opened = connection.open(bookPath(), bookKey());
    if (opened == 1) {
        // The filter is cleared before attaching, so no condition from an earlier use narrows the
        // next table opened on this record set.
        records.setFilter(Condition());
        records.attach(connection);
    }
    return opened;
}

int openBookTable(Connection& connection, RecordSet& records, const QString& table, const QString& sortField)
{
    const int opened = openBook(connection, records);
    if (opened == 1) {
        if (sortField.isEmpty())
            records.openTable(table);
        else
            records.openTableSorted(table, sortField + QStringLiteral(" ASC"));
    }
    return opened;
}

int createBook(const QString& path, const QString& key)
{
    // An existing path is refused, so an existing book is never written over or given a second
    // schema; this returns 0 like any other failure.
    if (QFileInfo::exists(path))
        return 0;
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed on that
    // path too.
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return 0;
    }
    const QByteArray secret = key.toUtf8();
    // The key is set before any statement runs, so every page is written under it. Each later step
    // runs only while the earlier ones succeeded, so the schema and the exit-record row are
    // committed together or not at all.
    bool ok = sqlite3_key(db, secret.constData(), secret.size()) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok ? 1 : 0;
}

} // namespace store
