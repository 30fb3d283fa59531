#pragma once

#include <QDate>
#include <QString>
#include <cstring>
#include <sqlcipher/sqlite3.h>

#include "toolkit/values/Values.h"

// A column of the current row as the raw reads write it into the units. Inline, as they run
// once a cell.
namespace raw {

inline QString text(sqlite3_stmt* stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

// The date part of a stored "yyyy-MM-ddTHH:mm:ss", read off its digits.
inline QString dateText(sqlite3_stmt* stmt, int column)
{
    const auto* s = sqlite3_column_text(stmt, column);
    if (!s || sqlite3_column_bytes(stmt, column) < 10)
        return QString();
    auto number = [&](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i)
            n = n * 10 + (s[i] - '0');
        return n;
    };
    return values::toText(QDate(number(0, 4), number(5, 2), number(8, 2)));
}

// Whether the column holds exactly these UTF-8 bytes.
inline bool is(sqlite3_stmt* stmt, int column, const char* utf8)
{
    const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int n = sqlite3_column_bytes(stmt, column);
    return s && n == int(std::strlen(utf8)) && std::memcmp(s, utf8, size_t(n)) == 0;
}

} // namespace raw
