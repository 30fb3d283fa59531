#include "stats/StatsLine.h"

#include <algorithm>
#include <cmath>

#include "stats/MoneySums.h"
#include "toolkit/values/Values.h"

namespace stats {

QString sumText(float sum)
{
    return std::isfinite(sum) ? values::toText(sum) : QString();
}

QString differenceText(double difference)
{
    return std::isfinite(difference) ? values::toText(values::roundTo(difference, 1)) : QString();
}

double pieValue(double sum)
{
    return std::max(chartValue(sum), 0.0);
}

} // namespace stats
