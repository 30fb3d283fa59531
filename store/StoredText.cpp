#include "store/StoredText.h"

#include <QStringDecoder>
#include <cstring>

namespace store {

namespace {

// Whether utf8 reads as exactly value. Characters of one to three bytes that every decoder reads
// alike (a byte order mark too, which storedText keeps) are compared as they are decoded; at
// anything else (four bytes, a non-character, bytes that are no UTF-8) Qt compares, decoding as
// storedText does.
bool holds(const QString& value, QByteArrayView utf8)
{
    const auto* s = reinterpret_cast<const uchar*>(utf8.data());
    const qsizetype n = utf8.size();
    qsizetype i = 0, j = 0;
    for (; i < n && j < value.size(); ++j) {
        const uchar b = s[i];
        char16_t c = 0;
        if (b < 0x80) {
            c = b;
            i += 1;
        } else if (b >= 0xC2 && b < 0xE0 && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            c = char16_t((b & 0x1F) << 6 | (s[i + 1] & 0x3F));
            i += 2;
        } else if ((b & 0xF0) == 0xE0 && i + 2 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80 &&
                   (c = char16_t((b & 0x0F) << 12 | (s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F))) >= 0x800 &&
                   (c < 0xD800 || c >= 0xE000) && (c < 0xFDD0 || c > 0xFDEF) && c < 0xFFFE) {
            i += 3;
        } else {
            return QAnyStringView::equal(QUtf8StringView(utf8.data(), n), value);
        }
        if (value.at(j).unicode() != c)
            return false;
    }
    return i == n && j == value.size();
}

} // namespace

QString storedText(const char* utf8, qsizetype size)
{
    // The usual text has no byte order mark and takes the quick way.
    if (size < 3 || std::memcmp(utf8, "\xEF\xBB\xBF", 3) != 0)
        return QString::fromUtf8(utf8, size);
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(utf8, size));
}

void assignStoredText(QString& value, QByteArrayView utf8)
{
    // No string equals an empty text, yet a read gives an empty text, not no string.
    if (value.isNull() || !holds(value, utf8))
        value = storedText(utf8.data(), utf8.size());
}

} // namespace store
