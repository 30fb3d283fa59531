#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace benchmark {
class State;
}

// The milliseconds of each side's presses, in the order they were made.
struct SideTimes {
    std::vector<double> view;
    std::vector<double> raw;
};

// Later presses: one press of each side per iteration, the side that goes first changing every
// time (the raw side in the first), so that whatever one press leaves behind weighs on both
// alike. Each press gives its milliseconds.
SideTimes alternate(benchmark::State& state, const std::function<double()>& view, const std::function<double()>& raw);

// First presses: per iteration the press named raw, then the one named view, each in a fresh
// process. As soon as one fails the benchmark is skipped with an error and nullopt comes back.
std::optional<SideTimes> freshPresses(benchmark::State& state, const QString& view, const QString& raw);

// The middle value; -1 when there is none.
double median(std::vector<double> values);

// The counters every view-against-raw benchmark gives: view_ms, raw_ms and their ratio.
void putRatio(benchmark::State& state, double viewMs, double rawMs);

// One line of figures, flushed at once so that it shows while the benchmarks run.
[[gnu::format(printf, 1, 2)]] void print(const char* pattern, ...);
