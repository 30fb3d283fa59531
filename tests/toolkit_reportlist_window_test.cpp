// A list of a source's rows shows the view only a window of them; to the user it is a plain list
// of every row. Each case drives both with the same keys, wheel and bar, or holds a million-row
// list to what a plain list would show.
#include <QApplication>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>

#include "tests/ListTooltip.h"
#include "tests/NumberedRowSource.h"
#include "toolkit/ReportList.h"
#include "toolkit/ReportModel.h"

using toolkit::ReportList;

namespace {

constexpr int window = toolkit::ReportModel::sourceWindow;
constexpr int millionRows = 1000000;
const QStringList keys{"a", "b", "c"};

void setUp(ReportList& list)
{
    list.setColumns({{QStringLiteral("A"), 120}, {QStringLiteral("B"), 120}, {QStringLiteral("C"), 120}});
    list.resize(300, 200);
}

void show(ReportList& list)
{
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QApplication::processEvents();
}

// What the user sees of the rows: the current row, the bar, the rows in sight and which of them
// is marked.
struct Seen {
    int current = -1;
    int top = -1;      // the bar's value
    int lastTop = -1;  // the bar's maximum
    int page = -1;
    int shownTop = -1;       // the row drawn at the top of the rows
    QString marked;          // the text of the row marked in sight, empty for none
    int markedAt = -1;       // its row
    int horizontal = -1;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os)
{
    *os << "current " << s.current << ", bar " << s.top << " of " << s.lastTop << " (page " << s.page
        << "), top row shown " << s.shownTop << ", marked in sight " << s.markedAt << " \"" << s.marked.toStdString()
        << "\", horizontal " << s.horizontal;
}

// The bar the user drags: for rows appended, the view's own bar is the reference.
QScrollBar* userBar(ReportList& list)
{
    return list.reportModel()->hasSource() ? list.rowScrollBar() : list.verticalScrollBar();
}

Seen seen(ReportList& list)
{
    Seen s;
    s.current = list.currentRow();
    const QScrollBar* bar = userBar(list);
    s.top = bar->value();
    s.lastTop = bar->maximum();
    s.page = bar->pageStep();
    s.shownTop = list.rowAt(QPoint(2, 2));
    s.horizontal = list.horizontalScrollBar()->value();
    for (int y = 1; y < list.viewport()->height(); y += 4) {
        const QModelIndex index = list.indexAt(QPoint(2, y));
        if (index.isValid() && list.selectionModel()->isRowSelected(index.row(), QModelIndex())) {
            s.marked = list.cellText(list.rowAt(QPoint(2, y)), 0);
            s.markedAt = list.rowAt(QPoint(2, y));
            break;
        }
    }
    return s;
}

void wheel(ReportList& list, int notches)
{
    const QPoint at = list.viewport()->rect().center();
    QWheelEvent event(at, list.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list.viewport(), &event);
}

// The handle of a vertical scroll bar, in its own coordinates.
QRect handleOf(QScrollBar& bar)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.subControls = QStyle::SC_All;
    option.orientation = Qt::Vertical;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
}

// The user drags the bar's handle to the bottom of the bar, or past it.
void dragHandleTo(QScrollBar& bar, int y)
{
    const QPoint from = handleOf(bar).center();
    QTest::mousePress(&bar, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from.x(), y), bar.mapToGlobal(QPointF(from.x(), y)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&bar, &move);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(from.x(), y));
}

// The last row drawn whole at the bottom of the rows.
int lastRowInSight(ReportList& list)
{
    const int top = list.rowAt(QPoint(2, 2));
    const int height = list.cellRect(top, 0).height();
    const int whole = list.viewport()->height() / height;
    return list.rowAt(QPoint(2, (whole - 1) * height + height / 2));
}

// A plain list filled by hand and a list of a source's rows with the same texts and size.
class SideBySide : public ::testing::Test {
protected:
    // Enough for the source's list to move its window twice over.
    static constexpr int rows = 3 * window + 500;

    void SetUp() override
    {
        setUp(plain);
        setUp(windowed);
        for (int r = 0; r < rows; ++r) {
            const int row = plain.appendRow();
            for (int c = 0; c < keys.size(); ++c)
                plain.setCellText(row, c, NumberedRowSource::text(row, keys[c]));
        }
        windowed.setRowSource(&source, rows);
        show(plain);
        show(windowed);
        ASSERT_EQ(seen(windowed), seen(plain));
        ASSERT_GT(seen(plain).lastTop, 0);
    }

