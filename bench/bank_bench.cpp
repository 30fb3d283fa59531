// The bank overview (银行、投资) and one bank's detail (明 细) on a book of 10,000 bank operations
// over 50 banks, through the real handlers on a shown main window, against raw SQL filling the
// same units with the same texts and sums: later presses in one process, first presses each in
// a fresh one.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <functional>
#include <optional>

#include "app/MainWindow.h"
#include "bench/BankBook.h"
#include "bench/FreshProcess.h"
#include "bench/PressTiming.h"
#include "bench/RawBank.h"
#include "bench/ShownMainWindow.h"
#include "bench/SideTimes.h"
#include "store/Book.h"
#include "toolkit/ReportList.h"

namespace {

// The main window as the user has it, shown, with the units of the bank overview.
struct ShownBankWindow : ShownMainWindow {
    ShownBankWindow()
    {
        detailButton = find<QPushButton>("按钮6");
        units = {find<toolkit::ReportList>("超级列表框2"), find<toolkit::ReportList>("超级列表框3"),
                 find<toolkit::ReportList>("超级列表框4"), find<QComboBox>("组合框1"),
                 find<QLabel>("透明标签1"), find<QLabel>("透明标签2"), find<QLabel>("透明标签4"),
                 find<QLabel>("透明标签5"), detailButton};
        overviewButton = find<QAction>("tool银行投资");
    }
    template <typename T>
    T* find(const char* name) const
    {
        return window.findChild<T*>(QString::fromUtf8(name));
    }
    bool ok() const { return units.complete() && overviewButton; }
    toolkit::ReportList& balances() const { return *units.balances; }
    // Before a press the lists it fills are emptied, so that neither side pays for freeing the
    // rows of the other. The overview starts with every panel hidden, as after "返回" or another
    // view, so that both sides show the same panels; the detail starts in the overview.
    void beforeOverview()
    {
        for (toolkit::ReportList* l : {units.balances, units.loans, units.trades})
            l->deleteAllRows();
        window.hideAllPanels();
        QApplication::processEvents();
    }
    void beforeDetail()
    {
        units.balances->deleteAllRows();
        QApplication::processEvents();
    }

    // Which panels are shown, every label, title, cell and selector item, folded: two fills that
    // give the same digest show the same screen.
    quint64 screen() const
    {
        quint64 hash = 14695981039346656037ull;
        auto add = [&](const QString& text) {
            hash = (hash ^ quint64(text.size())) * 1099511628211ull;
            for (QChar c : text)
                hash = (hash ^ c.unicode()) * 1099511628211ull;
        };
        for (QWidget* panel : window.panels())
            add(panel->objectName() + (panel->isHidden() ? QStringLiteral(" hidden") : QStringLiteral(" shown")));
        add(units.title->text());
        add(units.prompt->text());
        for (const toolkit::ReportList* l : {units.balances, units.loans, units.trades}) {
            add(QString::number(l->rowCount()));
            for (int column = 0; column < l->columnCount(); ++column)
                add(l->columnTitle(column) + QString::number(l->columnWidth(column)));
            for (int row = 0; row < l->rowCount(); ++row)
                for (int column = 0; column < l->columnCount(); ++column)
                    add(l->cellText(row, column));
        }
        for (int i = 0; i < units.selector->count(); ++i)
            add(units.selector->itemText(i));
        add(units.selector->currentText());
        return hash;
    }

    PressTiming pressOverview(int rows)
    {
        return PressTiming::of(balances(), rows, [this] { overviewButton->trigger(); });
    }
    PressTiming pressDetail(int rows) { return PressTiming::of(balances(), rows, [this] { detailButton->click(); }); }
    PressTiming rawOverview(RawBank& raw, int rows)
    {
        return PressTiming::of(balances(), rows, [&] { raw.fillOverview(units); });
    }
    PressTiming rawDetail(RawBank& raw, int rows)
    {
        return PressTiming::of(balances(), rows, [&] { raw.fillDetail(balances(), units.selector->currentText()); });
    }

