#pragma once

#include <QString>
#include <functional>

namespace toolkit {
class ReportList;
}

// A press as the user meets it, timed from the event loop, followed until it is done however long
// that takes.
struct PressTiming {
    // From the press until the list has painted rows and the loop serves events again; -1 when
    // that did not happen.
    double usableMs = -1;
    // From the press until it is done (every row listed, or whatever done() waits for) and the
    // loop serves events again; -1 when that did not happen.
    double wholeMs = -1;
    // The longest stretch the loop served no event, from the press until it is done.
    double longestBlockMs = 0;

    // Done when the list holds `rows` rows.
    static PressTiming of(toolkit::ReportList& list, int rows, const std::function<void()>& press);
    // Done when done() says so; afterFirstPaint, when given, runs once at the first beat after the
    // first rows were painted (a user acting on the first screen).
    static PressTiming of(toolkit::ReportList& list, const std::function<void()>& press, const std::function<bool()>& done,
                          const std::function<void()>& afterFirstPaint = {});
};

// Drags the list's scroll bar to the end and clicks the last row; the milliseconds until both
// are painted, or -1 when the last row did not become current.
double scrollToEndAndPick(toolkit::ReportList& list);

// The user picks the first row and presses End: the milliseconds from the key until the list has
// painted its last row, or -1 when that row is not current or its key (column 0) is not lastKey.
double pressEnd(toolkit::ReportList& list, const QString& lastKey);