    // Does the same to both lists `times` times, comparing what they show after each; returns
    // how many windows the source's list went through.
    int both(const std::function<void(ReportList&)>& action, int times = 1)
    {
        QSet<int> bases{windowed.reportModel()->windowBase()};
        for (int i = 0; i < times; ++i) {
            action(plain);
            action(windowed);
            bases.insert(windowed.reportModel()->windowBase());
            const Seen expected = seen(plain);
            const Seen actual = seen(windowed);
            if (!(actual == expected)) {
                ADD_FAILURE() << "after step " << i + 1 << " of " << times << ": " << ::testing::PrintToString(actual)
                              << "\n  a plain list shows " << ::testing::PrintToString(expected);
                break;
            }
        }
        // Whatever moves of the window are left for the event loop change nothing the user sees.
        QApplication::processEvents();
        EXPECT_EQ(seen(windowed), seen(plain));
        return int(bases.size());
    }

    ReportList plain;
    ReportList windowed;
    NumberedRowSource source{keys};
};

void key(ReportList& list, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(&list, key, modifiers);
}

TEST_F(SideBySide, ArrowKeysMoveOneRowAcrossEveryWindowEdge)
{
    // Down with no current row picks the first one.
    EXPECT_GT(both([](ReportList& l) { key(l, Qt::Key_Down); }, 2 * window + 100), 2);
    EXPECT_EQ(windowed.currentRow(), 2 * window + 99);
    EXPECT_GT(both([](ReportList& l) { key(l, Qt::Key_Up); }, 2 * window + 200), 2);
    EXPECT_EQ(windowed.currentRow(), 0);
}

TEST_F(SideBySide, PageKeysLandWhereAPlainListDoes)
{
    const int presses = 2 * window / seen(plain).page + 5;
    EXPECT_GT(both([](ReportList& l) { key(l, Qt::Key_PageDown); }, presses), 2);
    EXPECT_GT(both([](ReportList& l) { key(l, Qt::Key_PageUp); }, presses / 2), 1);
    both([](ReportList& l) { key(l, Qt::Key_End); });
    EXPECT_EQ(windowed.currentRow(), rows - 1);
    EXPECT_GT(both([](ReportList& l) { key(l, Qt::Key_PageUp); }, presses), 2);
}

TEST_F(SideBySide, TheWheelScrollsTheSameStepAcrossEveryWindowEdge)
{
    const int notches = (2 * window + 300) / 3;
    EXPECT_GT(both([](ReportList& l) { wheel(l, -1); }, notches), 2);
    EXPECT_GT(seen(windowed).top, 2 * window);
    // A turn of several notches moves a page at most, as on a plain list.
    both([](ReportList& l) { wheel(l, -5); }, 20);
    both([](ReportList& l) { userBar(l)->setValue(userBar(l)->maximum()); });
    EXPECT_GT(both([](ReportList& l) { wheel(l, 1); }, notches), 2);
    // Scrolling the rows leaves the current row alone.
    EXPECT_EQ(windowed.currentRow(), -1);
}

TEST_F(SideBySide, HomeEndAndTheirControlFormsGoToTheEnds)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int current;
    } presses[] = {
        {"End", Qt::Key_End, Qt::NoModifier, rows - 1},
        {"Home", Qt::Key_Home, Qt::NoModifier, 0},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, rows - 1},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 0},
    };
    // No row is current yet: as in a plain list, the first key picks the first row.
    both([](ReportList& l) { key(l, Qt::Key_End); });
    EXPECT_EQ(windowed.currentRow(), 0);
    for (const auto& press : presses) {
        SCOPED_TRACE(press.name);
        both([&](ReportList& l) { key(l, press.key, press.modifiers); });
        EXPECT_EQ(windowed.currentRow(), press.current);
        // From a current row the window has moved away from.
        both([](ReportList& l) { userBar(l)->setValue(userBar(l)->maximum() / 2); });
        both([&](ReportList& l) { key(l, press.key == Qt::Key_End ? Qt::Key_Home : Qt::Key_End, press.modifiers); });
        EXPECT_EQ(windowed.currentRow(), press.current == 0 ? rows - 1 : 0);
    }
}

