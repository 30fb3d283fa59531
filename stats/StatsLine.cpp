/*
 * Formats sums and differences for the statistics list, leaving any value that is not finite
 * blank.
 */
#include "stats/StatsLine.h"

#include <cmath>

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

} // namespace stats
