// The monthly statistics by reason and by member and the yearly statistics on the book of 100,000
// entries: "确 定" pressed on a shown main window against the raw C read of the same rows into
// the same list, labels and charts through the same figures. Later presses in this process, first
// presses each in a fresh one. A press is timed from the click until its handler returns; the
// painting after it is the same on both sides and left out.
//
// Beside them, a month of 2,000 and one of 10,000 reasons: as many groups, rows and bars. There
// the chart's layout is the cost, and it runs once the handler has returned, so a press is timed
// until the loop has laid out and painted what it wrote, on both sides.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <functional>
#include <optional>
#include <sqlcipher/sqlite3.h>
#include <utility>

#include "bench/BenchBook.h"
#include "bench/FreshProcess.h"
#include "bench/PaintSeen.h"
#include "bench/GeneratedBook.h"
#include "bench/RawStats.h"
#include "bench/ShownMainWindow.h"
#include "bench/SideTimes.h"
#include "store/Book.h"
#include "store/Tables.h"
#include "toolkit/BarChart.h"
#include "toolkit/ChartCanvas.h"
#include "toolkit/PieChart.h"
#include "toolkit/ReportList.h"

namespace {

struct StatsPress {
    const char* name;     // in the benchmark's and the fresh process's names
    const char* title;    // in the printed figures
    const char* command;  // the menu item that sets the view up
    const char* button;   // its "确 定"
    QString groupField;   // empty for the yearly statistics
};

const StatsPress kPresses[] = {
    {"month_reason", "month by reason", "action月统计", "按钮2", store::field::事由},
    {"month_member", "month by member", "action成员月统计", "按钮3", store::field::支配人员},
    {"year", "year", "action年统计", "按钮1", QString()},
};

const BenchBook& book()
{
    return *BenchBook::named(QStringLiteral("100k"));
}

double timedMs(const std::function<void()>& press)
{
    QElapsedTimer clock;
    clock.start();
    press();
    return double(clock.nsecsElapsed()) / 1e6;
}

// The main window with the statistics view set up, before its first press.
struct StatsWindow {
    explicit StatsWindow(const StatsPress& p)
        : press(p)
        , units(RawStats::Units::of(main.window))
        , button(main.window.findChild<QPushButton*>(QString::fromUtf8(p.button)))
    {
        if (QAction* command = main.window.findChild<QAction*>(QString::fromUtf8(p.command)))
            command->trigger();
        QApplication::processEvents();
    }
    bool ok() const { return units.ok() && button && !button->isHidden(); }
    void pressView() { button->click(); }
    bool pressRaw(RawStats& raw)
    {
        return press.groupField.isEmpty() ? raw.year(units) : raw.month(units, press.groupField);
    }

    // Everything the press wrote, folded: two presses that give the same digest showed the same.
    quint64 digest() const
    {
        quint64 hash = 14695981039346656037ull;
        auto add = [&](quint64 value) { hash = (hash ^ value) * 1099511628211ull; };
        auto addText = [&](const QString& text) {
            add(quint64(text.size()));
            for (QChar c : text)
                add(c.unicode());
        };
        const toolkit::ReportList& list = *units.list;
        add(quint64(list.rowCount()));
        for (int row = 0; row < list.rowCount(); ++row)
            for (int column = 0; column < list.columnCount(); ++column) {
                addText(list.cellText(row, column));
                add(quint64(list.cellImage(row, column) + 1));
            }
        addText(units.bar->title());
        for (int c = 0; c < units.bar->categoryCount(); ++c) {
            addText(units.bar->categoryLabel(c));
            for (int s : {0, 1})
                addText(QString::number(units.bar->value(s, c), 'g', 17));
        }
        addText(units.pie->title());
        for (int s : {0, 1})
            addText(QString::number(units.pie->value(s), 'g', 17));
        addText(units.title->text());
        return hash;
    }

