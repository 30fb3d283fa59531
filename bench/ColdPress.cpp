/*
 * Runs one press in a child copy of the bench binary and reads its figures back. The parent side,
 * run, starts the child with a side argument and a book argument and parses the "key=value" line
 * the child prints. The child side, runChild, reads those same two arguments in main, opens the
 * named book, shows the main window and times either the view's own press or the raw SQLite fill.
 * The printed keys and the keys parsed here must stay the same, because an unknown key is ignored
 * and a missing one reads as 0.
 */
#include "bench/ColdPress.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <map>

#include "bench/BenchBook.h"
#include "bench/RawLedger.h"
#include "bench/ResidentMemory.h"
#include "bench/ShownMainWindow.h"
#include "store/Book.h"

namespace {

const QString sideArgument = QStringLiteral("--cold-press=");
const QString bookArgument = QStringLiteral("--book=");

} // namespace

std::optional<ColdPress> ColdPress::run(Side side, const BenchBook& book)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  {sideArgument + (side == Side::View ? QStringLiteral("view") : QStringLiteral("raw")),
                   bookArgument + book.name});
    // Waits with no timeout; any crash, signal or nonzero exit code counts as failure, and the
    // child's error output is passed on.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s", process.readAllStandardError().constData());
        return std::nullopt;
    }
    std::map<QString, double> figures;
    // simplified() collapses the trailing newline and repeated spaces, so "usable_ms=12.5
    // rows=100000\n" splits into exactly two pairs.
    for (const QString& pair : QString::fromUtf8(process.readAllStandardOutput()).simplified().split(QLatin1Char(' '))) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        // Requiring equals > 0 skips pieces with no '=' or with an empty key.
        if (equals > 0)
            figures[pair.left(equals)] = pair.mid(equals + 1).toDouble();
    }
    // A missing "rows" means the child did not reach its final print. Other missing keys read as 0
    // through the map's operator[], not as the struct's -1 defaults.
    if (!figures.count(QStringLiteral("rows")))
        return std::nullopt;
    ColdPress press;
    press.usableMs = figures[QStringLiteral("usable_ms")];
    press.wholeMs = figures[QStringLiteral("whole_ms")];
    press.longestBlockMs = figures[QStringLiteral("block_ms")];
    press.rssBeforeMb = figures[QStringLiteral("rss_before_mb")];
    press.rssShownMb = figures[QStringLiteral("rss_shown_mb")];
    press.peakMb = figures[QStringLiteral("peak_mb")];
    press.scrollPickMs = figures[QStringLiteral("scroll_pick_ms")];
    press.rows = int(figures[QStringLiteral("rows")]);
    return press;
}

// Gives nullopt when no side argument is present, so main goes on with its normal run. Gives exit
// 2 for an unknown book, a book directory that could not be written or an unknown side, and exit 1
// when the window did not come up.
std::optional<int> ColdPress::runChild(const QStringList& arguments)
{
    QString side, name;
    for (const QString& argument : arguments) {
        if (argument.startsWith(sideArgument))
            side = argument.mid(sideArgument.size());
        else if (argument.startsWith(bookArgument))
            name = argument.mid(bookArgument.size());
    }
    if (side.isEmpty())
        return std::nullopt;
    const BenchBook* book = BenchBook::named(name);
    const QString directory = book ? book->directory() : QString();
    if (directory.isEmpty() || (side != QLatin1String("view") && side != QLatin1String("raw")))
        return 2;
    // Must be set before the window is built, so that the window opens this book.
    store::setBookDirectory(directory);
    ShownMainWindow main;
    if (!main.ok())
        return 1;
    RawLedger raw;
    // Taken with the window already shown, so rssBeforeMb leaves out the press.
    const ResidentMemory before = ResidentMemory::now();
    // On the raw side, the connection is opened inside the timed press, so key derivation counts
    // as it does for the view. If it fails, no rows arrive and the timing waits until the give-up
    // limit. book is non-null here because the directory check above passed.
    const PressTiming timing = side == QLatin1String("view") ? main.pressLedger()
                                                             : PressTiming::of(*main.list, book->rows, [&] {
                                                                   if (raw.open(store::bookPath()))
                                                                       raw.fill(*main.list);
                                                               });
    const ResidentMemory shown = ResidentMemory::now();
    const int rows = main.list->rowCount();
    // Runs after the press has finished, on the full list.
    const double scrollPick = scrollToEndAndPick(*main.list);
    std::printf("usable_ms=%.3f whole_ms=%.3f block_ms=%.3f rss_before_mb=%.1f rss_shown_mb=%.1f peak_mb=%.1f "
                "scroll_pick_ms=%.3f rows=%d\n",
                timing.usableMs, timing.wholeMs, timing.longestBlockMs, before.rssMb, shown.rssMb, shown.peakMb,
                scrollPick, rows);
    return 0;
}
