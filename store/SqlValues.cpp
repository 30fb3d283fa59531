/*
 * Turns SQL identifiers into double-quoted form and result columns into FieldValue variants;
 * quoted builds its text through appendQuoted, so both quote the same way.
 */
#include "store/SqlValues.h"

#include <sqlcipher/sqlite3.h>

#include "store/StoredText.h"

namespace store {

QString quoted(const QString& name)
{
    QByteArray sql;
    appendQuoted(sql, name.toUtf8());
    return QString::fromUtf8(sql);
}

void appendQuoted(QByteArray& sql, QByteArrayView name)
{
    sql += '"';
    // An embedded quote is doubled, so a"b becomes "a""b"; the name is copied only in that case.
    if (name.contains('"'))
        sql += name.toByteArray().replace('"', "\"\"");
    else
        sql += name;
    sql += '"';
}

FieldValue columnValue(sqlite3_stmt* stmt, int index)
{
    switch (sqlite3_column_type(stmt, index)) {
    case SQLITE_INTEGER:
        return static_cast<qint64>(sqlite3_column_int64(stmt, index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, index);
    case SQLITE_TEXT:
        return storedText(reinterpret_cast<const char*>(sqlite3_column_text(stmt, index)),
                          sqlite3_column_bytes(stmt, index));
    // NULL and blob columns both become the empty value.
    default:
        return std::monostate();
    }
}

} // namespace store
