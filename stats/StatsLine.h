#pragma once

#include <QString>

namespace stats {

// One row of the statistics list as the statistics views write it: the texts of columns 1 to 5
// and the picture of column 5. A row of a month without entries is wholly blank.
struct StatsLine {
    QString label;       // the group's number, the month ("6月") or "合计"
    QString income;
    QString expense;
    QString difference;
    QString note;        // the group's value, or a warning
    int image = -1;      // in the list's image list; -1 for none

    bool operator==(const StatsLine&) const = default;
};

// The pictures of column 5.
inline constexpr int kMonthMark = 0;   // a month that kept within its income
inline constexpr int kNoWarning = 1;
inline constexpr int kWarning = 2;

// A sum as the list shows it; empty when it is not finite (an infinite amount stored long ago),
// so the list never reads "inf" or "nan".
QString sumText(float sum);
// A difference rounded to one decimal place, never "-0"; empty when it is not finite.
QString differenceText(double difference);

} // namespace stats
