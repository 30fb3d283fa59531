// "明细浏览" on the generated books, as the user waits for it, against raw C reads into the same
// list: the first screen painted (against the raw read of the same first screen's rows); the whole
// ledger listed, its last key read and the table checked (against the raw read of every row); the
// event loop's longest block while it loads; End pressed as soon as the first screen shows. Later
// presses in this process, and first presses each in a fresh one (memory, scrolling).
#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>
#include <string>
#include <vector>

#include "bench/BenchBook.h"
#include "bench/ColdPress.h"
#include "bench/PressTiming.h"
#include "bench/RawConnection.h"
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

// The key of the last entry by date, as the raw read orders them.
QString lastKey(const QString& path)
{
    RawConnection book;
    sqlite3_stmt* last = book.open(path) ? book.prepare("SELECT \"编号\" FROM \"收支表\" ORDER BY \"日期\" DESC, rowid DESC LIMIT 1")
                                         : nullptr;
    return last && sqlite3_step(last) == SQLITE_ROW ? QString::number(sqlite3_column_int64(last, 0)) : QString();
}

// The rows the shown list has room for: what a first screen paints.
int rowsInSight(toolkit::ReportList& list)
{
    const int height = list.cellRect(0, 1).height();
    return height > 0 ? list.viewport()->height() / height + 1 : 40;
}

bool isLarge(const BenchBook& book)
{
    return book.rows >= 100000;
}

bool isHuge(const BenchBook& book)
{
    return book.rows >= 1000000;
}

// The first screen of later presses of the view alone, one after the other, each from an empty list.
double firstScreenMs(ShownMainWindow& main, int presses)
{
    std::vector<double> ms;
    for (int i = 0; i < presses; ++i) {
        main.list->deleteAllRows();
        QApplication::processEvents();
        ms.push_back(main.pressLedger().usableMs);
    }
    return median(ms);
}

// The first screen on the 1,000-entry book, measured once per run: the measure a larger book's
// first screen is held to. -1 when it could not be measured.
double smallBookFirstScreenMs()
{
    static double measured = -1;
    static bool tried = false;
    if (tried)
        return measured;
    tried = true;
    const BenchBook* small = BenchBook::named(QStringLiteral("1k"));
    const QString directory = small ? small->directory() : QString();
    if (directory.isEmpty())
        return measured;
    store::setBookDirectory(directory);
    ShownMainWindow main;
    if (!main.ok())
        return measured;
    main.pressLedger();
    measured = firstScreenMs(main, 9);
    return measured;
}

