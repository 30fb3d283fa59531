/*
 * Tests ReportList, a list view of columns and rows that is filled either by hand or from a row
 * source. Rows filled by hand are appended and written first, and they reach the view's model in
 * one block only on flush(), on show() or when events are processed. Rows from a row source are
 * read in blocks, only where they are read, and only a window of them is given to the model. The
 * helpers build a small three-column list and read its titles, cells and widths back, so that each
 * test can compare the whole state at once. The tests cover column edits, cell images, tooltips on
 * cut text, the current row, activation, the separate row scroll bar, large row counts and the way
 * a source is replaced, resized and refreshed.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

#include "toolkit/ReportList.h"
#include "toolkit/ReportModel.h"
#include "tests/ListTooltip.h"
#include "tests/NumberedRowSource.h"

using toolkit::ReportList;

namespace {

// Builds a 16 by 16 pixmap of one flat colour, so that reading any pixel of a shown picture tells
// which image-list entry it came from.
QPixmap square(Qt::GlobalColor color)
{
    QPixmap picture(16, 16);
    picture.fill(color);
    return picture;
}

// Three columns A, B, C (widths 40, 50, 60) and two rows whose cells read "r<row>c<col>".
void fillSmall(ReportList& list)
{
    list.setColumns({{QStringLiteral("A"), 40}, {QStringLiteral("B"), 50}, {QStringLiteral("C"), 60}});
    // Each row is appended before its cells are written, because a write to a row that does not
    // exist yet changes nothing.
    for (int r = 0; r < 2; ++r) {
        list.appendRow();
        for (int c = 0; c < 3; ++c)
            list.setCellText(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
    }
}

// Reads every column title in column order, so that one comparison checks both the names and the
// order after a column edit.
QStringList titles(const ReportList& list)
{
    QStringList out;
    for (int c = 0; c < list.columnCount(); ++c)
        out << list.columnTitle(c);
    return out;
}

// Reads one row through cellText. For a source row this goes to the source, and any column past
// the source's keys reads as an empty string.
QStringList rowTexts(const ReportList& list, int row)
{
    QStringList out;
    for (int c = 0; c < list.columnCount(); ++c)
        out << list.cellText(row, c);
    return out;
}

// Builds the texts the source is expected to give for one row, one for each key in order. Tests
// compare list rows against this.
QStringList sourceTexts(int row, const QStringList& keys)
{
    QStringList out;
    for (const QString& key : keys)
        out << NumberedRowSource::text(row, key);
    return out;
}

// Reads every column width in column order. The tests use it to check that each width moves
// together with its column.
QList<int> widths(const ReportList& list)
{
    QList<int> out;
    for (int c = 0; c < list.columnCount(); ++c)
        out << list.columnWidth(c);
    return out;
}

} // namespace

// A new list is expected to have no columns, no rows and no current row (-1). Rows have no root
// decoration and uniform heights, selection is single and by whole row, the base colour is white
// and the header is shown.
TEST(ToolkitReportList, StartsEmptyWithReportLook)
{
    ReportList list;
    EXPECT_EQ(list.columnCount(), 0);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_FALSE(list.rootIsDecorated());
    EXPECT_TRUE(list.uniformRowHeights());
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(list.palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_FALSE(list.header()->isHidden());
}

// Indices -1, 3 and 99 lie outside the three columns and must leave titles, cells and widths as
// they were. Indices 0 to 2 must remove the title, the cell text and the width together.
TEST(ToolkitReportList, DeleteColumnShiftsCellsOrDoesNothingWhenAbsent)
{
    struct Case {
        int index;
        QStringList titles;
        QStringList row1;
        QList<int> widths;
    };
    const QStringList all{"A", "B", "C"};
    const QStringList cells{"r1c0", "r1c1", "r1c2"};
    const QList<Case> cases{
        {-1, all, cells, {40, 50, 60}},
        {3, all, cells, {40, 50, 60}},
        {99, all, cells, {40, 50, 60}},
        {0, {"B", "C"}, {"r1c1", "r1c2"}, {50, 60}},
        {1, {"A", "C"}, {"r1c0", "r1c2"}, {40, 60}},
        {2, {"A", "B"}, {"r1c0", "r1c1"}, {40, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ReportList list;
        fillSmall(list);
        list.deleteColumn(c.index);
        EXPECT_EQ(titles(list), c.titles);
        EXPECT_EQ(rowTexts(list, 1), c.row1);
        EXPECT_EQ(widths(list), c.widths);
        // Reading the cell one past the new last column must give an empty string. This shows that
        // the deleted column's text is not left behind at the end of the row.
        EXPECT_EQ(list.cellText(1, list.columnCount()), QString());
    }
}

// Each case inserts "N" with width 33. Index 7 is past the three columns, so the column is
// appended as the last one, the same as index 3.
TEST(ToolkitReportList, InsertColumnShiftsCellsRight)
{
    struct Case {
        int index;
        QStringList titles;
        QStringList row0;
        QList<int> widths;
    };
    const QList<Case> cases{
        {0, {"N", "A", "B", "C"}, {"", "r0c0", "r0c1", "r0c2"}, {33, 40, 50, 60}},
        {1, {"A", "N", "B", "C"}, {"r0c0", "", "r0c1", "r0c2"}, {40, 33, 50, 60}},
        {3, {"A", "B", "C", "N"}, {"r0c0", "r0c1", "r0c2", ""}, {40, 50, 60, 33}},
        // Past the end appends, as far as the list goes.
        {7, {"A", "B", "C", "N"}, {"r0c0", "r0c1", "r0c2", ""}, {40, 50, 60, 33}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ReportList list;
        fillSmall(list);
        list.insertColumn(c.index, QStringLiteral("N"), 33);
        EXPECT_EQ(titles(list), c.titles);
        EXPECT_EQ(rowTexts(list, 0), c.row0);
        EXPECT_EQ(widths(list), c.widths);
    }
}

// B is right-aligned and C is hidden. After a column is inserted at 0, both settings must move one
// place to the right, together with their column.
TEST(ToolkitReportList, ColumnSettingsFollowTheirColumn)
{
    ReportList list;
    fillSmall(list);
    list.setColumnAlignment(1, Qt::AlignRight);
    list.setHiddenColumn(2, true);
    list.insertColumn(0, QStringLiteral("N"), 20);

    // B is now column 2, C column 3.
    EXPECT_TRUE(list.columnAlignment(2) & Qt::AlignRight);
    EXPECT_TRUE(list.columnAlignment(1) & Qt::AlignLeft);
    // The flush puts the appended rows into the model, so the model's alignment role can be read
    // for row 0.
    list.flush();
    EXPECT_TRUE(list.model()->data(list.model()->index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>()
                & Qt::AlignRight);
    EXPECT_TRUE(list.model()->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>()
                & Qt::AlignRight);
    EXPECT_TRUE(list.isColumnHidden(3));
    EXPECT_FALSE(list.isColumnHidden(2));

    list.setColumnTitle(2, QStringLiteral("金额 "));
    EXPECT_EQ(list.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("金额 "));
    // Index 9 is not a column, so setting its title must leave the four titles as they were.
    list.setColumnTitle(9, QStringLiteral("x"));
    EXPECT_EQ(titles(list), (QStringList{"N", "A", "金额 ", "C"}));
}

TEST(ToolkitReportList, DeletingRowsKeepsColumnWidthsAndHiddenColumns)
{
    ReportList list;
    fillSmall(list);
    list.setHiddenColumn(0, true);
    // The list is shown and events are processed so that the rows reach the model. The delete is
    // then checked on rows the view already holds.
    list.show();
    QApplication::processEvents();
    // Deleting all rows must clear both the list and the model, and must keep the hidden flag, the
    // widths and the titles.
    list.deleteAllRows();
    QApplication::processEvents();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.model()->rowCount(), 0);
    EXPECT_EQ(list.cellText(0, 0), QString());
    EXPECT_TRUE(list.isColumnHidden(0));
    EXPECT_EQ(list.columnWidth(1), 50);
    EXPECT_EQ(list.columnWidth(2), 60);
    EXPECT_EQ(titles(list), (QStringList{"A", "B", "C"}));
}

TEST(ToolkitReportList, SetColumnsKeepsCellsOfKeptColumns)
{
    ReportList list;
    fillSmall(list);
    // Going from three columns to two keeps the cells of the first two columns and takes the new
    // widths. Going back to three then adds an empty third column of width 5.
    list.setColumns({{QStringLiteral("X"), 70}, {QStringLiteral("Y"), 80}});
    EXPECT_EQ(titles(list), (QStringList{"X", "Y"}));
    EXPECT_EQ(widths(list), (QList<int>{70, 80}));
    EXPECT_EQ(rowTexts(list, 1), (QStringList{"r1c0", "r1c1"}));
    list.setColumns({{QStringLiteral("X"), 70}, {QStringLiteral("Y"), 80}, {QStringLiteral("Z"), 5}});
    EXPECT_EQ(rowTexts(list, 1), (QStringList{"r1c0", "r1c1", ""}));
    EXPECT_EQ(list.columnWidth(2), 5);
}

TEST(ToolkitReportList, AppendRowGivesEmptyLastRow)
{
    ReportList list;
    list.setColumns({{QStringLiteral("A"), 40}, {QStringLiteral("B"), 40}});
    // appendRow returns the index of the new row: 0, 1 and then 2.
    EXPECT_EQ(list.appendRow(), 0);
    EXPECT_EQ(list.appendRow(), 1);
    list.setCellText(1, 1, QStringLiteral("收入"));
    EXPECT_EQ(list.appendRow(), 2);
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_EQ(rowTexts(list, 2), (QStringList{"", ""}));
    EXPECT_EQ(list.cellText(1, 1), QStringLiteral("收入"));

    // Absent cells read empty, and writing one changes nothing.
    for (auto [row, col] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
        list.setCellText(row, col, QStringLiteral("x"));
        list.setCellImage(row, col, 1);
        EXPECT_EQ(list.cellText(row, col), QString());
        EXPECT_EQ(list.cellImage(row, col), -1);
    }
    EXPECT_EQ(list.rowCount(), 3);

    // Writing an empty string clears the cell.
    list.setCellText(1, 1, QString());
    EXPECT_EQ(list.cellText(1, 1), QString());
}

TEST(ToolkitReportList, CellImagesComeFromTheImageList)
{
    ReportList list;
    list.setColumns({{QStringLiteral("A"), 40}, {QStringLiteral("B"), 40}});
    // Image indices point into this list, so index 2 is blue, 1 is green and 0 is red. A cell with
    // no image reads -1.
    list.setImageList({square(Qt::red), square(Qt::green), square(Qt::blue)});
    list.appendRow();
    list.appendRow();
    list.setCellText(0, 1, QStringLiteral("警"));
    list.setCellImage(0, 1, 2);
    list.setCellImage(1, 0, 0);
    EXPECT_EQ(list.cellImage(0, 0), -1);
    EXPECT_EQ(list.cellImage(0, 1), 2);
    EXPECT_EQ(list.cellImage(1, 0), 0);
    EXPECT_EQ(list.cellText(0, 1), QStringLiteral("警"));

    // After the flush the rows are in the model. Cell (0,1) must give a 16 by 16 blue pixmap for
    // the decoration role, and cell (0,0) must give no decoration.
    list.flush();
    const QVariant picture = list.model()->data(list.model()->index(0, 1), Qt::DecorationRole);
    ASSERT_TRUE(picture.canConvert<QPixmap>());
    const QImage image = picture.value<QPixmap>().toImage();
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(QColor(image.pixel(8, 8)), QColor(Qt::blue));
    EXPECT_FALSE(list.model()->data(list.model()->index(0, 0), Qt::DecorationRole).isValid());

    // An image already shown can be taken off again, and one set later reaches the view.
    list.setCellImage(1, 0, -1);
    EXPECT_EQ(list.cellImage(1, 0), -1);
    // The spy starts after the rows are in the model. Setting an image on a row the view already
    // knows must raise exactly one dataChanged.
    QSignalSpy changed(list.model(), &QAbstractItemModel::dataChanged);
    list.setCellImage(1, 1, 1);
    EXPECT_EQ(changed.count(), 1);
    // Image index 1 is the green square, so any of its pixels reads green.
    EXPECT_EQ(QColor(list.model()->data(list.model()->index(1, 1), Qt::DecorationRole).value<QPixmap>()
                         .toImage().pixel(1, 1)),
              QColor(Qt::green));
}

// A figure cut short in its column says so: the cell shows its whole text as its tooltip. A cell
// that fits, as drawn with its font and its picture, shows none.
TEST(ToolkitReportList, ACellCutShortShowsItsWholeTextAsTooltip)
{
    const QString total = QStringLiteral("-1000000.5");
    const QString date = QStringLiteral("2026年12月31日");
    ReportList list;
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(14);
    list.setFont(font);
    const QFontMetrics metrics(list.font());
    // Each text in a column a little wider than the text itself, which fits it without a picture.
    auto roomFor = [&](const QString& text) { return metrics.horizontalAdvance(text) + 12; };
    // The amount column is half as wide as its right-aligned text, so that text must be cut. Date
    // columns 2 and 3 have the same width and the same text, but column 3 also has a picture.
    list.setColumns({{QStringLiteral("ID"), 40}, {QStringLiteral("金额"), metrics.horizontalAdvance(total) / 2},
                     {QStringLiteral("日期"), roomFor(date)}, {QStringLiteral("警示"), roomFor(date)},
                     {QStringLiteral("备注"), 30}});
    list.setColumnAlignment(1, Qt::AlignRight);
    list.setImageList({square(Qt::red), square(Qt::green), square(Qt::blue)});
    list.appendRow();
    list.setCellText(0, 0, QStringLiteral("1"));
    list.setCellText(0, 1, total);
    list.setCellText(0, 2, date);
    list.setCellText(0, 3, date);
    list.setCellImage(0, 3, 2);
    // Column 4 gets a picture and no text, so there is nothing to cut and no tooltip.
    list.setCellImage(0, 4, 1);
    list.resize(600, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    const struct {
        int col;
        QString tooltip;
    } cases[] = {
        {0, QString()},  // fits
        {1, total},      // cut, right-aligned
        {2, QString()},  // fits without a picture
        {3, date},       // the same text and width cut by its picture
        {4, QString()},  // a picture alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(tooltipAt(list, 0, c.col), c.tooltip);
    }

    // Widened by its header's edge, the figure fits and the tooltip goes.
    QHeaderView* head = list.header();
    // The right edge of section 1 in viewport coordinates, less one pixel, so that the press lands
    // on the section's resize handle.
    const int edge = head->sectionViewportPosition(1) + head->sectionSize(1) - 1;
    const int y = head->height() / 2;
    QTest::mousePress(head->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    // The move is sent as a QMouseEvent with the left button held, so that the header takes it as
    // a drag of the section edge that widens the column by 200 pixels.
    QMouseEvent drag(QEvent::MouseMove, QPointF(edge + 200, y), head->viewport()->mapToGlobal(QPointF(edge + 200, y)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(head->viewport(), &drag);
    QTest::mouseRelease(head->viewport(), Qt::LeftButton, {}, QPoint(edge + 200, y));
    // This check makes sure the drag really widened the column past the text plus its margin.
    // Without it, the empty tooltip below would prove nothing.
    ASSERT_GT(list.columnWidth(1), metrics.horizontalAdvance(total) + 12);
    EXPECT_EQ(tooltipAt(list, 0, 1), QString());
}

TEST(ToolkitReportList, AppendedRowsReachTheViewInOneInsert)
{
    ReportList list;
    list.setColumns({{QStringLiteral("A"), 40}});
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(list.model(), &QAbstractItemModel::dataChanged);
    // Fifty rows are appended and written without any event processing in between.
    for (int r = 0; r < 50; ++r) {
        list.appendRow();
        list.setCellText(r, 0, QString::number(r));
    }
    // Before events are processed the model has no rows and has raised no dataChanged. The writes
    // went only to rows it does not know yet.
    EXPECT_EQ(list.model()->rowCount(), 0);
    EXPECT_EQ(changed.count(), 0);
    QApplication::processEvents();
    // Processing events must announce all 50 rows in a single rowsInserted. Its arguments 1 and 2
    // are the first and last row, 0 and 49.
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 49);
    EXPECT_EQ(list.model()->rowCount(), 50);
    EXPECT_EQ(list.model()->data(list.model()->index(49, 0)).toString(), QStringLiteral("49"));

    // A row the view already knows is redrawn when its text changes.
    list.setCellText(10, 0, QStringLiteral("十"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 10);
    EXPECT_EQ(list.model()->data(list.model()->index(10, 0)).toString(), QStringLiteral("十"));

    // Rows appended after a flush are announced as their own block.
    list.appendRow();
    // flush() announces the new row at once, as its own block starting at row 50. Processing
    // events afterwards must not announce it a second time.
    list.flush();
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 50);
    QApplication::processEvents();
    EXPECT_EQ(inserted.count(), 2);
}

TEST(ToolkitReportList, CurrentRow)
{
    ReportList list;
    list.setColumns({{QStringLiteral("A"), 40}, {QStringLiteral("B"), 40}});
    EXPECT_EQ(list.currentRow(), -1);
    for (int r = 0; r < 5; ++r)
        list.appendRow();
    EXPECT_EQ(list.currentRow(), -1);

    // Rows appended in the same handler can be made current at once.
    list.setCurrentRow(3);
    EXPECT_EQ(list.currentRow(), 3);
    EXPECT_EQ(list.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(list.selectionModel()->selectedRows().value(0).row(), 3);

    // Each out-of-range value is set right after row 1, so the test sees the current row cleared
    // to -1 rather than just never set.
    for (int away : {-1, 5, 100}) {
        list.setCurrentRow(1);
        list.setCurrentRow(away);
        EXPECT_EQ(list.currentRow(), -1) << away;
    }

    // Column 0 is hidden, but making a row current must still work, because selection is by whole
    // row.
    list.setHiddenColumn(0, true);
    list.setCurrentRow(2);
    EXPECT_EQ(list.currentRow(), 2);
    list.deleteAllRows();
    EXPECT_EQ(list.currentRow(), -1);
}

// Focus alone never makes a row current: after every fill the list waits for the user's pick.
TEST(ToolkitReportList, FocusMakesNoRowCurrent)
{
    QWidget window;
    // A second focusable widget, so that focus can leave the list and come back with a chosen
    // reason.
    auto* other = new QLineEdit(&window);
    auto* list = new ReportList(&window);
    list->setGeometry(0, 30, 300, 200);
    window.resize(300, 240);
    // Each fill deletes all rows, appends five and flushes, so that the model has the rows before
    // the clicks and key presses below.
    auto fill = [list] {
        list->deleteAllRows();
        for (int r = 0; r < 5; ++r)
            list->setCellText(list->appendRow(), 0, QString::number(r));
        list->flush();
    };
    list->setColumns({{QStringLiteral("A"), 80}});
    fill();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Focus goes to the other widget first, so that setFocus on the list is a real focus-in with
    // the given reason.
    auto focusAwayAndBack = [&](Qt::FocusReason reason) {
        other->setFocus(Qt::TabFocusReason);
        list->setFocus(reason);
        ASSERT_TRUE(list->hasFocus());
    };

    for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::ActiveWindowFocusReason, Qt::OtherFocusReason}) {
        SCOPED_TRACE(reason);
        focusAwayAndBack(reason);
        EXPECT_EQ(list->currentRow(), -1);
    }

    // A row picked by the user stays current through focus changes, until the next fill.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(3, 0)).center());
    EXPECT_EQ(list->currentRow(), 3);
    focusAwayAndBack(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(list->currentRow(), 3);
    // A new fill must clear the user's pick, and the focus change after it must not bring a row
    // back.
    fill();
    EXPECT_EQ(list->currentRow(), -1);
    focusAwayAndBack(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(list->currentRow(), -1);

    // The keyboard still picks rows.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);

    // Rows from a source wait for the user's pick just the same.
    NumberedRowSource source({"a"});
    // A source with the single key "a" and 1000 rows. Setting it must also leave no row current
    // until a key press picks one.
    list->setRowSource(&source, 1000);
    EXPECT_EQ(list->currentRow(), -1);
    focusAwayAndBack(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(list->currentRow(), -1);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(list->cellText(list->currentRow(), 0), QStringLiteral("r0a"));
    // The source is a local that is destroyed before the window that owns the list, so the list
    // drops it here first.
    list->deleteAllRows();
}

TEST(ToolkitReportList, UserActivationRaisesRowActivated)
{
    enum class Action { DoubleClick, Enter };
    for (Action action : {Action::DoubleClick, Action::Enter}) {
        SCOPED_TRACE(static_cast<int>(action));
        ReportList list;
        list.resize(300, 200);
        list.setColumns({{QStringLiteral("ID"), 40}, {QStringLiteral("编号"), 80}});
        for (int r = 0; r < 5; ++r) {
            list.appendRow();
            list.setCellText(r, 1, QString::number(r * 10));
        }
        list.setHiddenColumn(0, true);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        list.flush();
        QSignalSpy activated(&list, &ReportList::rowActivated);

        // The double-click case clicks first to pick row 2 and then double-clicks it. The Enter
        // case picks row 2 in code and then presses Return.
        if (action == Action::DoubleClick) {
            const QPoint at = list.visualRect(list.model()->index(2, 1)).center();
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        } else {
            list.setCurrentRow(2);
            QTest::keyClick(&list, Qt::Key_Return);
        }
        ASSERT_EQ(activated.count(), 1);
        // The signal carries the activated row, 2. Its text in the visible column is 2 times 10,
        // that is "20".
        EXPECT_EQ(activated.at(0).at(0).toInt(), 2);
        EXPECT_EQ(list.currentRow(), 2);
        EXPECT_EQ(list.cellText(list.currentRow(), 1), QStringLiteral("20"));
    }
}

// The bar the user sees beside rows appended is the view's own bar's twin, both ways.
TEST(ToolkitReportList, TheShownBarFollowsTheRowsAppended)
{
    ReportList list;
    list.setColumns({{QStringLiteral("A"), 80}});
    list.resize(300, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QScrollBar* shown = list.rowScrollBar();
    QScrollBar* own = list.verticalScrollBar();
    // The two bars count as twins when their minimum, maximum, page step and value are all equal.
    auto same = [&] {
        return std::tuple{shown->minimum(), shown->maximum(), shown->pageStep(), shown->value()} ==
               std::tuple{own->minimum(), own->maximum(), own->pageStep(), own->value()};
    };
    // Few rows: no bar.
    for (int r = 0; r < 3; ++r)
        list.setCellText(list.appendRow(), 0, QString::number(r));
    QApplication::processEvents();
    EXPECT_FALSE(shown->isVisible());
    // With 500 rows the shown bar must appear, while the view's own bar stays hidden behind it.
    for (int r = 3; r < 500; ++r)
        list.setCellText(list.appendRow(), 0, QString::number(r));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown->isVisible(); }));
    EXPECT_FALSE(own->isVisible());
    // The maximum is the row count less one page, so each scroll step is one row.
    EXPECT_EQ(shown->maximum(), 500 - shown->pageStep());
    EXPECT_TRUE(same());

    // Setting the shown bar to 123 must scroll the view so that row 123 is at the top. The twin
    // must follow it.
    shown->setValue(123);
    EXPECT_EQ(list.rowAt(QPoint(5, 5)), 123);
    EXPECT_TRUE(same());
    // Making row 400 current must scroll it into view. The test checks that its first cell lies
    // inside the viewport.
    list.setCurrentRow(400);
    EXPECT_TRUE(list.viewport()->rect().contains(list.cellRect(400, 0)));
    EXPECT_TRUE(same());
    list.resize(300, 300);
    QApplication::processEvents();
    EXPECT_TRUE(same());
    // With no rows left the shown bar must hide again, and it must still match the view's bar.
    list.deleteAllRows();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown->isVisible(); }));
    EXPECT_TRUE(same());
}

TEST(ToolkitReportList, ShowingTheListAnnouncesPendingRows)
{
    ReportList list;
    list.setColumns({{QStringLiteral("A"), 40}});
    list.appendRow();
    list.appendRow();
    EXPECT_EQ(list.model()->rowCount(), 0);
    // show() announces the two waiting rows at once, with no event processing.
    list.show();
    EXPECT_EQ(list.model()->rowCount(), 2);
}

TEST(ToolkitReportList, ProgrammaticCurrentRowIsNoActivation)
{
    ReportList list;
    list.setColumns({{QStringLiteral("A"), 40}});
    list.appendRow();
    list.show();
    QSignalSpy activated(&list, &ReportList::rowActivated);
    // Making a row current in code must not raise rowActivated, even after events are processed.
    list.setCurrentRow(0);
    QApplication::processEvents();
    EXPECT_EQ(activated.count(), 0);
}

TEST(ToolkitReportList, HundredThousandRowsReadBack)
{
    constexpr int rows = 100000;
    constexpr int cols = 10;
    ReportList list;
    QList<QPair<QString, int>> columns;
    for (int c = 0; c < cols; ++c)
        columns.append({QStringLiteral("列%1").arg(c), 60});
    list.setColumns(columns);
    list.resize(700, 400);
    list.show();

    for (int r = 0; r < rows; ++r) {
        ASSERT_EQ(list.appendRow(), r);
        for (int c = 0; c < cols; ++c)
            list.setCellText(r, c, QString::number(r * cols + c));
    }
    ASSERT_EQ(list.rowCount(), rows);
    QApplication::processEvents();
    ASSERT_EQ(list.model()->rowCount(), rows);

    // Mismatches are counted rather than checked one by one, so that a fault gives one failure
    // instead of a million.
    int wrong = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            wrong += list.cellText(r, c) != QString::number(r * cols + c);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(list.model()->data(list.model()->index(rows - 1, cols - 1)).toString(),
              QString::number(rows * cols - 1));

    // The last of the 100000 rows can be made current. Deleting all rows must then clear both the
    // rows and the current row.
    list.setCurrentRow(rows - 1);
    EXPECT_EQ(list.currentRow(), rows - 1);
    list.deleteAllRows();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.currentRow(), -1);
}

namespace {

constexpr int millionRows = 1000000;
// Rows the list may ask for at once; reads inside one such block cost one request.
constexpr int blockBound = 1024;

// Three columns A, B and C with widths 40, 50 and 60, as in fillSmall but with no rows.
void setThreeColumns(ReportList& list)
{
    list.setColumns({{QStringLiteral("A"), 40}, {QStringLiteral("B"), 50}, {QStringLiteral("C"), 60}});
}

} // namespace

// Cells of source rows are the source's texts, asked for a block at a time only where read.
TEST(ToolkitReportListSource, MillionRowsReadBackAskingOnlyNearbyBlocks)
{
    ReportList list;
    // The list has four columns and the source has three keys, so column D must read empty on
    // every row.
    list.setColumns({{QStringLiteral("A"), 40}, {QStringLiteral("B"), 50}, {QStringLiteral("C"), 60},
                     {QStringLiteral("D"), 60}});
    NumberedRowSource source({"a", "b", "c"});
    list.setRowSource(&source, millionRows);
    EXPECT_EQ(list.rowCount(), millionRows);
    // The view is shown a window of them, from the first row on.
    EXPECT_EQ(list.model()->rowCount(), toolkit::ReportModel::sourceWindow);
    EXPECT_TRUE(source.firsts.isEmpty());

    const QStringList keys{"a", "b", "c"};
    // The rows come in pairs at the start, the middle and the end. The test expects exactly three
    // requests, one for each pair, and the model reads of rows 0 and 1 must add none.
    for (int row : {0, 1, millionRows / 2, millionRows / 2 + 1, millionRows - 2, millionRows - 1}) {
        SCOPED_TRACE(row);
        // The source gives three texts; the fourth column reads empty.
        EXPECT_EQ(rowTexts(list, row), sourceTexts(row, keys) << QString());
        EXPECT_EQ(list.cellImage(row, 0), -1);
    }
    for (int row : {0, 1}) {
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(list.model()->data(list.model()->index(row, c)).toString(), NumberedRowSource::text(row, keys[c]));
        EXPECT_FALSE(list.model()->data(list.model()->index(row, 0), Qt::DecorationRole).isValid());
    }
    EXPECT_EQ(source.firsts.size(), 3);
    EXPECT_LE(source.rowsAsked, 3 * blockBound);
    for (int first : source.firsts)
        EXPECT_LT(first, millionRows);

    // Row -1, row one million (equal to the count), column -1 and column 4 (equal to the column
    // count) are all outside the list and must read empty.
    for (auto [row, col] : {std::pair{-1, 0}, {millionRows, 0}, {0, -1}, {0, 4}})
        EXPECT_EQ(list.cellText(row, col), QString()) << row << ' ' << col;
}

TEST(ToolkitReportListSource, ScrollingToTheEndAsksOnlyForTheRowsThere)
{
    ReportList list;
    setThreeColumns(list);
    list.resize(300, 200);
    // The list is shown before the source is set, so that processing events paints the first
    // screen. Only blocks starting below blockBound may be asked for.
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    NumberedRowSource source({"a", "b", "c"});
    list.setRowSource(&source, millionRows);
    QApplication::processEvents();
    // The first screen was painted from the first rows alone.
    ASSERT_FALSE(source.firsts.isEmpty());
    for (int first : source.firsts)
        EXPECT_LT(first, blockBound);

    source.firsts.clear();
    const long long beforeEnd = source.rowsAsked;
    list.scrollToBottom();
    QApplication::processEvents();
    ASSERT_FALSE(source.firsts.isEmpty());
    // The last screen's rows, and the first row of the window shown, whose height the view takes
    // for every row.
    for (int first : source.firsts)
        EXPECT_GE(first, millionRows - toolkit::ReportModel::sourceWindow - blockBound);
    EXPECT_LE(source.rowsAsked - beforeEnd, 4 * blockBound);

    // The last row's cell must lie in the viewport. A click on it must make row 999999 current,
    // with the source's text for key b.
    const QRect last = list.cellRect(millionRows - 1, 1);
    ASSERT_TRUE(list.viewport()->rect().contains(last.center()));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, last.center());
    EXPECT_EQ(list.currentRow(), millionRows - 1);
    EXPECT_EQ(list.cellText(list.currentRow(), 1), NumberedRowSource::text(millionRows - 1, "b"));
}

TEST(ToolkitReportListSource, KeepsABoundedNumberOfBlocks)
{
    ReportList list;
    setThreeColumns(list);
    NumberedRowSource source({"a", "b", "c"});
    list.setRowSource(&source, millionRows);

    // Step through the rows 64 at a time, as a long scroll reads them.
    constexpr int step = 64;
    constexpr int steps = 4000;
    for (int i = 0; i < steps; ++i)
        ASSERT_EQ(list.cellText(i * step, 0), NumberedRowSource::text(i * step, "a"));
    const long long forward = source.rowsAsked;
    // Going forward must ask for about every row passed, at least (steps - 1) * step = 255936 rows
    // and at most one block more than 256000.
    EXPECT_GE(forward, (steps - 1) * step);
    EXPECT_LE(forward, steps * step + blockBound);

    // Walking back, the rows still kept cost nothing; then everything is asked again.
    int keptSteps = 0;
    // Walking back, the loop stops at the first read that costs a request. keptSteps counts the
    // reads before it that cost nothing, which must be at most 64 blocks' worth of rows.
    for (int i = steps - 1; i >= 0 && source.rowsAsked == forward; --i) {
        list.cellText(i * step, 0);
        keptSteps += source.rowsAsked == forward;
    }
    EXPECT_GT(keptSteps, 0);
    EXPECT_LE(keptSteps * step, 64 * blockBound);
    const long long beforeStart = source.rowsAsked;
    // Row 0 was read first and has long been dropped, so reading it again must ask the source.
    EXPECT_EQ(list.cellText(0, 2), NumberedRowSource::text(0, "c"));
    EXPECT_GT(source.rowsAsked, beforeStart);
}

TEST(ToolkitReportListSource, GrowingKeepsCurrentRowSelectionAndScroll)
{
    ReportList list;
    setThreeColumns(list);
    list.resize(300, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    NumberedRowSource source({"a", "b", "c"});
    list.setRowSource(&source, 1000);
    QApplication::processEvents();
    list.setCurrentRow(3);
    // The scroll bar is set halfway down, so the test can check below that growing the row count
    // keeps this position.
    list.rowScrollBar()->setValue(list.rowScrollBar()->maximum() / 2);
    QApplication::processEvents();
    const int scrolled = list.rowScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    // The last block ends short at the old end.
    EXPECT_EQ(list.cellText(999, 0), NumberedRowSource::text(999, "a"));

    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(list.model(), &QAbstractItemModel::modelReset);
    // Growing from 1000 to 5000 rows must add rows 1000 to 4999 in one rowsInserted, with no model
    // reset. The current row, the selection and the scroll must all stay.
    list.setSourceRowCount(5000);
    QApplication::processEvents();
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1000);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 4999);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(list.rowCount(), 5000);
    EXPECT_EQ(list.model()->rowCount(), 5000);
    EXPECT_EQ(list.currentRow(), 3);
    ASSERT_EQ(list.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(list.selectionModel()->selectedRows().at(0).row(), 3);
    EXPECT_EQ(list.rowScrollBar()->value(), scrolled);
    EXPECT_EQ(list.rowAt(QPoint(5, 5)), scrolled);
    // The maximum follows the new count: 5000 less one page.
    EXPECT_EQ(list.rowScrollBar()->maximum(), 5000 - list.rowScrollBar()->pageStep());
    for (int row : {1000, 1023, 1024, 4999})
        EXPECT_EQ(rowTexts(list, row), sourceTexts(row, {"a", "b", "c"})) << row;

    // The same count again announces nothing.
    list.setSourceRowCount(5000);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(list.currentRow(), 3);
}

TEST(ToolkitReportListSource, SetReplaceAndDeleteAllRows)
{
    ReportList list;
    fillSmall(list);
    // The hand-filled rows get an image, a hidden column and a current row, so the test can check
    // which of these the source replaces.
    list.setImageList({square(Qt::red)});
    list.setCellImage(0, 0, 0);
    list.setHiddenColumn(2, true);
    list.show();
    QApplication::processEvents();
    list.setCurrentRow(1);

    NumberedRowSource first({"a", "b", "c"});
    // A source of 10 rows replaces the hand rows. The current row, the selection and the image go.
    // The titles, the widths and the hidden column stay.
    list.setRowSource(&first, 10);
    EXPECT_EQ(list.rowCount(), 10);
    EXPECT_EQ(list.model()->rowCount(), 10);
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_TRUE(list.selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(rowTexts(list, 1), sourceTexts(1, {"a", "b", "c"}));
    EXPECT_EQ(list.cellImage(0, 0), -1);
    EXPECT_EQ(titles(list), (QStringList{"A", "B", "C"}));
    // Only the widths of the two shown columns are compared, not the width of hidden column 2.
    EXPECT_EQ(widths(list).mid(0, 2), (QList<int>{40, 50}));
    EXPECT_TRUE(list.isColumnHidden(2));

    list.setCurrentRow(9);
    EXPECT_EQ(list.currentRow(), 9);
    NumberedRowSource second({"x", "y", "z"});
    // A second source replaces the first. Its 3 rows give new texts and clear the current row, and
    // row 3 now lies past the end.
    list.setRowSource(&second, 3);
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_EQ(rowTexts(list, 2), sourceTexts(2, {"x", "y", "z"}));
    EXPECT_EQ(list.cellText(3, 0), QString());

    // Deleting all rows drops the source. After that, appending and writing by hand work again,
    // and the dropped source is asked for no rows.
    list.deleteAllRows();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.model()->rowCount(), 0);
    // The dropped source is asked for nothing more; the list fills by hand again.
    const long long asked = second.rowsAsked;
    EXPECT_EQ(list.appendRow(), 0);
    list.setCellText(0, 0, QStringLiteral("手"));
    list.setCellImage(0, 1, 0);
    QApplication::processEvents();
    EXPECT_EQ(rowTexts(list, 0), (QStringList{"手", "", ""}));
    EXPECT_EQ(list.cellImage(0, 1), 0);
    EXPECT_EQ(second.rowsAsked, asked);

    // A null source leaves no rows.
    list.setRowSource(nullptr, 50);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.appendRow(), 0);
}

TEST(ToolkitReportListSource, WritesWhileASourceIsSetAreIgnored)
{
    ReportList list;
    setThreeColumns(list);
    list.setImageList({square(Qt::red)});
    // Rows appended before the source and not yet announced go with the rest.
    list.appendRow();
    list.appendRow();
    NumberedRowSource source({"a", "b", "c"});
    list.setRowSource(&source, 5);
    QSignalSpy changed(list.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);

    // While a source is set, appendRow returns -1. Text and image writes to its rows are ignored
    // and raise no signal, even after a flush and event processing.
    EXPECT_EQ(list.appendRow(), -1);
    list.setCellText(2, 0, QStringLiteral("x"));
    list.setCellText(-1, 0, QStringLiteral("x"));
    list.setCellImage(2, 0, 0);
    list.flush();
    QApplication::processEvents();
    EXPECT_EQ(list.rowCount(), 5);
    EXPECT_EQ(list.model()->rowCount(), 5);
    EXPECT_EQ(list.cellText(2, 0), NumberedRowSource::text(2, "a"));
    EXPECT_EQ(list.cellImage(2, 0), -1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(inserted.count(), 0);
}

// The source's texts follow the list's column order, so a column change asks for them again.
TEST(ToolkitReportListSource, ColumnChangesAskForTheTextsAgain)
{
    ReportList list;
    setThreeColumns(list);
    NumberedRowSource source({"a", "b", "c"});
    list.setRowSource(&source, 300);
    list.show();
    QApplication::processEvents();
    EXPECT_EQ(rowTexts(list, 5), sourceTexts(5, {"a", "b", "c"}));

    // The source's keys are changed to match the new column order before the column is inserted.
    // The list must then ask again and show key "n" in the new column 1.
    source.keys = {"a", "n", "b", "c"};
    list.insertColumn(1, QStringLiteral("N"), 30);
    EXPECT_EQ(rowTexts(list, 5), sourceTexts(5, source.keys));
    EXPECT_EQ(list.model()->data(list.model()->index(5, 1)).toString(), NumberedRowSource::text(5, "n"));

    // Deleting column 2 removes the "b" column. The source keys are matched to it first, and both
    // row 5 and last row 299 must read the new order.
    source.keys = {"a", "n", "c"};
    list.deleteColumn(2);
    EXPECT_EQ(rowTexts(list, 5), sourceTexts(5, source.keys));
    EXPECT_EQ(rowTexts(list, 299), sourceTexts(299, source.keys));
}

// Every fill of a list opens at its first row, wherever the list stood before: filled by hand or
// from a source, after deleting the rows or by setting a source in place of the old rows.
TEST(ToolkitReportListSource, EveryFillStartsAtTheTop)
{
    enum class Fill { ByHand, FromSource };
    enum class Clear { DeleteAllRows, NewSource };
    struct Case {
        const char* name;
        Fill fill;
        Clear clear;
        int rows;
    };
    const Case cases[] = {
        {"filled by hand after deleting the rows", Fill::ByHand, Clear::DeleteAllRows, 500},
        {"from a source after deleting the rows", Fill::FromSource, Clear::DeleteAllRows, 5000},
        {"a source in place of the old one", Fill::FromSource, Clear::NewSource, 5000},
        {"a million rows in place of a million", Fill::FromSource, Clear::NewSource, millionRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportList list;
        setThreeColumns(list);
        list.resize(300, 200);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        NumberedRowSource source({"a", "b", "c"});
        // A source fill calls setRowSource, which in the NewSource cases also replaces the old
        // rows. A hand fill appends c.rows rows.
        auto fill = [&] {
            if (c.fill == Fill::FromSource) {
                list.setRowSource(&source, c.rows);
                return;
            }
            for (int r = 0; r < c.rows; ++r)
                list.setCellText(list.appendRow(), 0, QStringLiteral("row%1").arg(r));
        };
        fill();
        QApplication::processEvents();
        // The list is scrolled to the bottom and the last row is made current, so that the second
        // fill has a position and a row to reset.
        list.scrollToBottom();
        list.setCurrentRow(c.rows - 1);
        QApplication::processEvents();
        // The top visible row must equal the bar's maximum, since each scroll step is one row.
        ASSERT_EQ(list.rowAt(QPoint(5, 5)), list.rowScrollBar()->maximum());
        ASSERT_GT(list.rowScrollBar()->value(), 0);

        // Only DeleteAllRows cases clear first. NewSource cases set the source again in place of
        // the old rows.
        if (c.clear == Clear::DeleteAllRows)
            list.deleteAllRows();
        fill();
        QApplication::processEvents();
        // After the second fill the list must be back at row 0, with no current row and a maximum
        // that fits the new count.
        EXPECT_EQ(list.rowScrollBar()->value(), 0);
        EXPECT_EQ(list.rowAt(QPoint(5, 5)), 0);
        EXPECT_EQ(list.currentRow(), -1);
        EXPECT_EQ(list.rowScrollBar()->maximum(), c.rows - list.rowScrollBar()->pageStep());
    }
}

// A source whose row count is an estimate: corrected down or up, its rows asked for again where
// their texts changed, the scroll and the current row kept.
TEST(ToolkitReportListSource, ACorrectedCountAndRefreshedRowsAreAskedForAgain)
{
    ReportList list;
    setThreeColumns(list);
    list.resize(300, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    NumberedRowSource source({"a", "b", "c"});
    list.setRowSource(&source, 1000);
    QApplication::processEvents();
    list.setCurrentRow(5);
    // Row 999 is read before the count shrinks, so the texts of its block have already been handed
    // out.
    EXPECT_EQ(list.cellText(999, 0), NumberedRowSource::text(999, "a"));

    QSignalSpy removed(list.model(), &QAbstractItemModel::rowsRemoved);
    // Shrinking to 900 must raise one rowsRemoved. Row 900 then reads empty, and row 899 still
    // reads its source text.
    list.setSourceRowCount(900);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(list.rowCount(), 900);
    EXPECT_EQ(list.model()->rowCount(), 900);
    EXPECT_EQ(list.cellText(900, 0), QString());
    EXPECT_EQ(list.cellText(899, 0), NumberedRowSource::text(899, "a"));
    // The source now gives x, y and z. Rows already read must keep their old texts until they are
    // refreshed.
    source.keys = {"x", "y", "z"};
    // The rows kept keep the texts given until they are refreshed.
    EXPECT_EQ(list.cellText(899, 0), NumberedRowSource::text(899, "a"));
    EXPECT_EQ(list.cellText(5, 0), NumberedRowSource::text(5, "a"));

    // Only rows whose texts were handed out (those of the block from 896 on) are announced.
    QSignalSpy changed(list.model(), &QAbstractItemModel::dataChanged);
    // Refreshing rows 890 to 989 within a count of 900 must announce only rows 896 to 899, in one
    // dataChanged. Row 890, which is read afterwards, must get the new text.
    list.refreshSourceRows(890, 100);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 896);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 899);
    EXPECT_EQ(list.cellText(899, 0), NumberedRowSource::text(899, "x"));
    EXPECT_EQ(list.cellText(890, 0), NumberedRowSource::text(890, "x"));
    EXPECT_EQ(list.cellText(5, 0), NumberedRowSource::text(5, "a"));
    // No row from 300 to 399 has been read, so refreshing them must announce nothing.
    list.refreshSourceRows(300, 100);
    EXPECT_EQ(changed.count(), 1);
    // Refreshing all 900 rows brings row 5 up to the new keys.
    list.refreshSourceRows(0, 900);
    EXPECT_EQ(list.cellText(5, 0), NumberedRowSource::text(5, "x"));

    // Growing to 1200 must give the new rows the source's current texts and keep row 5 current.
    list.setSourceRowCount(1200);
    EXPECT_EQ(list.rowCount(), 1200);
    EXPECT_EQ(list.cellText(1199, 2), NumberedRowSource::text(1199, "z"));
    EXPECT_EQ(list.currentRow(), 5);
}
