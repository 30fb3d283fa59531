#pragma once

#include <QString>

namespace store {

// A text as the file holds it (UTF-8), character for character: unlike QString::fromUtf8 it
// keeps a leading U+FEFF.
QString storedText(const char* utf8, qsizetype size);

} // namespace store
