#pragma once

#include <QList>
#include <QPair>
#include <QPixmap>
#include <QString>
#include <QTreeView>
#include <limits>

class QScrollBar;

namespace toolkit {

class ReportModel;
class ReportRowSource;

// A report-style list: column titles over one line per row, whole rows selected one at a time.
// Rows and columns count from 0; reads of an absent cell give an empty text and writes to one
// are ignored.
//
// Rows from a source may be a million: the view is then shown only a window of them (see
// ReportModel), moved as the user scrolls, so that its first paint costs the same at any count.
// The scroll bar the user sees is the list's own, over every row; the view's own bar, which
// spans the window, stays hidden. Rows given to and by the list (current row, activated row,
// cellRect, rowAt) are always the source's.
class ReportList : public QTreeView {
    Q_OBJECT
public:
    explicit ReportList(QWidget* parent = nullptr);

    // Replaces the columns with these titles and widths; cells of columns kept stay.
    void setColumns(const QList<QPair<QString, int>>& titlesAndWidths);
    void setColumnTitle(int col, const QString& title);
    QString columnTitle(int col) const;
    using QTreeView::setColumnWidth;
    using QTreeView::columnWidth;
    int columnCount() const;
    // An index past the end appends.
    void insertColumn(int index, const QString& title, int width);
    // An absent index does nothing; cells right of it move one column left.
    void deleteColumn(int index);
    void setColumnAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int col) const;
    // Out of sight whatever the widget's size; the cells still hold their texts.
    void setHiddenColumn(int col, bool hidden);

    // Every fill starts at the top: deleting the rows, or setting a row source, scrolls there.
    void deleteAllRows();
    // An empty last row; returns its index (-1 while a row source is set).
    int appendRow();
    int rowCount() const;
    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString& text);

    // Replaces every row by rowCount rows whose texts the source makes when they are needed;
    // the list does not own the source, which must outlive it or be replaced (deleteAllRows drops
    // it). Rows appended while a source is set are ignored.
    void setRowSource(ReportRowSource* source, int rowCount);
    // The source has rowCount rows now, more or fewer than before; the scroll stays. Rows from
    // endFrom on stood at the source's end and moved with it: a current or selected row among
    // them goes along, so that it is still the same row of the source.
    void setSourceRowCount(int rowCount, int endFrom = std::numeric_limits<int>::max());
    // The source's texts of rows [first, first + count) changed; shown ones are painted anew.
    void refreshSourceRows(int first, int count);

    // Pictures drawn before a cell's text, chosen by their index in this list.
    void setImageList(const QList<QPixmap>& pictures);
    void setCellImage(int row, int col, int image);
    // -1 when the cell has no picture.
    int cellImage(int row, int col) const;

    // -1 when no row is current. Only the user or setCurrentRow makes a row current; focus alone
    // does not. The current row stays current while the list is scrolled away from it.
    int currentRow() const;
    // A row out of range leaves no row current; a row in range is scrolled into sight.
    void setCurrentRow(int row);

    // The vertical scroll bar the user sees: over every row, its value the top row in sight. The
    // view's own bar (verticalScrollBar) is hidden: with a source it spans only the window.
    QScrollBar* rowScrollBar() const;
    // Where the cell is drawn, in the viewport; empty while the view is not shown its row.
    QRect cellRect(int row, int col) const;
    // The row drawn at this point of the viewport; -1 for none.
    int rowAt(const QPoint& point) const;
    // The first and the last rows of the list, not of the window the view is shown.
    void scrollToTop();
    void scrollToBottom();

    // Shows the view rows appended since the last flush; runs by itself once control returns
    // to the event loop.
    void flush();

    ReportModel* reportModel() const { return m_model; }

signals:
    // The user activated a row (double click, or Enter on the current row).
    void rowActivated(int row);

protected:
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // A cell drawn cut short shows its whole text as its tooltip; a cell that fits shows none.
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void wheelEvent(QWheelEvent* event) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    int firstShownColumn() const;
    // The column the current row was last made current in.
    int currentColumn() const;
    void startFill();
    bool windowed() const;
    // currentRow() without announcing rows appended.
    int viewCurrentRow() const;
    // Source row of the top row in sight.
    int topRow() const;
    int pageRows() const;
    // -1 when no row is selected.
    int selectedRow() const;
    // Whether the window holds rows first..last with room for the next moves around them.
    bool windowHolds(int first, int last) const;
    // Shows the view the rows from base on (as far as the source allows), the top row as near to
    // `top` as the window allows, the current row and the selection kept.
    void moveWindow(int base, int top);
    // A window around this row.
    void moveWindowAround(int row, int top);
    // Puts the current and the selected row in the view where the window holds them.
    void placeRows(int current, int selected);
    // Moves the window when the top row has come near its edge.
    void makeRoom();
    void makeRoomLater();
    // Readies the window for a key: the rows the key moves from and to are in it.
    void prepareKey(int key);
    // The user's bar from the view's: range, page and top row.
    void showTopRow();
    void onRowBarMoved(int top);

    ReportModel* m_model;
    QScrollBar* m_rowBar;
    // The current and the selected row while the window holds neither (-1 for none).
    int m_farCurrent = -1;
    int m_farSelected = -1;
    int m_currentColumn = 0;
    bool m_moving = false;
    bool m_showingTop = false;
    bool m_roomCheckQueued = false;
};

} // namespace toolkit
