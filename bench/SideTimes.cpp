/*
 * Helpers shared by the view-against-raw benchmarks: collecting each side's milliseconds, in one
 * process or in fresh ones, reducing them to medians, and writing counters and flushed lines.
 */
#include "bench/SideTimes.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdarg>
#include <cstdio>

#include "bench/FreshProcess.h"

// Each timed function runs once per iteration, so both vectors end with one entry per iteration.
SideTimes alternate(benchmark::State& state, const std::function<double()>& view, const std::function<double()>& raw)
{
    SideTimes ms;
    bool rawFirst = true;
    for (auto _ : state) {
        if (rawFirst) {
            ms.raw.push_back(raw());
            ms.view.push_back(view());
        } else {
            ms.view.push_back(view());
            ms.raw.push_back(raw());
        }
        rawFirst = !rawFirst;
    }
    return ms;
}

std::optional<SideTimes> freshPresses(benchmark::State& state, const QString& view, const QString& raw)
{
    SideTimes ms;
    for (auto _ : state) {
        // The raw side is always run first here, unlike alternate.
        const std::optional<double> rawMs = fresh::run(raw);
        const std::optional<double> viewMs = fresh::run(view);
        if (!rawMs || !viewMs || *rawMs < 0 || *viewMs < 0) {
            state.SkipWithError("a press in a fresh process failed");
            return std::nullopt;
        }
        ms.raw.push_back(*rawMs);
        ms.view.push_back(*viewMs);
    }
    return ms;
}

// Takes a copy, so sorting leaves the caller's vector alone; {3, 1, 4, 2} sorts to 1 2 3 4, and
// the even count gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void putRatio(benchmark::State& state, double viewMs, double rawMs)
{
    state.counters["view_ms"] = viewMs;
    state.counters["raw_ms"] = rawMs;
    state.counters["ratio"] = viewMs / rawMs;
}

void print(const char* pattern, ...)
{
    va_list values;
    va_start(values, pattern);
    std::vprintf(pattern, values);
    va_end(values);
    // The newline is added here, so patterns carry none.
    std::printf("\n");
    std::fflush(stdout);
}
