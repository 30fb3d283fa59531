#pragma once

#include <QDateTime>
#include <QString>

namespace store {

// Date-times are kept as "yyyy-MM-ddTHH:mm:ss" text, so ordering by the text is chronological.
QString storedDateText(const QDateTime& value);
QDateTime parseStoredDate(const QString& text);
QDateTime parseStoredDate(const char* utf8, qsizetype size);
// The date part of what parseStoredDate gives, made without a date-time: no time zone is looked
// up, which a list of a million dates would otherwise do once per row.
QDate parseStoredDay(const QString& text);

} // namespace store
