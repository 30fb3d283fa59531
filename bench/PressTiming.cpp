/*
 * Times presses the way a user would see them, from inside a running event loop. A 1 ms beat timer
 * notes each moment the loop is free; a gap between beats is time the loop was blocked. PaintWatch
 * flags the first paint of rows after the press. The loop ends when done() holds or after 600
 * seconds. The helpers below time a scroll-and-click and an End key on an already filled list.
 */
#include "bench/PressTiming.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "toolkit/ReportList.h"

namespace {

// Only a press that hangs is given up on.
constexpr qint64 giveUpNs = 600'000'000'000;

// Flags a paint of the list's viewport while the model has rows. It counts only once armed, so
// paints from before the press are ignored.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(toolkit::ReportList& list)
        : m_list(list)
    {
        m_list.viewport()->installEventFilter(this);
    }
    ~PaintWatch() override { m_list.viewport()->removeEventFilter(this); }
    bool armed = false;
    bool paintedRows = false;

protected:
    // Returns false so that the paint still happens.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (armed && event->type() == QEvent::Paint && m_list.model()->rowCount() > 0)
            paintedRows = true;
        return false;
    }

private:
    toolkit::ReportList& m_list;
};

} // namespace

PressTiming PressTiming::of(toolkit::ReportList& list, int rows, const std::function<void()>& press)
{
    // Done as soon as the model holds at least rows rows.
    return of(list, press, [&list, rows] { return list.model()->rowCount() >= rows; });
}

PressTiming PressTiming::of(toolkit::ReportList& list, const std::function<void()>& press,
                            const std::function<bool()>& done, const std::function<void()>& afterFirstPaint)
{
    PressTiming timing;
    PaintWatch watch(list);
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    qint64 start = -1, usable = -1, whole = -1, lastBeat = 0;

    // A beat whenever the loop is free: the gaps between beats are the times it was blocked.
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(1);
    // Example: if the press blocks the loop from 0 to 250 ms, the next beat arrives at about 250
    // ms and longestBlockMs becomes about 250. Gaps before the press starts are measured but not
    // kept.
    QObject::connect(&beat, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (start >= 0)
            timing.longestBlockMs = std::max(timing.longestBlockMs, double(now - lastBeat) / 1e6);
        lastBeat = now;
        if (start < 0)
            return;
        // usable is the first beat after the rows painted, so it includes the time until the loop
        // is free again. done() is asked only after that.
        if (usable < 0 && watch.paintedRows) {
            usable = now;
            if (afterFirstPaint)
                afterFirstPaint();
        }
        if (usable >= 0 && done())
            whole = now;
        if (whole >= 0 || now - start > giveUpNs)
            loop.quit();
    });
    // The press runs as a queued event inside loop.exec(), as a click would. start is set here, so
    // startup of the loop is not timed.
    QTimer::singleShot(0, &loop, [&] {
        start = lastBeat = clock.nsecsElapsed();
        watch.armed = true;
        press();
    });
    beat.start();
    loop.exec();
    // A press that hit the give-up limit leaves usable or whole at -1, which turns into -1 ms.
    timing.usableMs = usable < 0 ? -1 : double(usable - start) / 1e6;
    timing.wholeMs = whole < 0 ? -1 : double(whole - start) / 1e6;
    return timing;
}

double scrollToEndAndPick(toolkit::ReportList& list)
{
    QElapsedTimer clock;
    clock.start();
    QScrollBar* bar = list.rowScrollBar();
    // The value change is applied by processEvents, and repaint() paints at once so the clock
    // covers the painting.
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    list.viewport()->repaint();
    const int last = list.rowCount() - 1;
    // Clicks the centre of column 1 of the last row. The result is -1 for an empty list (last is
    // -1) or when the click did not make that row current.
    const QRect cell = list.cellRect(last, 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    list.viewport()->repaint();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return last >= 0 && list.currentRow() == last ? ms : -1;
}

double pressEnd(toolkit::ReportList& list, const QString& lastKey)
{
    // With no current row the key would go to the first row, as the item views have it.
    if (list.currentRow() < 0)
        list.setCurrentRow(0);
    list.setFocus();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(&list, Qt::Key_End);
    list.viewport()->repaint();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    const int last = list.rowCount() - 1;
    // The column-0 check makes sure the row reached is the expected last entry and not just
    // whichever row sorts last.
    return last >= 0 && list.currentRow() == last && list.cellText(last, 0) == lastKey ? ms : -1;
}
