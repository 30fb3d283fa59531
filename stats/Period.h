#pragma once

#include <QString>

namespace stats {

// The period as the year and month boxes hold it: texts such as "2010年" and "6月", whose values
// are the numbers they start with. Pure: the spinners' arithmetic, tested without a window.
struct Period {
    QString year;
    QString month;
};

// The year box after a step: its value one lower for -1, one higher for any other direction.
QString steppedYear(const QString& year, int direction);

// Both boxes after a month step. The wrap looks at the stepped value only: below 1 gives "12月"
// and the year before, above 12 gives "1月" and the year after, whichever way it was stepped.
Period steppedMonth(const Period& period, int direction);

// The value of a box as a condition takes it: the number's text, 2010 for "2010年".
QString digitsOf(const QString& boxText);

} // namespace stats
