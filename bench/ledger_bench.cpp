// "明细浏览" on the generated books against the raw C read of the same rows into the same cells of
// the same list: later presses in this process, first presses each in a fresh one, the event
// loop's responsiveness, scrolling, and resident memory.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "bench/BenchBook.h"
#include "bench/ColdPress.h"
#include "bench/PressTiming.h"
#include "bench/RawLedger.h"
#include "bench/ShownMainWindow.h"
#include "bench/SideTimes.h"
#include "store/Book.h"

namespace {

// Every cell's text, folded: two fills that give the same digest listed the same texts.
quint64 cellsDigest(const toolkit::ReportList& list)
{
    quint64 hash = 14695981039346656037ull;
    auto add = [&](quint64 value) { hash = (hash ^ value) * 1099511628211ull; };
    add(quint64(list.rowCount()));
    for (int row = 0; row < list.rowCount(); ++row)
        for (int column = 0; column < list.columnCount(); ++column) {
            const QString text = list.cellText(row, column);
            add(quint64(text.size()));
            for (QChar c : text)
                add(c.unicode());
        }
    return hash;
}

// The goals the ledger is to reach, at the sizes they are set for.
const char* goal(const BenchBook& book, const char* at100k, const char* at1m)
{
    return book.rows == 100000 ? at100k : book.rows == 1000000 ? at1m : "";
}

// Later presses: the view and the raw read in turn, each starting from the list the other filled.
void laterPress(benchmark::State& state, const BenchBook& book)
{
    const QString directory = book.directory();
    if (directory.isEmpty()) {
        state.SkipWithError("no book");
        return;
    }
    store::setBookDirectory(directory);
    ShownMainWindow main;
    RawLedger raw;
    if (!main.ok() || !raw.open(store::bookPath())) {
        state.SkipWithError("no main window or no book");
        return;
    }
    toolkit::ReportList& list = *main.list;
    auto pressRaw = [&] { return PressTiming::of(list, book.rows, [&] { raw.fill(list); }); };
    // The first press of each derives the key and fills the caches: fresh processes time those.
    main.pressLedger(book.rows);
    const quint64 viewCells = cellsDigest(list);
    const int viewRows = list.rowCount();
    pressRaw();
    if (viewRows != book.rows || list.rowCount() != book.rows || cellsDigest(list) != viewCells) {
        state.SkipWithError("the view and the raw read list different rows or texts");
        return;
    }
    // Each timed press starts from an empty list, so neither side pays for freeing the rows the
    // other listed (a million rows of texts take the raw side's next press half a second).
    auto emptyList = [&] {
        list.deleteAllRows();
        QApplication::processEvents();
    };
    std::vector<double> block;
    const SideTimes ms = alternate(
        state,
        [&] {
            emptyList();
            const PressTiming t = main.pressLedger(book.rows);
            block.push_back(t.longestBlockMs);
            return t.usableMs;
        },
        [&] {
            emptyList();
            return pressRaw().usableMs;
        });
    const double v = median(ms.view), r = median(ms.raw), b = median(block);
    putRatio(state, v, r);
    state.counters["block_ms"] = b;
    const QByteArray utf8Name = book.name.toUtf8();
    const char* name = utf8Name.constData();
    print("ledger %s later press: view %.0f ms, raw %.0f ms, ratio %.2f%s", name, v, r, v / r,
          goal(book, " (goal <= 1.5)", ""));
    print("ledger %s later press, event loop: painted and usable after %.0f ms, blocked at most %.0f ms%s", name, v,
          b, goal(book, "", " (goals <= 1000 ms, <= 200 ms)"));
}

// First presses, each side in its own fresh process, in turn.
void firstPress(benchmark::State& state, const BenchBook& book)
{
    if (book.directory().isEmpty()) {
        state.SkipWithError("no book");
        return;
    }
    std::vector<ColdPress> views, raws;
    for (auto _ : state) {
        const auto raw = ColdPress::run(ColdPress::Side::Raw, book);
        const auto view = ColdPress::run(ColdPress::Side::View, book);
        if (!raw || !view || raw->rows != book.rows || view->rows != book.rows || view->scrollPickMs < 0) {
            state.SkipWithError("a press in a fresh process failed");
            return;
        }
        raws.push_back(*raw);
        views.push_back(*view);
    }
    auto figure = [](const std::vector<ColdPress>& presses, double ColdPress::*field) {
        std::vector<double> values;
        for (const ColdPress& p : presses)
            values.push_back(p.*field);
        return median(values);
    };
    const double v = figure(views, &ColdPress::usableMs), r = figure(raws, &ColdPress::usableMs);
    putRatio(state, v, r);
    state.counters["rss_shown_mb"] = figure(views, &ColdPress::rssShownMb);
    const QByteArray utf8Name = book.name.toUtf8();
    const char* name = utf8Name.constData();
    print("ledger %s first press: view %.0f ms, raw %.0f ms, ratio %.2f%s", name, v, r, v / r,
          goal(book, " (goal <= 2)", ""));
    print("ledger %s first press, event loop: painted and usable after %.0f ms, blocked at most %.0f ms%s", name, v,
          figure(views, &ColdPress::longestBlockMs), goal(book, "", " (goals <= 1000 ms, <= 200 ms)"));
    print("ledger %s scroll to the end and pick a row: %.1f ms%s", name, figure(views, &ColdPress::scrollPickMs),
          goal(book, "", " (goal < 50 ms)"));
    print("ledger %s memory: %.0f MB before the press, %.0f MB with the ledger shown (peak %.0f MB)%s; "
          "raw read into the same list: %.0f MB (peak %.0f MB)",
          name, figure(views, &ColdPress::rssBeforeMb), figure(views, &ColdPress::rssShownMb),
          figure(views, &ColdPress::peakMb), goal(book, " (goal <= 100 MB)", " (goal <= 300 MB)"),
          figure(raws, &ColdPress::rssShownMb), figure(raws, &ColdPress::peakMb));
}

[[maybe_unused]] const bool registered = [] {
    for (const BenchBook& book : BenchBook::all()) {
        const bool large = book.rows >= 1000000;
        const std::string prefix = "ledger/" + book.name.toStdString();
        benchmark::RegisterBenchmark((prefix + "/later_press").c_str(),
                                     [&book](benchmark::State& state) { laterPress(state, book); })
            ->Iterations(large ? 2 : 10)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((prefix + "/first_press").c_str(),
                                     [&book](benchmark::State& state) { firstPress(state, book); })
            ->Iterations(large ? 2 : 5)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