// The current row stays current while the list is scrolled far from it; keys then go on from it
// and bring it back in sight, and Enter activates it.
TEST_F(SideBySide, TheCurrentRowOutlivesScrollingFarAway)
{
    QSignalSpy plainActivated(&plain, &ReportList::rowActivated);
    QSignalSpy activated(&windowed, &ReportList::rowActivated);
    const int picked = window / 2;
    both([&](ReportList& l) { l.setCurrentRow(picked); });
    for (int away : {0, window + 17, 2 * window + 3, rows})
        both([&](ReportList& l) { userBar(l)->setValue(away); });
    EXPECT_EQ(windowed.currentRow(), picked);

    // Focus does not change it.
    both([](ReportList& l) {
        l.clearFocus();
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(&l, &in);
    });
    EXPECT_EQ(windowed.currentRow(), picked);

    both([](ReportList& l) { key(l, Qt::Key_Return); });
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toInt(), picked);
    EXPECT_EQ(plainActivated.count(), 1);

    both([](ReportList& l) { key(l, Qt::Key_Down); });
    EXPECT_EQ(windowed.currentRow(), picked + 1);
    EXPECT_EQ(seen(windowed).markedAt, picked + 1);

    // Back from the other end, by the bar's page steps, until the row is in sight.
    both([](ReportList& l) { userBar(l)->setValue(userBar(l)->maximum()); });
    EXPECT_GT(both([](ReportList& l) { userBar(l)->triggerAction(QAbstractSlider::SliderPageStepSub); },
                   (rows - picked - 2) / seen(plain).page),
              2);
    EXPECT_EQ(seen(windowed).marked, NumberedRowSource::text(picked + 1, "a"));
    EXPECT_EQ(windowed.currentRow(), picked + 1);
}

TEST_F(SideBySide, AClickAndADoubleClickActivateTheRowUnderThePointer)
{
    QSignalSpy activated(&windowed, &ReportList::rowActivated);
    QSignalSpy plainActivated(&plain, &ReportList::rowActivated);
    both([](ReportList& l) { userBar(l)->setValue(2 * window + 40); });
    const QPoint at(30, 3 * windowed.cellRect(2 * window + 40, 1).height() + 4);
    both([&](ReportList& l) { QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, at); });
    EXPECT_EQ(windowed.currentRow(), 2 * window + 43);
    both([&](ReportList& l) { QTest::mouseDClick(l.viewport(), Qt::LeftButton, {}, at); });
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 2 * window + 43);
    EXPECT_EQ(plainActivated.at(0).at(0).toInt(), 2 * window + 43);
    EXPECT_EQ(windowed.cellText(activated.at(0).at(0).toInt(), 1), NumberedRowSource::text(2 * window + 43, "b"));
}

// The page the bar moves by is the rows in sight, whatever the list's height.
TEST_F(SideBySide, ResizingKeepsTheTopRowAndThePage)
{
    both([](ReportList& l) { userBar(l)->setValue(window + 100); });
    for (int height : {400, 120, 200}) {
        SCOPED_TRACE(height);
        both([&](ReportList& l) {
            l.resize(300, height);
            QApplication::processEvents();
        });
        both([](ReportList& l) { key(l, Qt::Key_PageDown); }, 3);
    }
}

class MillionRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        setUp(list);
        list.setRowSource(&source, millionRows);
        show(list);
        bar = list.rowScrollBar();
        page = bar->pageStep();
        ASSERT_GT(page, 3);
    }

    // The row is drawn whole in the rows in sight.
    bool inSight(int row)
    {
        const QRect cell = list.cellRect(row, 0);
        return !cell.isEmpty() && list.viewport()->rect().contains(cell);
    }

    ReportList list;
    NumberedRowSource source{keys};
    QScrollBar* bar = nullptr;
    int page = 0;
};

TEST_F(MillionRows, TheBarStandsForEveryRowFromTheFirstPaint)
{
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), millionRows - page);
    EXPECT_EQ(bar->value(), 0);
    // The rows fully in sight.
    EXPECT_EQ(page, list.viewport()->height() / list.cellRect(0, 0).height());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(list.verticalScrollBar()->isVisible());
    // Beside the rows, inside the frame, as the view's own bar would be.
    const QRect place(bar->mapTo(&list, QPoint(0, 0)), bar->size());
    EXPECT_GE(place.left(), list.viewport()->geometry().right());
    EXPECT_LE(place.right(), list.rect().right());
    EXPECT_GT(place.height(), list.viewport()->height() / 2);
    // The view is shown a window of the rows, whatever their count.
    EXPECT_EQ(list.model()->rowCount(), window);
}

