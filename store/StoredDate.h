#pragma once

#include <QDateTime>
#include <QString>

namespace store {

// Date-times are kept as "yyyy-MM-ddTHH:mm:ss" text, so ordering by the text is chronological.
QString storedDateText(const QDateTime& value);
QDateTime parseStoredDate(const QString& text);
QDateTime parseStoredDate(const char* utf8, qsizetype size);

} // namespace store
