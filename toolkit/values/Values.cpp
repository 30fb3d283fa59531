#include "toolkit/values/Values.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <charconv>
#include <cmath>
#include <limits>

namespace values {

double toNumber(const QString& text)
{
    // Only the plain decimal form counts: sign, digits, fraction. No exponent, hex, inf or nan.
    std::string number;
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    bool digits = false;
    while (i < n && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') {
        number += char(text.at(i).unicode());
        digits = true;
        ++i;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        std::string fraction;
        ++i;
        while (i < n && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') {
            fraction += char(text.at(i).unicode());
            ++i;
        }
        if (!fraction.empty()) {
            number += '.' + fraction;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (number.front() == '.')
        number.insert(number.begin(), '0');
    double value = 0.0;
    const auto parsed = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    if (parsed.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::max();  // digits beyond any double: the largest one
    return (negative ? -value : value) + 0.0;  // + 0.0: never -0
}

std::optional<float> toAmount(const QString& text)
{
    // An infinite amount is shown with this text; keeping it in a box must not store 0.
    constexpr float infinity = std::numeric_limits<float>::infinity();
    if (text == toText(infinity) || text == toText(-infinity))
        return std::nullopt;
    const double number = toNumber(text);
    // Halfway between the largest float and the next power of two: from there on a rounding to
    // nearest gives an infinity (the halfway point itself rounds to even, which is the infinity).
    constexpr double beyond = 0x1.ffffffp127;
    if (!(std::fabs(number) < beyond))
        return std::nullopt;
    // Converted by hand above the largest float: a cast of a value out of range is undefined.
    constexpr float largest = std::numeric_limits<float>::max();
    if (std::fabs(number) > double(largest))
        return number < 0 ? -largest : largest;
    return static_cast<float>(number);
}

namespace {

template <typename T>
QString plainText(T value)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

// The shortest plain decimal (never an exponent) that text to number gives back as value.
template <typename T>
QString shortestText(T value)
{
    if (value == 0)
        return QStringLiteral("0");  // also for -0
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < T(1e18))
        return QString::number(static_cast<qint64>(value));
    QString text = plainText(value);
    // Text to number reads a double; for a float the shortest digits, rounded through the
    // double, miss at one magnitude (7.0385307e-26), and the double's own digits never do.
    if constexpr (std::is_same_v<T, float>)
        if (std::isfinite(value) && static_cast<float>(toNumber(text)) != value)
            text = plainText(static_cast<double>(value));
    return text;
}

} // namespace

QString toText(double value)
{
    return shortestText(value);
}

QString toText(float value)
{
    return shortestText(value);
}

QString toText(qint64 value)
{
    return QString::number(value);
}

QString toText(const QDate& value)
{
    if (!value.isValid())
        return QString();
    // Written into one buffer: the ledger view makes one per row.
    char16_t buffer[32];
    int n = 0;
    auto put = [&](int number, char16_t unit) {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        for (const char* d = digits; d < end; ++d)
            buffer[n++] = char16_t(*d);
        buffer[n++] = unit;
    };
    put(value.year(), u'年');
    put(value.month(), u'月');
    put(value.day(), u'日');
    return QString(reinterpret_cast<const QChar*>(buffer), n);
}

QString toText(const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    const QTime t = value.time();
    QString text = toText(value.date());
    if (t != QTime(0, 0))
        text += QStringLiteral("%1时%2分%3秒").arg(t.hour()).arg(t.minute()).arg(t.second());
    return text;
}

double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale + 0.0;
}

int yearOf(const QDateTime& value)
{
    return value.date().year();
}

int monthOf(const QDateTime& value)
{
    return value.date().month();
}

QDateTime datePart(const QDateTime& value)
{
    if (!value.isValid())
        return QDateTime();
    return QDateTime(value.date(), QTime(0, 0));
}

QString leftText(const QString& text, int width)
{
    // Width as the older double-byte texts count it: a non-ASCII character takes two.
    int used = 0;
    int i = 0;
    while (i < text.size()) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
        const int w = text.at(i).unicode() < 0x80 ? 1 : 2;
        if (used + w > width)
            break;
        used += w;
        i += pair ? 2 : 1;
    }
    return text.left(i);
}

QString runDirectory()
{
    return QCoreApplication::applicationDirPath();
}

int randomNumber(int low, int high)
{
    if (high < low)
        std::swap(low, high);
    return int(QRandomGenerator::global()->bounded(qint64(low), qint64(high) + 1));
}

} // namespace values
