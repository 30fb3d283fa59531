#include "toolkit/ReportList.h"

#include "toolkit/ReportModel.h"

#include <QHelpEvent>
#include <QHeaderView>
#include <QPalette>
#include <QToolTip>

namespace toolkit {

ReportList::ReportList(QWidget* parent)
    : QTreeView(parent)
    , m_model(new ReportModel(this))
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

    connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowActivated(index.row());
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
    // The view keeps its scroll across a reset, and rows filled in afterwards would open there.
    scrollToTop();
}

void ReportList::setRowSource(ReportRowSource* source, int rowCount)
{
    m_model->setRowSource(source, rowCount);
    scrollToTop();
}

void ReportList::growSourceRows(int rowCount)
{
    m_model->growSourceRows(rowCount);
}

void ReportList::setSourceRowCount(int rowCount)
{
    m_model->setSourceRowCount(rowCount);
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
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ReportList::setCurrentRow(int row)
{
    m_model->flush();
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex target = m_model->index(row, firstShownColumn());
    setCurrentIndex(target);
    scrollTo(target);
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
    // The item view makes its first row current when focus arrives and none is; a command
    // working on the current row would then take a row nobody picked.
    const bool hadCurrent = currentIndex().isValid();
    QTreeView::focusInEvent(event);
    if (!hadCurrent && currentIndex().isValid())
        selectionModel()->clearCurrentIndex();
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

int ReportList::firstShownColumn() const
{
    for (int col = 0; col < columnCount(); ++col)
        if (!isColumnHidden(col))
            return col;
    return 0;
}

} // namespace toolkit
