#pragma once

#include <QByteArrayView>
#include <QString>

namespace store {

// A text as the file holds it (UTF-8), character for character: unlike QString::fromUtf8 it
// keeps a leading U+FEFF.
QString storedText(const char* utf8, qsizetype size);

// value = storedText(utf8), except that a value already holding that text is kept: a field read
// row after row into one string makes no new string while its text repeats.
void assignStoredText(QString& value, QByteArrayView utf8);

} // namespace store
