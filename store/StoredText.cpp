#include "store/StoredText.h"

#include <QStringDecoder>
#include <cstring>

namespace store {

QString storedText(const char* utf8, qsizetype size)
{
    // The usual text has no byte order mark and takes the quick way.
    if (size < 3 || std::memcmp(utf8, "\xEF\xBB\xBF", 3) != 0)
        return QString::fromUtf8(utf8, size);
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(utf8, size));
}

} // namespace store
