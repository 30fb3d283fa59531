/*
 * Converts dates to and from the fixed text layout yyyy-MM-ddTHH:mm:ss; the parsers read digits at
 * fixed offsets from UTF-16 or UTF-8 text through one shared template.
 */
#include "store/StoredDate.h"

#include <utility>

namespace store {

QString storedDateText(const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    // No time zone or milliseconds are written, so both are lost on a round trip.
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                             t.second());
}

namespace {

// The fixed layout is read directly: the ledger view parses one per row. Both parts are invalid
// when either is.
template <typename Char>
std::pair<QDate, QTime> parse(const Char* text, qsizetype size)
{
    // Fewer than ten characters cannot hold the date part, so both parts come back invalid.
    if (size < 10)
        return {};
    auto number = [&](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i) {
            const auto c = static_cast<char16_t>(text[i]);
            // A non-digit makes the number -1, which then makes the date or the time invalid.
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    QTime time(0, 0);
    // A date-only text of ten to eighteen characters keeps midnight as its time.
    if (size >= 19)
        time = QTime(number(11, 2), number(14, 2), number(17, 2));
    if (!date.isValid() || !time.isValid())
        return {};
    return {date, time};
}

QDateTime dateTime(const std::pair<QDate, QTime>& parts)
{
    return parts.first.isValid() ? QDateTime(parts.first, parts.second) : QDateTime();
}

} // namespace

QDateTime parseStoredDate(const QString& text)
{
    return dateTime(parse(text.utf16(), text.size()));
}

QDateTime parseStoredDate(const char* utf8, qsizetype size)
{
    return dateTime(parse(reinterpret_cast<const unsigned char*>(utf8), size));
}

QDate parseStoredDay(const QString& text)
{
    return parse(text.utf16(), text.size()).first;
}

} // namespace store
