#pragma once

#include <vector>

namespace toolkit {

// The smallest round figure at or above value (> 0): 1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6 or 8 times a
// power of ten, so that a value axis of four steps ticks at round figures too.
double roundFigureAbove(double value);

// A value drawn with something that reaches past it: its label above a value of 0 or more, its
// mark below a value under 0, so many pixels.
struct ValueReach {
    double value = 0.0;
    double pixels = 0.0;
};

struct ValueSpan {
    double low = 0.0;
    double high = 0.0;
    bool operator==(const ValueSpan&) const = default;
};

// The span of a value axis that keeps every reach inside a plot plotHeight pixels high. It holds
// least; an end moved past least lies on a round figure. Values that are not finite are left
// out, and a reach never takes more than half the plot.
ValueSpan spanFor(const std::vector<ValueReach>& reaches, double plotHeight, ValueSpan least);

} // namespace toolkit
