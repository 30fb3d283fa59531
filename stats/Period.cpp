#include "stats/Period.h"

#include "toolkit/values/Values.h"

namespace stats {

namespace {
constexpr double kTolerance = 1e-7;

QString stepped(const QString& text, int direction, const QString& unit)
{
    const double value = values::toNumber(text);
    return values::toText(direction == -1 ? value - 1 : value + 1) + unit;
}
} // namespace

QString steppedYear(const QString& year, int direction)
{
    return stepped(year, direction, QStringLiteral("年"));
}

Period steppedMonth(const Period& period, int direction)
{
    Period result{period.year, stepped(period.month, direction, QStringLiteral("月"))};
    // Each test reads the month afresh: after a wrap below 1 the second sees "12月", which is not
    // above 12, so one step never wraps twice.
    if (values::toNumber(result.month) - 1 < -kTolerance) {
        result.month = QStringLiteral("12月");
        result.year = stepped(result.year, -1, QStringLiteral("年"));
    }
    if (values::toNumber(result.month) - 12 > kTolerance) {
        result.month = QStringLiteral("1月");
        result.year = stepped(result.year, 1, QStringLiteral("年"));
    }
    return result;
}

QString digitsOf(const QString& boxText)
{
    return values::toText(values::toNumber(boxText));
}

} // namespace stats
