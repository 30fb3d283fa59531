// "确 定" of the two trend views on the 100k book with five members, against the raw C read of
// the same sums into the same chart: later presses in this process, first presses each in a
// fresh one. As in the statistics' bench, a press is timed from the click until its handler
// returns, and that ratio is the one held against the goal; the time until the chart has painted
// its new lines (the painting is the same on both sides) is given beside it.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <sqlcipher/sqlite3.h>
#include <string>
#include <vector>

#include "bench/BenchBook.h"
#include "bench/FreshProcess.h"
#include "bench/PaintSeen.h"
#include "bench/GeneratedBook.h"
#include "bench/RawTrend.h"
#include "bench/ShownMainWindow.h"
#include "bench/SideTimes.h"
#include "store/Book.h"
#include "toolkit/ChartCanvas.h"
#include "toolkit/LineChart.h"

namespace {

const char* const kMembers[] = {"爸爸", "妈妈", "小明", "小红", "奶奶"};

// The 100k book with the five members who typed its entries as operators of 用户, written once
// beside the generated books.
QString membersBook()
{
    const BenchBook* base = BenchBook::named(QStringLiteral("100k"));
    const QString from = base ? base->directory() : QString();
    if (from.isEmpty())
        return QString();
    const QString directory = from + QStringLiteral("-members");
    if (QFile::exists(directory + QStringLiteral("/库.mdb")))
        return directory;
    const auto addMembers = [](sqlite3* db) {
        for (const char* member : kMembers) {
            const std::string sql = std::string("INSERT INTO \"用户\" (\"用户\", \"密码\", \"级别\") VALUES ('") +
                                    member + "', '', '操作员')";
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                return false;
        }
        return true;
    };
    return writeGeneratedBook(directory, addMembers, from + QStringLiteral("/库.mdb")) ? directory : QString();
}

// One press: the milliseconds until the handler returned, and until the chart had painted (-1
// when it did not within ten seconds).
struct Press {
    double handlerMs = -1;
    double paintedMs = -1;
};

Press paintedPress(toolkit::LineChart& chart, const std::function<void()>& press)
{
    PaintSeen seen(chart.findChild<toolkit::ChartCanvas*>()->viewport());
    QElapsedTimer clock;
    clock.start();
    press();
    Press timing;
    timing.handlerMs = double(clock.nsecsElapsed()) / 1e6;
    while (!seen.painted && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (seen.painted)
        timing.paintedMs = double(clock.nsecsElapsed()) / 1e6;
    return timing;
}

// Which trend: the view command, its button and the raw read of the same sums.
struct Trend {
    const char* name;
    const char* command;
    const char* button;
    bool (RawTrend::*raw)(toolkit::LineChart&, const QString&);
};

const Trend kTrends[] = {
    {"income_expense", "tool收支走势", "按钮4", &RawTrend::incomeExpense},
    {"spending", "tool支出趋势", "按钮5", &RawTrend::spending},
};

// The main window shown on the members' book with the trend's view set up, as the user has it
// before pressing "确 定".
struct TrendWindow {
    explicit TrendWindow(const Trend& trend)
        : trend(trend)
    {
        chart = main.window.findChild<toolkit::LineChart*>(QStringLiteral("收支走势图"));
        button = main.window.findChild<QPushButton*>(QString::fromUtf8(trend.button));
        year = main.window.findChild<QLineEdit*>(QStringLiteral("编辑框1"));
    }
    bool ok() const { return chart && button && year; }
    // The view command, which zeroes the points, so that every press draws new lines.
    void setUp()
    {
        main.window.findChild<QAction*>(QString::fromUtf8(trend.command))->trigger();
        QApplication::processEvents();
    }
    Press pressView()
    {
        setUp();
        return paintedPress(*chart, [&] { button->click(); });
    }
    Press pressRaw(RawTrend& raw, bool open)
    {
        setUp();
        return paintedPress(*chart, [&] {
            if (!open || raw.open(store::bookPath()))
                (raw.*trend.raw)(*chart, year->text());
        });
    }
    // Every series' name and every point: two presses that give the same drew the same lines.
    QStringList lines() const
    {
        QStringList out{chart->title()};
        for (int s = 0; s < chart->seriesCount(); ++s) {
            QString line = chart->seriesName(s);
            for (int k = 0; k < chart->pointCount(); ++k)
                line += QStringLiteral(" %1").arg(chart->value(s, k), 0, 'g', 17);
            out << line;
        }
        return out;
    }

    const Trend& trend;
    ShownMainWindow main;
    toolkit::LineChart* chart = nullptr;
    QPushButton* button = nullptr;
    QLineEdit* year = nullptr;
};

QString freshName(const Trend& trend, bool raw, bool untilPainted)
{
    return QStringLiteral("trend-%1-%2%3")
        .arg(QString::fromLatin1(trend.name), raw ? QStringLiteral("raw") : QStringLiteral("view"),
             untilPainted ? QStringLiteral("-painted") : QString());
}

// Later presses: the view and the raw read in turn, each on the chart the other drew.
void laterPress(benchmark::State& state, const Trend& trend)
{
    const QString directory = membersBook();
    if (directory.isEmpty()) {
        state.SkipWithError("no book");
        return;
    }
    store::setBookDirectory(directory);
    TrendWindow window(trend);
    RawTrend raw;
    if (!window.ok() || !raw.open(store::bookPath())) {
        state.SkipWithError("no main window or no book");
        return;
    }
    // The first press of each opens the book and fills the caches: fresh processes time those.
    window.pressView();
    const QStringList viewLines = window.lines();
    window.pressRaw(raw, false);
    if (window.lines() != viewLines || window.chart->seriesCount() == 0) {
        state.SkipWithError("the view and the raw read drew different lines");
        return;
    }
    SideTimes painted;
    const SideTimes ms = alternate(
        state,
        [&] {
            const Press p = window.pressView();
            painted.view.push_back(p.paintedMs);
            return p.handlerMs;
        },
        [&] {
            const Press p = window.pressRaw(raw, false);
            painted.raw.push_back(p.paintedMs);
            return p.handlerMs;
        });
    if (std::ranges::min(painted.view) < 0 || std::ranges::min(painted.raw) < 0) {
        state.SkipWithError("a press did not paint");
        return;
    }
    const double v = median(ms.view), r = median(ms.raw);
    const double pv = median(painted.view), pr = median(painted.raw);
    putRatio(state, v, r);
    state.counters["painted_ratio"] = pv / pr;
    print("trend %s 100k later press: view %.2f ms, raw %.2f ms, ratio %.2f (goal <= 1.5); until painted: view %.1f ms, "
          "raw %.1f ms, ratio %.2f",
          trend.name, v, r, v / r, pv, pr, pv / pr);
}

// First presses, each side in its own fresh process, in turn: until the handler returns (held
// against the goal), or until the chart has painted.
void firstPress(benchmark::State& state, const Trend& trend, bool untilPainted)
{
    if (membersBook().isEmpty()) {
        state.SkipWithError("no book");
        return;
    }
    const std::optional<SideTimes> ms =
        freshPresses(state, freshName(trend, false, untilPainted), freshName(trend, true, untilPainted));
    if (!ms)
        return;
    const double v = median(ms->view), r = median(ms->raw);
    putRatio(state, v, r);
    if (untilPainted)
        print("trend %s 100k first press until painted: view %.1f ms, raw %.1f ms, ratio %.2f", trend.name, v, r, v / r);
    else
        print("trend %s 100k first press: view %.1f ms, raw %.1f ms, ratio %.2f (goal <= 1.5)", trend.name, v, r, v / r);
}

// The fresh process's press: the window set up untimed, then the one press, the raw side opening
// its connection within it as the view opens the book within its press.
std::optional<double> freshPress(const Trend& trend, bool raw, bool untilPainted)
{
    const QString directory = membersBook();
    if (directory.isEmpty())
        return std::nullopt;
    store::setBookDirectory(directory);
    TrendWindow window(trend);
    if (!window.ok())
        return std::nullopt;
    RawTrend rawTrend;
    const Press press = raw ? window.pressRaw(rawTrend, true) : window.pressView();
    if (press.paintedMs < 0 || window.chart->seriesCount() == 0)
        return std::nullopt;
    return untilPainted ? press.paintedMs : press.handlerMs;
}

[[maybe_unused]] const bool registered = [] {
    for (const Trend& trend : kTrends) {
        const std::string prefix = std::string("trend/") + trend.name;
        benchmark::RegisterBenchmark((prefix + "/later_press").c_str(),
                                     [&trend](benchmark::State& state) { laterPress(state, trend); })
            ->Iterations(61)
            ->Unit(benchmark::kMillisecond);
        for (bool untilPainted : {false, true}) {
            benchmark::RegisterBenchmark((prefix + (untilPainted ? "/first_press_painted" : "/first_press")).c_str(),
                                         [&trend, untilPainted](benchmark::State& state) {
                                             firstPress(state, trend, untilPainted);
                                         })
                ->Iterations(7)
                ->Unit(benchmark::kMillisecond);
            for (bool raw : {false, true})
                fresh::add(freshName(trend, raw, untilPainted),
                           [&trend, raw, untilPainted] { return freshPress(trend, raw, untilPainted); });
        }
    }
    return true;
}();

} // namespace
