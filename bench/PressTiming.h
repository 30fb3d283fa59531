#pragma once

#include <functional>

namespace toolkit {
class ReportList;
}

// A press as the user meets it, timed from the event loop.
struct PressTiming {
    // From the press until the list has painted rows and the loop serves events again; -1 when
    // that did not happen within two minutes.
    double usableMs = -1;
    // The longest stretch the loop served no event, from the press until the list holds all
    // rows (today the whole press).
    double longestBlockMs = 0;

    static PressTiming of(toolkit::ReportList& list, int rows, const std::function<void()>& press);
};

// Drags the list's scroll bar to the end and clicks the last row; the milliseconds until both
// are painted, or -1 when the last row did not become current.
double scrollToEndAndPick(toolkit::ReportList& list);
