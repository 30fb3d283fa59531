#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// Value operations the handlers use on texts, numbers and dates. Pure: no window needed.
namespace values {

// The number a text starts with (optional sign, digits, optional fraction); 0 when none.
double toNumber(const QString& text);
// Text to number rounded to the nearest single-precision value, as an amount is stored; none when
// that is no finite float: beyond the float range, or the text that to text gives an infinity.
std::optional<float> toAmount(const QString& text);

// A whole number gives its digits alone; other values the shortest text that reads back the same.
QString toText(double value);
QString toText(float value);
QString toText(qint64 value);
inline QString toText(int value) { return toText(static_cast<qint64>(value)); }
// "2010年6月1日", with the time of day only when it is not midnight.
QString toText(const QDateTime& value);
QString toText(const QDate& value);

double roundTo(double value, int decimals);
int yearOf(const QDateTime& value);
int monthOf(const QDateTime& value);
QDateTime datePart(const QDateTime& value);

// The first characters of a text that fit in the given width, a Chinese character counting two.
QString leftText(const QString& text, int width);

QString runDirectory();
int randomNumber(int low, int high);

} // namespace values