TEST_F(MillionRows, EndCtrlEndAndTheBarDraggedDownShowTheLastRow)
{
    const struct {
        const char* name;
        std::function<void()> act;
        int current;
    } ways[] = {
        {"End", [&] { key(list, Qt::Key_End); }, millionRows - 1},
        {"Ctrl+End", [&] { key(list, Qt::Key_End, Qt::ControlModifier); }, millionRows - 1},
        {"the handle dragged to the bottom", [&] { dragHandleTo(*bar, bar->height() + 50); }, 0},
        {"scrollToBottom", [&] { list.scrollToBottom(); }, 0},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        list.setCurrentRow(0);
        list.scrollToTop();
        QApplication::processEvents();
        ASSERT_EQ(list.rowAt(QPoint(2, 2)), 0);
        way.act();
        QApplication::processEvents();
        EXPECT_EQ(list.currentRow(), way.current);
        EXPECT_EQ(bar->value(), millionRows - page);
        EXPECT_EQ(lastRowInSight(list), millionRows - 1);
        EXPECT_TRUE(inSight(millionRows - 1));
        EXPECT_EQ(list.cellText(lastRowInSight(list), 2), NumberedRowSource::text(millionRows - 1, "c"));
    }
}

TEST_F(MillionRows, SetCurrentRowToAFarRowShowsAndMarksIt)
{
    for (int row : {750000, 3, millionRows - 1, 500000, window, window - 1}) {
        SCOPED_TRACE(row);
        list.setCurrentRow(row);
        QApplication::processEvents();
        EXPECT_EQ(list.currentRow(), row);
        EXPECT_TRUE(inSight(row));
        EXPECT_LE(bar->value(), row);
        EXPECT_GT(bar->value() + page, row);
        const QModelIndexList marked = list.selectionModel()->selectedRows(0);
        ASSERT_EQ(marked.size(), 1);
        EXPECT_EQ(marked.at(0).data().toString(), NumberedRowSource::text(row, "a"));
    }
}

// The source's count was an estimate: corrected down or up, the list keeps the top row where it
// can, and a plain list's rules where it cannot.
TEST_F(MillionRows, ACorrectedCountKeepsTheTopRow)
{
    bar->setValue(400000);
    list.setCurrentRow(400003);
    for (int count : {900000, 1100000, 400000 + page + 10, millionRows}) {
        SCOPED_TRACE(count);
        list.setSourceRowCount(count);
        QApplication::processEvents();
        EXPECT_EQ(list.rowCount(), count);
        EXPECT_EQ(bar->maximum(), count - page);
        EXPECT_EQ(bar->value(), 400000);
        EXPECT_EQ(list.rowAt(QPoint(2, 2)), 400000);
        EXPECT_EQ(list.currentRow(), 400003);
        EXPECT_EQ(list.cellText(list.rowAt(QPoint(2, 2)), 0), NumberedRowSource::text(400000, "a"));
    }

    // Fewer rows than the top: the last page shows, and the current row gone gives way to the
    // last one, both as in a plain list.
    key(list, Qt::Key_End);
    list.rowScrollBar()->setValue(0);
    list.setSourceRowCount(300000);
    QApplication::processEvents();
    EXPECT_EQ(list.currentRow(), 299999);
    EXPECT_EQ(bar->value(), 0);
    list.rowScrollBar()->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_EQ(lastRowInSight(list), 299999);
    EXPECT_EQ(list.selectionModel()->selectedRows(0).value(0).data().toString(), NumberedRowSource::text(299999, "a"));

    list.setCurrentRow(299000);
    list.rowScrollBar()->setValue(bar->maximum());
    list.setSourceRowCount(1000);
    QApplication::processEvents();
    EXPECT_EQ(bar->maximum(), 1000 - page);
    EXPECT_EQ(bar->value(), 1000 - page);
    EXPECT_EQ(lastRowInSight(list), 999);
    EXPECT_EQ(list.currentRow(), 999);
    // And back up, the rows read anew.
    list.setSourceRowCount(millionRows);
    key(list, Qt::Key_End);
    EXPECT_EQ(lastRowInSight(list), millionRows - 1);
}

