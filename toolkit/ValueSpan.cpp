#include "toolkit/ValueSpan.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {
constexpr double kMostOfThePlot = 0.5;
// Each round trip can only widen the span; a few settle any set of reaches.
constexpr int kRounds = 8;
} // namespace

double roundFigureAbove(double value)
{
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double figure : {1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0})
        if (figure * power >= value)
            return figure * power;
    return 10.0 * power;
}

ValueSpan spanFor(const std::vector<ValueReach>& reaches, double plotHeight, ValueSpan least)
{
    ValueSpan span = least;
    for (int round = 0; round < kRounds; ++round) {
        double high = span.high;
        double low = span.low;
        for (const ValueReach& reach : reaches) {
            if (!std::isfinite(reach.value))
                continue;
            // The share of the span the reach takes, in pixels of the plot.
            const double share =
                plotHeight > 0.0 ? std::clamp(reach.pixels / plotHeight, 0.0, kMostOfThePlot) : 0.0;
            if (reach.value >= 0.0)
                high = std::max(high, (reach.value - share * span.low) / (1.0 - share));
            else
                low = std::min(low, (reach.value - share * span.high) / (1.0 - share));
        }
        if (high > least.high)
            high = roundFigureAbove(high);
        if (low < least.low)
            low = -roundFigureAbove(-low);
        const ValueSpan next{low, high};
        if (next == span)
            break;
        span = next;
    }
    return span;
}

} // namespace toolkit