// Later presses: in turn the view, the raw first screen and the raw whole fill, each starting from
// an empty list, and the view again with End pressed at its first paint.
void laterPress(benchmark::State& state, const BenchBook& book)
{
    const double smallMs = isLarge(book) ? smallBookFirstScreenMs() : -1;
    const QString directory = book.directory();
    if (directory.isEmpty()) {
        state.SkipWithError("no book");
        return;
    }
    store::setBookDirectory(directory);
    ShownMainWindow main;
    RawLedger rawAll, rawScreen;
    if (!main.ok() || !rawAll.open(store::bookPath())) {
        state.SkipWithError("no main window or no book");
        return;
    }
    toolkit::ReportList& list = *main.list;
    const QString last = lastKey(store::bookPath());
    // The first press of each derives the key and fills the caches: fresh processes time those.
    main.pressLedger();
    const quint64 viewCells = cellsDigest(list);
    const int viewRows = list.rowCount();
    const int screen = rowsInSight(list);
    if (!rawScreen.open(store::bookPath(), screen)) {
        state.SkipWithError("no book");
        return;
    }
    PressTiming::of(list, book.rows, [&] { rawAll.fill(list); });
    if (viewRows != book.rows || list.rowCount() != book.rows || cellsDigest(list) != viewCells) {
        state.SkipWithError("the view and the raw read list different rows or texts");
        return;
    }
    // Each timed press starts from an empty list, so that none pays for freeing the rows another
    // listed (a million rows of texts take the raw side's next press half a second).
    auto emptyList = [&] {
        list.deleteAllRows();
        QApplication::processEvents();
    };
    std::vector<double> viewFirst, viewWhole, block, rawFirst, rawWhole, end, endBlock;
    bool endWhileLoading = true;
    for (auto _ : state) {
        emptyList();
        const PressTiming view = main.pressLedger();
        viewFirst.push_back(view.usableMs);
        viewWhole.push_back(view.wholeMs);
        block.push_back(view.longestBlockMs);

        emptyList();
        rawFirst.push_back(PressTiming::of(list, screen, [&] { rawScreen.fill(list); }).usableMs);

        emptyList();
        rawWhole.push_back(PressTiming::of(list, book.rows, [&] { rawAll.fill(list); }).wholeMs);

        emptyList();
        double endMs = -1;
        const PressTiming ended = main.pressLedger([&] {
            endWhileLoading = endWhileLoading && main.window.ledgerView().isReading();
            endMs = pressEnd(list, last);
        });
        end.push_back(endMs);
        endBlock.push_back(ended.longestBlockMs);
        if (view.wholeMs < 0 || ended.wholeMs < 0 || endMs < 0 || list.rowCount() != book.rows) {
            state.SkipWithError("a press did not list the whole ledger, or End did not show its last entry");
            return;
        }
    }
    const double vf = median(viewFirst), rf = median(rawFirst), vw = median(viewWhole), rw = median(rawWhole);
    const double b = std::max(median(block), median(endBlock)), e = median(end);
    state.counters["first_view_ms"] = vf;
    state.counters["first_raw_ms"] = rf;
    state.counters["whole_view_ms"] = vw;
    state.counters["whole_raw_ms"] = rw;
    state.counters["block_ms"] = b;
    state.counters["end_ms"] = e;
    const QByteArray utf8Name = book.name.toUtf8();
    const char* name = utf8Name.constData();
    print("ledger %s first screen painted (%d rows): view %.1f ms, raw %.1f ms, ratio %.2f (goal <= 2)", name, screen,
          vf, rf, vf / rf);
    if (smallMs > 0) {
        // Measured alike on both books: view presses one after the other.
        const double alike = firstScreenMs(main, isHuge(book) ? 5 : 9);
        state.counters["first_against_1k"] = alike / smallMs;
        print("ledger %s first screen against the 1k book's, view presses in a row: %.1f ms / %.1f ms = %.2f "
              "(goal <= 1.5)",
              name, alike, smallMs, alike / smallMs);
    }
    print("ledger %s whole ledger listed (last key read, table checked): view %.0f ms, raw %.0f ms, ratio %.2f "
          "(goal <= 1)",
          name, vw, rw, vw / rw);
    print("ledger %s event loop: longest block %.1f ms (goal <= 100 ms); End at the first paint%s: last entry painted "
          "after %.1f ms (goal <= 100 ms)",
          name, b, endWhileLoading ? ", while loading" : "", e);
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
        if (!raw || !view || raw->rows != book.rows || view->rows != book.rows || view->scrollPickMs < 0 ||
            view->wholeMs < 0) {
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
    const double vf = figure(views, &ColdPress::usableMs), vw = figure(views, &ColdPress::wholeMs);
    const double rw = figure(raws, &ColdPress::wholeMs);
    state.counters["first_view_ms"] = vf;
    state.counters["whole_view_ms"] = vw;
    state.counters["whole_raw_ms"] = rw;
    state.counters["rss_shown_mb"] = figure(views, &ColdPress::rssShownMb);
    const QByteArray utf8Name = book.name.toUtf8();
    const char* name = utf8Name.constData();
    print("ledger %s first press (fresh process): first screen painted after %.0f ms, whole ledger listed after %.0f ms "
          "(raw whole fill %.0f ms, ratio %.2f), longest block %.0f ms",
          name, vf, vw, rw, vw / rw, figure(views, &ColdPress::longestBlockMs));
    print("ledger %s scroll to the end and pick a row: %.1f ms", name, figure(views, &ColdPress::scrollPickMs));
    print("ledger %s memory: %.0f MB before the press, %.0f MB with the ledger shown (peak %.0f MB); "
          "raw read into the same list: %.0f MB (peak %.0f MB)",
          name, figure(views, &ColdPress::rssBeforeMb), figure(views, &ColdPress::rssShownMb),
          figure(views, &ColdPress::peakMb), figure(raws, &ColdPress::rssShownMb), figure(raws, &ColdPress::peakMb));
}

[[maybe_unused]] const bool registered = [] {
    for (const BenchBook& book : BenchBook::all()) {
        const bool huge = book.rows >= 1000000;
        const std::string prefix = "ledger/" + book.name.toStdString();
        benchmark::RegisterBenchmark((prefix + "/later_press").c_str(),
                                     [&book](benchmark::State& state) { laterPress(state, book); })
            ->Iterations(huge ? 3 : 7)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((prefix + "/first_press").c_str(),
                                     [&book](benchmark::State& state) { firstPress(state, book); })
            ->Iterations(huge ? 2 : 5)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