    BankUnits units;
    QAction* overviewButton = nullptr;
    QPushButton* detailButton = nullptr;
};

constexpr int kOverviewRows = BankBook::banks + 1;

void report(benchmark::State& state, const char* what, double view, double raw)
{
    putRatio(state, view, raw);
    print("bank %s: view %.2f ms, raw %.2f ms, ratio %.2f (goal <= 1.5)", what, view, raw, view / raw);
}

// The book in place, the window shown and the raw connection open; false when any failed.
bool prepare(ShownBankWindow& main, RawBank& raw)
{
    const QString directory = BankBook::directory();
    if (directory.isEmpty())
        return false;
    store::setBookDirectory(directory);
    return main.ok() && raw.open(store::bookPath());
}

// Both sides in turn, each starting from what before leaves.
void laterPresses(benchmark::State& state, const std::function<void()>& before, const std::function<PressTiming()>& view,
                  const std::function<PressTiming()>& raw, const char* what)
{
    const SideTimes ms = alternate(
        state,
        [&] {
            before();
            return view().usableMs;
        },
        [&] {
            before();
            return raw().usableMs;
        });
    report(state, what, median(ms.view), median(ms.raw));
}

void overviewLaterPress(benchmark::State& state)
{
    ShownBankWindow main;
    RawBank raw;
    if (!prepare(main, raw)) {
        state.SkipWithError("no book, no main window or no raw connection");
        return;
    }
    main.beforeOverview();
    main.pressOverview(kOverviewRows);
    const quint64 view = main.screen();
    main.beforeOverview();
    main.rawOverview(raw, kOverviewRows);
    if (main.balances().rowCount() != kOverviewRows || main.screen() != view) {
        state.SkipWithError("the overview and the raw read show different texts");
        return;
    }
    laterPresses(
        state, [&] { main.beforeOverview(); }, [&] { return main.pressOverview(kOverviewRows); },
        [&] { return main.rawOverview(raw, kOverviewRows); }, "overview later press");
}

void detailLaterPress(benchmark::State& state)
{
    ShownBankWindow main;
    RawBank raw;
    if (!prepare(main, raw)) {
        state.SkipWithError("no book, no main window or no raw connection");
        return;
    }
    main.pressOverview(kOverviewRows);
    main.pressDetail(3);
    const int rows = main.balances().rowCount();
    const quint64 view = main.screen();
    main.beforeDetail();
    main.rawDetail(raw, rows);
    if (rows < 3 || main.screen() != view) {
        state.SkipWithError("the detail and the raw read show different texts");
        return;
    }
    laterPresses(
        state, [&] { main.beforeDetail(); }, [&] { return main.pressDetail(rows); }, [&] { return main.rawDetail(raw, rows); },
        "detail later press");
}

// First presses: in a fresh process each, the book's pages not yet read, the key not yet derived.
std::optional<double> freshPress(bool view, bool detail)
{
    ShownBankWindow main;
    RawBank raw;
    const QString directory = BankBook::directory();
    if (directory.isEmpty() || !main.ok())
        return std::nullopt;
    store::setBookDirectory(directory);
    PressTiming timing;
    if (!detail) {
        timing = view ? main.pressOverview(kOverviewRows)
                      : PressTiming::of(main.balances(), kOverviewRows, [&] {
                            if (raw.open(store::bookPath()))
                                raw.fillOverview(main.units);
                        });
        if (main.balances().rowCount() != kOverviewRows)
            return std::nullopt;
    } else {
        // The detail follows the overview that opened the book, as its button does.
        if (view)
            main.pressOverview(kOverviewRows);
        else if (!raw.open(store::bookPath()) || main.rawOverview(raw, kOverviewRows).usableMs < 0)
            return std::nullopt;
        timing = view ? main.pressDetail(3) : main.rawDetail(raw, 3);
        if (main.balances().rowCount() < 3)
            return std::nullopt;
    }
    return timing.usableMs < 0 ? std::nullopt : std::optional<double>(timing.usableMs);
}

void firstPress(benchmark::State& state, const QString& name, const char* what)
{
    if (BankBook::directory().isEmpty()) {
        state.SkipWithError("no book");
        return;
    }
    const std::optional<SideTimes> ms = freshPresses(state, name + QStringLiteral("-view"), name + QStringLiteral("-raw"));
    if (!ms)
        return;
    report(state, what, median(ms->view), median(ms->raw));
}

[[maybe_unused]] const bool registered = [] {
    fresh::add(QStringLiteral("bank-overview-view"), [] { return freshPress(true, false); });
    fresh::add(QStringLiteral("bank-overview-raw"), [] { return freshPress(false, false); });
    fresh::add(QStringLiteral("bank-detail-view"), [] { return freshPress(true, true); });
    fresh::add(QStringLiteral("bank-detail-raw"), [] { return freshPress(false, true); });
    benchmark::RegisterBenchmark("bank/overview/later_press", overviewLaterPress)
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bank/overview/first_press",
                                 [](benchmark::State& state) {
                                     firstPress(state, QStringLiteral("bank-overview"), "overview first press");
                                 })
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bank/detail/later_press", detailLaterPress)->Iterations(20)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bank/detail/first_press",
                                 [](benchmark::State& state) {
                                     firstPress(state, QStringLiteral("bank-detail"), "detail first press");
                                 })
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