// Rows that stood at the end move with it when the count is corrected: the current row among
// them goes along and stays marked, in sight or away from it; one before them stays. The top row
// stays where it can.
TEST_F(MillionRows, ACurrentRowAmongTheRowsAtTheEndMovesWithThem)
{
    struct Case {
        const char* name;
        int picked;
        bool scrolledAway;
        int count;
        int expected;
        bool inSightAfter;  // else the top row stays
    };
    const int endFrom = millionRows - 10000;
    for (const Case& c : {Case{"fewer, in sight", millionRows - 2, false, 750000, 749998, true},
                          Case{"fewer, scrolled away", millionRows - 2, true, 750000, 749998, false},
                          Case{"more", millionRows - 2, false, 1100000, 1099998, false},
                          Case{"before them", 500, false, 750000, 500, true}}) {
        SCOPED_TRACE(c.name);
        list.setSourceRowCount(millionRows);
        list.setCurrentRow(c.picked);
        if (c.scrolledAway)
            bar->setValue(0);
        QApplication::processEvents();
        const int top = bar->value();
        list.setSourceRowCount(c.count, endFrom);
        QApplication::processEvents();
        EXPECT_EQ(list.currentRow(), c.expected);
        if (c.inSightAfter) {
            EXPECT_TRUE(inSight(c.expected));
            EXPECT_EQ(list.selectionModel()->selectedRows(0).value(0).data().toString(),
                      NumberedRowSource::text(c.expected, "a"));
        } else {
            EXPECT_EQ(bar->value(), top);
        }
        // The keys go on from it.
        list.setFocus();
        key(list, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(list.currentRow(), c.expected + 1);
        const QModelIndexList marked = list.selectionModel()->selectedRows(0);
        ASSERT_EQ(marked.size(), 1);
        EXPECT_EQ(marked.at(0).data().toString(), NumberedRowSource::text(c.expected + 1, "a"));
    }
}

// Scrolling a million rows by the wheel or the keys moves the window only every few thousand rows.
TEST_F(MillionRows, ScrollingMovesTheWindowOnlyEveryFewThousandRows)
{
    QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
    for (int notch = 0; notch < 10000; ++notch)
        wheel(list, -1);
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), 30000);
    EXPECT_LE(resets.count(), 30000 / 1000);
    resets.clear();
    key(list, Qt::Key_Down);
    for (int press = 0; press < 10000; ++press)
        key(list, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(list.currentRow(), 10000);
    EXPECT_LE(resets.count(), 10000 / 1000 + 1);
}

// Far down, the cells, their tooltips and the rows refreshed are those of the rows in sight.
TEST_F(MillionRows, CellsFarDownShowTheirOwnTextsAndAreRefreshed)
{
    list.setColumnWidth(1, 20);
    list.setHiddenColumn(0, true);
    bar->setValue(600000);
    QApplication::processEvents();
    const QPoint at = list.cellRect(600002, 1).center();
    EXPECT_EQ(list.rowAt(at), 600002);
    EXPECT_EQ(tooltipAt(list, at), NumberedRowSource::text(600002, "b"));
    // The hidden column keeps its texts.
    EXPECT_EQ(list.cellText(600002, 0), NumberedRowSource::text(600002, "a"));

    source.keys = {"x", "y", "z"};
    QSignalSpy changed(list.model(), &QAbstractItemModel::dataChanged);
    list.refreshSourceRows(599990, 100);
    ASSERT_EQ(changed.count(), 1);
    const QModelIndex shown = list.indexAt(at);
    EXPECT_LE(changed.at(0).at(0).toModelIndex().row(), shown.row());
    EXPECT_GE(changed.at(0).at(1).toModelIndex().row(), shown.row());
    EXPECT_EQ(shown.data().toString(), NumberedRowSource::text(600002, "y"));
    EXPECT_EQ(tooltipAt(list, at), NumberedRowSource::text(600002, "y"));
    // Rows refreshed outside the window are asked for again when shown.
    list.refreshSourceRows(0, 1000);
    EXPECT_EQ(changed.count(), 1);
    key(list, Qt::Key_Home);
    EXPECT_EQ(list.indexAt(list.cellRect(0, 1).center()).data().toString(), NumberedRowSource::text(0, "y"));
}

// The view also scrolls by itself, a row at a time: a row cut short at the bottom scrolled
// into sight once clicked, the rows passing under a drag held below the list. The window
// follows between events.
TEST_F(MillionRows, TheViewScrollingItselfTakesTheWindowAlong)
{
    QScrollBar* own = list.verticalScrollBar();
    const int start = 500000;
    bar->setValue(start);
    const int steps = (window + 2 * page) / page;
    for (int step = 1; step <= steps; ++step) {
        own->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QApplication::processEvents();
        if (bar->value() != start + step * page) {
            ADD_FAILURE() << "stuck at " << bar->value() << " after " << step << " steps";
            break;
        }
    }
    EXPECT_EQ(list.rowAt(QPoint(2, 2)), start + steps * page);
}

} // namespace
