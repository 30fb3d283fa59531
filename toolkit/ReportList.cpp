#include "toolkit/ReportList.h"

#include "toolkit/ReportModel.h"

#include <QHelpEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

namespace toolkit {

ReportList::ReportList(QWidget* parent)
    : QTreeView(parent)
    , m_model(new ReportModel(this))
    , m_rowBar(new QScrollBar(Qt::Vertical))
{
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setIconSize(QSize(16, 16));
    setTextElideMode(Qt::ElideRight);

    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::AlternateBase, Qt::white);
    setPalette(pal);

    QHeaderView* head = header();
    head->setStretchLastSection(false);
    head->setSectionsMovable(false);
    head->setSectionResizeMode(QHeaderView::Interactive);
    head->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Narrow columns keep the width they were given instead of the style's minimum.
    head->setMinimumSectionSize(0);

    // The view's bar counts rows, so its value is the window's top row.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The user's bar stands in the view's bar's place, shown when it would be. It follows the
    // view's bar, over the rows outside the window too; with rows appended there are none, and it
    // is the view's bar's twin. (One bar for both kinds of rows: swapping bars would lay the list
    // out anew at every fill.)
    m_rowBar->setFocusPolicy(Qt::NoFocus);
    addScrollBarWidget(m_rowBar, Qt::AlignTop);
    verticalScrollBar()->hide();
    connect(m_rowBar, &QScrollBar::valueChanged, this, &ReportList::onRowBarMoved);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_moving)
            return;
        showTopRow();
        // Scrolled by the view (a click on a row cut short, a drag past its edge): the window
        // follows once the event is done.
        if (!windowHolds(topRow(), topRow() + pageRows() - 1))
            makeRoomLater();
    });
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (!m_moving)
            showTopRow();
    });

    connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowActivated(m_model->windowBase() + index.row());
    });
}

void ReportList::setColumns(const QList<QPair<QString, int>>& titlesAndWidths)
{
    while (columnCount() > titlesAndWidths.size())
        m_model->deleteColumn(columnCount() - 1);
    for (int col = 0; col < titlesAndWidths.size(); ++col) {
        if (col < columnCount())
            m_model->setColumnTitle(col, titlesAndWidths[col].first);
        else
            m_model->insertTitledColumn(col, titlesAndWidths[col].first);
        setColumnWidth(col, titlesAndWidths[col].second);
    }
}

void ReportList::setColumnTitle(int col, const QString& title)
{
    m_model->setColumnTitle(col, title);
}

QString ReportList::columnTitle(int col) const
{
    return m_model->columnTitle(col);
}

int ReportList::columnCount() const
{
    return m_model->columnCount();
}

void ReportList::insertColumn(int index, const QString& title, int width)
{
    const int at = m_model->insertTitledColumn(index, title);
    setColumnWidth(at, width);
}

void ReportList::deleteColumn(int index)
{
    m_model->deleteColumn(index);
}

void ReportList::setColumnAlignment(int col, Qt::Alignment alignment)
{
    m_model->setColumnAlignment(col, alignment);
}

Qt::Alignment ReportList::columnAlignment(int col) const
{
    return m_model->columnAlignment(col);
}

void ReportList::setHiddenColumn(int col, bool hidden)
{
    if (col >= 0 && col < columnCount())
        setColumnHidden(col, hidden);
}

void ReportList::deleteAllRows()
{
    m_model->deleteAllRows();
    startFill();
}

void ReportList::setRowSource(ReportRowSource* source, int rowCount)
{
    m_model->setRowSource(source, rowCount);
    startFill();
}

void ReportList::startFill()
{
    m_farCurrent = m_farSelected = -1;
    // The view keeps its scroll across a reset, and rows filled in afterwards would open there.
    // The user's bar takes its range once the view has laid the rows out: set now from the
    // view's bar, still over the old rows, it would be drawn once more.
    {
        const QScopedValueRollback<bool> moving(m_moving, true);
        QTreeView::scrollToTop();
    }
    const QScopedValueRollback<bool> showing(m_showingTop, true);
    m_rowBar->setValue(0);
}

void ReportList::setSourceRowCount(int rowCount, int endFrom)
{
    if (!windowed())
        return;
    rowCount = std::max(rowCount, 0);
    const int moved = rowCount - m_model->storedRowCount();
    const auto along = [&](int row) {
        return row < 0 || row < endFrom ? row : std::min(std::max(row + moved, 0), rowCount - 1);
    };
    const int current = viewCurrentRow();
    const int selected = selectedRow();
    // A window that would be left short while rows before it remain moves back first, so that the
    // rows it keeps stay where they are.
    if (m_model->windowBase() > std::max(rowCount - ReportModel::sourceWindow, 0))
        moveWindow(rowCount - ReportModel::sourceWindow, topRow());
    m_model->setSourceRowCount(rowCount);
    if (along(current) != current || along(selected) != selected) {
        // Put where their rows went, which the view cannot know.
        selectionModel()->clear();
        placeRows(along(current), along(selected));
        showTopRow();
        return;
    }
    // A current row that is gone gives way to the last row, as in a plain list; the view does
    // so itself for a row it holds.
    int farCurrent = m_farCurrent, farSelected = m_farSelected;
    if (farCurrent >= rowCount)
        farCurrent = farSelected = rowCount - 1;
    else if (farSelected >= rowCount)
        farSelected = -1;
    if (farCurrent != m_farCurrent || farSelected != m_farSelected)
        placeRows(farCurrent, farSelected);
    showTopRow();
}