    const StatsPress& press;
    ShownMainWindow main;
    RawStats::Units units;
    QPushButton* button = nullptr;
};

QString freshName(const StatsPress& p, bool raw)
{
    return QStringLiteral("stats/%1/%2").arg(QString::fromLatin1(p.name), raw ? QStringLiteral("raw") : QStringLiteral("view"));
}

// The fresh process's press: the book's key derived anew, its pages read and decrypted again, and
// on the raw side its statements prepared, all in the press.
std::optional<double> freshPress(const StatsPress& p, bool raw)
{
    const QString directory = book().directory();
    if (directory.isEmpty())
        return std::nullopt;
    store::setBookDirectory(directory);
    StatsWindow window(p);
    if (!window.ok())
        return std::nullopt;
    RawStats rawStats;
    bool pressed = true;
    const double ms = raw ? timedMs([&] { pressed = rawStats.open(store::bookPath()) && window.pressRaw(rawStats); })
                          : timedMs([&] { window.pressView(); });
    if (!pressed || window.units.list->rowCount() < 2)
        return std::nullopt;
    return ms;
}

[[maybe_unused]] const bool freshRegistered = [] {
    for (const StatsPress& p : kPresses)
        for (bool raw : {false, true})
            fresh::add(freshName(p, raw), [&p, raw] { return freshPress(p, raw); });
    return true;
}();

// Later presses: the view and the raw read in turn, each after the other's press has painted.
void laterPress(benchmark::State& state, const StatsPress& p)
{
    const QString directory = book().directory();
    if (directory.isEmpty()) {
        state.SkipWithError("no book");
        return;
    }
    store::setBookDirectory(directory);
    StatsWindow window(p);
    RawStats raw;
    if (!window.ok() || !raw.open(store::bookPath())) {
        state.SkipWithError("no statistics view or no book");
        return;
    }
    // The first press of each derives the key and prepares: fresh processes time those.
    window.pressView();
    const quint64 viewShown = window.digest();
    const int rows = window.units.list->rowCount();
    if (!window.pressRaw(raw) || window.digest() != viewShown || rows < 2) {
        state.SkipWithError("the view and the raw read showed different figures");
        return;
    }
    const SideTimes ms = alternate(
        state,
        [&] {
            const double pressMs = timedMs([&] { window.pressView(); });
            QApplication::processEvents();
            return pressMs;
        },
        [&] {
            const double pressMs = timedMs([&] { window.pressRaw(raw); });
            QApplication::processEvents();
            return pressMs;
        });
    const double v = median(ms.view), r = median(ms.raw);
    putRatio(state, v, r);
    print("stats 100k %s (%s%s, %d rows) later press: view %.2f ms, raw %.2f ms, ratio %.2f (goal <= 1.5)", p.title,
          qPrintable(window.units.year->text()), p.groupField.isEmpty() ? "" : qPrintable(window.units.month->text()),
          rows, v, r, v / r);
}

// First presses, each side in its own fresh process, in turn.
void firstPress(benchmark::State& state, const StatsPress& p)
{
    const std::optional<SideTimes> ms = freshPresses(state, freshName(p, false), freshName(p, true));
    if (!ms)
        return;
    const double v = median(ms->view), r = median(ms->raw);
    putRatio(state, v, r);
    print("stats 100k %s first press: view %.1f ms, raw %.1f ms, ratio %.2f (goal <= 1.5)", p.title, v, r, v / r);
}

// A book whose June 2010 holds groups reasons, each with an income and an expense, written once
// beside the generated books.
QString groupsBook(int groups)
{
    const QString directory = generatedBooksRoot() + QStringLiteral("/groups-%1").arg(groups);
    if (QFile::exists(directory + QStringLiteral("/库.mdb")))
        return directory;
    const auto fill = [groups](sqlite3* db) {
        sqlite3_stmt* insert = nullptr;
        const char* sql = "INSERT INTO \"收支表\" (\"收支\", \"日期\", \"事由\", \"支配人员\", \"金额\","
                          " \"月份\", \"年份\") VALUES (?, '2010-06-15T12:00:00', ?, '爸爸', ?, '6', '2010')";
        bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
                  sqlite3_prepare_v2(db, sql, -1, &insert, nullptr) == SQLITE_OK;
        for (int g = 0; ok && g < groups; ++g)
            for (int kind = 0; ok && kind < 2; ++kind) {
                const QByteArray reason = QStringLiteral("事由%1").arg(g, 5, 10, QLatin1Char('0')).toUtf8();
                sqlite3_bind_text(insert, 1, kind == 0 ? "收入" : "支出", -1, SQLITE_STATIC);
                sqlite3_bind_text(insert, 2, reason.constData(), int(reason.size()), SQLITE_TRANSIENT);
                sqlite3_bind_double(insert, 3, kind == 0 ? 1000.0 + g % 97 : 10.5 + g % 89);
                ok = sqlite3_step(insert) == SQLITE_DONE;
                sqlite3_reset(insert);
            }
        sqlite3_finalize(insert);
        return ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    return writeGeneratedBook(directory, fill) ? directory : QString();
}

// Later presses of the month by reason on a month of so many groups, each side timed until the
// loop has laid out and painted what it wrote.
void groupsPress(benchmark::State& state, int groups)
{
    const QString directory = groupsBook(groups);
    if (directory.isEmpty()) {
        state.SkipWithError("no book");
        return;
    }
    store::setBookDirectory(directory);
    StatsWindow window(kPresses[0]);
    RawStats raw;
    if (!window.ok() || !raw.open(store::bookPath())) {
        state.SkipWithError("no statistics view or no book");
        return;
    }
    // Each press finds the chart as another month left it (twelve bars, drawn), not already
    // holding its groups: it lays them all out. It is timed until the chart has painted them and
    // the loop has served what that painting left.
    QWidget* canvas = window.units.bar->findChild<toolkit::ChartCanvas*>()->viewport();
    const auto drawn = [&window, canvas](const std::function<void()>& press) {
        window.units.bar->setCategoryCount(12);
        QApplication::processEvents();
        QApplication::processEvents();
        return timedMs([&] {
            PaintSeen seen(canvas);
            press();
            QElapsedTimer limit;
            limit.start();
            while (!seen.painted && limit.elapsed() < 60000)
                QApplication::processEvents();
            QApplication::processEvents();
        });
    };
    drawn([&] { window.pressView(); });
    const quint64 viewShown = window.digest();
    const int rows = window.units.list->rowCount();
    drawn([&] { window.pressRaw(raw); });
    if (window.digest() != viewShown || rows != groups + 1) {
        state.SkipWithError("the view and the raw read showed different figures");
        return;
    }
    const SideTimes ms = alternate(
        state, [&] { return drawn([&] { window.pressView(); }); },
        [&] { return drawn([&] { window.pressRaw(raw); }); });
    const double v = median(ms.view), r = median(ms.raw);
    putRatio(state, v, r);
    print("stats month by reason, %d groups, later press until drawn: view %.0f ms, raw %.0f ms, ratio %.2f "
          "(goal <= %d ms)",
          groups, v, r, v / r, groups <= 2000 ? 300 : 1000);
}

[[maybe_unused]] const bool registered = [] {
    for (const StatsPress& p : kPresses) {
        const std::string prefix = std::string("stats/") + p.name;
        benchmark::RegisterBenchmark((prefix + "/later_press").c_str(),
                                     [&p](benchmark::State& state) { laterPress(state, p); })
            ->Iterations(61)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((prefix + "/first_press").c_str(),
                                     [&p](benchmark::State& state) { firstPress(state, p); })
            ->Iterations(7)
            ->Unit(benchmark::kMillisecond);
    }
    for (const auto& [groups, iterations] : {std::pair{2000, 11}, std::pair{10000, 5}})
        benchmark::RegisterBenchmark(QStringLiteral("stats/groups_%1/later_press").arg(groups).toStdString().c_str(),
                                     [groups = groups](benchmark::State& state) { groupsPress(state, groups); })
            ->Iterations(iterations)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
