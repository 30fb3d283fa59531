#include "WindowFixture.h"

#include <QFile>
#include <QWidget>
#include <sqlcipher/sqlite3.h>

#include "store/Book.h"
#include "store/PasswordHash.h"
#include "toolkit/Shell.h"

void WindowFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(QStringLiteral(CALVORO_DELIVERED_BOOK), bookPath()));
    QFile::setPermissions(bookPath(), QFile::ReadOwner | QFile::WriteOwner);
    store::setBookDirectory(dir.path());
    toolkit::Shell::setMessageHandler([this](const QString& text) { messages << text; });
    toolkit::Shell::setLoadHandler([this](QWidget* window) {
        loadedWindows << QString::fromLatin1(window->metaObject()->className());
        if (onWindow)
            onWindow(window);
    });
}

void WindowFixture::TearDown()
{
    toolkit::Shell::setMessageHandler(nullptr);
    toolkit::Shell::setLoadHandler(nullptr);
    store::setBookDirectory(QString());
}

QString WindowFixture::bookPath() const
{
    return dir.path() + QStringLiteral("/库.mdb");
}

namespace {

sqlite3* openRaw(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray key = store::bookKey().toUtf8();
    sqlite3_key(db, key.constData(), key.size());
    sqlite3_busy_timeout(db, 5000);
    return db;
}

void bindAll(sqlite3_stmt* stmt, const QVariantList& binds)
{
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant& v = binds[i];
        if (v.isNull())
            sqlite3_bind_null(stmt, i + 1);
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            sqlite3_bind_double(stmt, i + 1, v.toDouble());
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Bool)
            sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
        else {
            const QByteArray text = v.toString().toUtf8();
            sqlite3_bind_text(stmt, i + 1, text.constData(), text.size(), SQLITE_TRANSIENT);
        }
    }
}

} // namespace

void WindowFixture::exec(const QString& sql, const QVariantList& binds)
{
    sqlite3* db = openRaw(bookPath());
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    bindAll(stmt, binds);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

QList<QVariantList> WindowFixture::query(const QString& sql, const QVariantList& binds)
{
    QList<QVariantList> rows;
    sqlite3* db = openRaw(bookPath());
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db);
        sqlite3_close(db);
        return rows;
    }
    bindAll(stmt, binds);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: row << QVariant(qlonglong(sqlite3_column_int64(stmt, c))); break;
            case SQLITE_FLOAT: row << QVariant(sqlite3_column_double(stmt, c)); break;
            case SQLITE_NULL: row << QVariant(); break;
            default:
                row << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))));
            }
        }
        rows << row;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

void WindowFixture::addOperator(const QString& name, const QString& password, const QString& level, bool remember)
{
    exec(QStringLiteral("INSERT INTO 用户 (用户, 密码, 级别, 密码记忆) VALUES (?, ?, ?, ?)"),
         {name, store::hashPassword(password), level, remember ? 1 : 0});
}