void ReportList::refreshSourceRows(int first, int count)
{
    m_model->refreshSourceRows(first, count);
}

int ReportList::appendRow()
{
    return m_model->appendRow();
}

int ReportList::rowCount() const
{
    return m_model->storedRowCount();
}

QString ReportList::cellText(int row, int col) const
{
    return m_model->cellText(row, col);
}

void ReportList::setCellText(int row, int col, const QString& text)
{
    m_model->setCellText(row, col, text);
}

void ReportList::setImageList(const QList<QPixmap>& pictures)
{
    m_model->setImageList(pictures);
}

void ReportList::setCellImage(int row, int col, int image)
{
    m_model->setCellImage(row, col, image);
}

int ReportList::cellImage(int row, int col) const
{
    return m_model->cellImage(row, col);
}

int ReportList::currentRow() const
{
    // The view only knows announced rows; a row appended in this handler may be current.
    m_model->flush();
    return viewCurrentRow();
}

int ReportList::viewCurrentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? m_model->windowBase() + current.row() : m_farCurrent;
}

void ReportList::setCurrentRow(int row)
{
    m_model->flush();
    if (row < 0 || row >= m_model->storedRowCount()) {
        m_farCurrent = m_farSelected = -1;
        selectionModel()->clear();
        return;
    }
    if (!windowHolds(row, row))
        moveWindowAround(row, topRow());
    const QModelIndex target = m_model->index(row - m_model->windowBase(), firstShownColumn());
    setCurrentIndex(target);
    scrollTo(target);
}

QScrollBar* ReportList::rowScrollBar() const
{
    return m_rowBar;
}

QRect ReportList::cellRect(int row, int col) const
{
    m_model->flush();
    const int base = m_model->windowBase();
    if (row < base || row >= base + m_model->rowCount())
        return {};
    return visualRect(m_model->index(row - base, col));
}

int ReportList::rowAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    return index.isValid() ? m_model->windowBase() + index.row() : -1;
}

void ReportList::scrollToTop()
{
    if (!windowed()) {
        QTreeView::scrollToTop();
        return;
    }
    executeDelayedItemsLayout();
    m_rowBar->setValue(0);
}

void ReportList::scrollToBottom()
{
    if (!windowed()) {
        QTreeView::scrollToBottom();
        return;
    }
    executeDelayedItemsLayout();
    m_rowBar->setValue(m_rowBar->maximum());
}

void ReportList::flush()
{
    m_model->flush();
}

void ReportList::showEvent(QShowEvent* event)
{
    m_model->flush();
    QTreeView::showEvent(event);
}

void ReportList::focusInEvent(QFocusEvent* event)
{
    // The item view makes its first row current when focus arrives and it holds none; a command
    // working on the current row would then take a row nobody picked, or not the one picked
    // where the window has moved away from it.
    const int before = viewCurrentRow();
    QTreeView::focusInEvent(event);
    if (viewCurrentRow() != before) {
        selectionModel()->clearCurrentIndex();
        m_farCurrent = before;
    }
}

bool ReportList::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTreeView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex cell = indexAt(help->pos());
    const QRect place = visualRect(cell);
    // The width the cell asks for as the delegate draws it (font, picture, margins) against the
    // width its column gives it: wider means the text was elided.
    const QString text = cell.isValid() ? cell.data(Qt::DisplayRole).toString() : QString();
    if (!text.isEmpty() && sizeHintForIndex(cell).width() > place.width()) {
        QToolTip::showText(help->globalPos(), text, viewport(), place);
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

void ReportList::keyPressEvent(QKeyEvent* event)
{
    if (windowed()) {
        const int key = event->key();
        if ((key == Qt::Key_Enter || key == Qt::Key_Return) && !currentIndex().isValid() && m_farCurrent >= 0) {
            // As the view does for a current row it holds.
            emit rowActivated(m_farCurrent);
            event->ignore();
            return;
        }
        prepareKey(key);
    }
    QTreeView::keyPressEvent(event);
}

void ReportList::prepareKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        break;
    default:
        return;
    }
    const int current = viewCurrentRow();
    const int last = m_model->storedRowCount() - 1;
    if (current < 0) {
        // Without a current row the view goes to its first row, a plain list to the first of all.
        if (m_model->windowBase() > 0)
            moveWindow(0, topRow());
    } else if (key == Qt::Key_Home) {
        if (m_model->windowBase() > 0)
            moveWindow(0, topRow());
    } else if (key == Qt::Key_End) {
        if (m_model->windowBase() + m_model->rowCount() <= last)
            moveWindow(last, topRow());
    } else if (!windowHolds(current, current)) {
        moveWindowAround(current, topRow());
    }
}

