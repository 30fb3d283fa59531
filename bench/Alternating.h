#pragma once

#include <functional>
#include <vector>

namespace benchmark {
class State;
}

// The milliseconds of each side's presses, in the order they were made.
struct Alternating {
    std::vector<double> view;
    std::vector<double> raw;
};

// One press of each side per iteration, the side that goes first changing every time (the raw
// side in the first), so that whatever one press leaves behind weighs on both alike. Each press
// gives its milliseconds.
Alternating alternate(benchmark::State& state, const std::function<double()>& view, const std::function<double()>& raw);

// The middle value; -1 when there is none.
double median(std::vector<double> values);

// The counters every view-against-raw benchmark gives: view_ms, raw_ms and their ratio.
void putRatio(benchmark::State& state, double viewMs, double rawMs);

// One line of figures, flushed at once so that it shows while the benchmarks run.
[[gnu::format(printf, 1, 2)]] void print(const char* pattern, ...);