QModelIndex ReportList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Home and End from a current row the window does not hold: the view would take its first row
    // for want of a current one. The key moved the window to that end already.
    if (windowed() && !currentIndex().isValid() && m_farCurrent >= 0 && m_model->rowCount() > 0) {
        if (action == MoveHome)
            return m_model->index(0, currentColumn());
        if (action == MoveEnd)
            return m_model->index(m_model->rowCount() - 1, currentColumn());
    }
    return QTreeView::moveCursor(action, modifiers);
}

void ReportList::wheelEvent(QWheelEvent* event)
{
    makeRoom();
    QTreeView::wheelEvent(event);
}

void ReportList::updateGeometries()
{
    QTreeView::updateGeometries();
    // The page (rows in sight) may have changed with the size.
    if (!m_moving)
        showTopRow();
}

void ReportList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    if (current.isValid()) {
        m_farCurrent = -1;
        m_currentColumn = current.column();
    }
}

void ReportList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    if (!selected.isEmpty())
        m_farSelected = -1;
}

int ReportList::firstShownColumn() const
{
    for (int col = 0; col < columnCount(); ++col)
        if (!isColumnHidden(col))
            return col;
    return 0;
}

int ReportList::currentColumn() const
{
    return m_currentColumn < columnCount() ? m_currentColumn : firstShownColumn();
}

bool ReportList::windowed() const
{
    return m_model->hasSource();
}

int ReportList::topRow() const
{
    return m_model->windowBase() + verticalScrollBar()->value();
}

int ReportList::pageRows() const
{
    return std::max(verticalScrollBar()->pageStep(), 1);
}

int ReportList::selectedRow() const
{
    const QItemSelection marked = selectionModel()->selection();
    return marked.isEmpty() ? m_farSelected : m_model->windowBase() + marked.first().top();
}

bool ReportList::windowHolds(int first, int last) const
{
    if (!windowed())
        return true;
    // No one event moves further than a page: keys, the wheel and a click each stay inside.
    const int room = 2 * pageRows() + 64;
    const int base = m_model->windowBase();
    const int end = base + m_model->rowCount();
    return (base == 0 || first - base >= room) && (end == m_model->storedRowCount() || end - 1 - last >= room);
}

void ReportList::moveWindowAround(int row, int top)
{
    moveWindow(row - ReportModel::sourceWindow / 2, top);
}

void ReportList::moveWindow(int base, int top)
{
    const int current = viewCurrentRow();
    const int selected = selectedRow();
    {
        const QScopedValueRollback<bool> moving(m_moving, true);
        m_model->setWindowBase(base);
        // Laid out at once, so that the view's bar has the window's range before the top is set.
        doItemsLayout();
        placeRows(current, selected);
        verticalScrollBar()->setValue(top - m_model->windowBase());
    }
    showTopRow();
}

void ReportList::placeRows(int current, int selected)
{
    const int base = m_model->windowBase();
    const int end = base + m_model->rowCount();
    auto held = [&](int row) { return row >= base && row < end; };
    // Put back without scrolling: the top row is the caller's.
    const bool autoScrolls = hasAutoScroll();
    setAutoScroll(false);
    if (held(selected))
        selectionModel()->select(m_model->index(selected - base, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (held(current))
        selectionModel()->setCurrentIndex(m_model->index(current - base, currentColumn()), QItemSelectionModel::NoUpdate);
    setAutoScroll(autoScrolls);
    m_farSelected = held(selected) ? -1 : selected;
    m_farCurrent = held(current) ? -1 : current;
}

void ReportList::makeRoom()
{
    if (!windowed())
        return;
    const int top = topRow();
    if (!windowHolds(top, top + pageRows() - 1))
        moveWindowAround(top + pageRows() / 2, top);
}

void ReportList::makeRoomLater()
{
    if (m_roomCheckQueued)
        return;
    m_roomCheckQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_roomCheckQueued = false;
            makeRoom();
        },
        Qt::QueuedConnection);
}

void ReportList::showTopRow()
{
    const QScopedValueRollback<bool> showing(m_showingTop, true);
    const QScrollBar* own = verticalScrollBar();
    const int outside = windowed() ? m_model->storedRowCount() - m_model->rowCount() : 0;
    m_rowBar->setRange(own->minimum(), own->maximum() + outside);
    m_rowBar->setPageStep(own->pageStep());
    m_rowBar->setSingleStep(own->singleStep());
    m_rowBar->setValue(topRow());
}

void ReportList::onRowBarMoved(int top)
{
    if (m_showingTop)
        return;
    if (windowHolds(top, top + pageRows() - 1))
        verticalScrollBar()->setValue(top - m_model->windowBase());
    else
        moveWindowAround(top + pageRows() / 2, top);
}

} // namespace toolkit
