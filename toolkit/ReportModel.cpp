/*
 * Implements the cells behind a ReportList, stored in one of two ways. Without a source, rows live
 * in m_rows, and appendRow queues a single flush that announces every new row in one insert
 * notice. With a source, view rows are source rows offset by m_base, and sourceRow asks the source
 * for 128-row blocks and keeps the most recently read 64 in m_blocks. Column edits drop every
 * block and shift each stored row's vectors. setSourceRowCount and refreshSourceRows keep the
 * blocks and the view's notices in step with the source.
 */
#include "toolkit/ReportModel.h"

#include "toolkit/ReportRowSource.h"

#include <QMetaObject>
#include <algorithm>

namespace toolkit {

namespace {
constexpr Qt::Alignment defaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;
// A screenful is well inside one block; 64 blocks hold a few thousand rows' texts at most.
constexpr int blockRows = 128;
// 64 blocks of 128 rows hold 8192 rows, the same number as sourceWindow.
constexpr size_t keptBlocks = 64;
}

ReportModel::ReportModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int ReportModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : windowRows();
}

int ReportModel::windowRows() const
{
    // With a source, this is the rows from m_base to the end, capped at sourceWindow: 10000 rows
    // at base 5000 give 5000, and at base 0 give 8192. Without a source, only rows already
    // announced count.
    return m_source ? std::clamp(m_sourceRows - m_base, 0, sourceWindow) : m_announced;
}

int ReportModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ReportModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= windowRows() || index.column() >= columnCount())
        return {};
    // The view's row is turned into a source row here; everything below counts in source rows.
    const int row = m_base + index.row();
    switch (role) {
    case Qt::DisplayRole: {
        const QString text = cellText(row, index.column());
        // An empty text gives an invalid variant, as if the cell had no display data.
        if (text.isEmpty())
            return {};
        return text;
    }
    case Qt::DecorationRole: {
        const int image = cellImage(row, index.column());
        // A picture index past the end of m_images draws no picture.
        if (image >= 0 && image < m_images.size())
            return m_images.at(image);
        return {};
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_columns[index.column()].alignment);
    default:
        return {};
    }
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[section].alignment);
    return {};
}

Qt::ItemFlags ReportModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

int ReportModel::appendRow()
{
    if (m_source)
        return -1;
    m_rows.emplace_back();
    // The flag lets a burst of appends queue only one flush. If flush runs earlier, the queued
    // call finds nothing new and returns.
    if (!m_flushQueued) {
        m_flushQueued = true;
        QMetaObject::invokeMethod(this, [this] {
            m_flushQueued = false;
            flush();
        }, Qt::QueuedConnection);
    }
    return static_cast<int>(m_rows.size()) - 1;
}

void ReportModel::deleteAllRows()
{
    setRowSource(nullptr, 0);
}

void ReportModel::setRowSource(ReportRowSource* source, int rowCount)
{
    // The header keeps its sections across a reset, so column widths and hidden columns stay.
    beginResetModel();
    m_rows.clear();
    // clear keeps the capacity; shrink_to_fit gives back the memory of a large fill.
    m_rows.shrink_to_fit();
    m_blocks.clear();
    m_source = source;
    m_announced = 0;
    // A negative count becomes 0, and a null source always has 0 rows.
    m_sourceRows = source ? std::max(rowCount, 0) : 0;
    m_base = 0;
    endResetModel();
}

void ReportModel::setWindowBase(int base)
{
    if (!m_source)
        return;
    beginResetModel();
    // The base is clamped so the window is as full as possible: with 10000 rows the highest base
    // is 1808, so asking for 5000 gives 1808.
    m_base = std::clamp(base, 0, std::max(m_sourceRows - sourceWindow, 0));
    endResetModel();
}

void ReportModel::setSourceRowCount(int rowCount)
{
    if (!m_source)
        return;
    rowCount = std::max(rowCount, 0);
    if (rowCount == m_sourceRows)
        return;
    if (rowCount > m_sourceRows) {
        // A block cut short by the old end would hide the rows now behind it.
        if (m_sourceRows % blockRows != 0) {
            const int lastFirst = m_sourceRows - m_sourceRows % blockRows;
            m_blocks.remove_if([lastFirst](const Block& block) { return block.first == lastFirst; });
        }
    } else {
        // A base past the new limit is first moved back with a reset, so the windowRows used below
        // already counts from the new base.
        if (m_base > std::max(rowCount - sourceWindow, 0))
            setWindowBase(rowCount - sourceWindow);
        // A block reaching past the new end holds rows that are gone.
        m_blocks.remove_if([rowCount](const Block& block) { return block.first + int(block.texts.size()) > rowCount; });
    }
    const int shown = windowRows();
    const int nowShown = std::clamp(rowCount - m_base, 0, sourceWindow);
    // m_sourceRows changes between begin and end, so the view sees the old count at begin and the
    // new one at end. Example: base 0, shrinking from 9000 to 100 removes view rows 100..8191.
    if (nowShown == shown) {
        m_sourceRows = rowCount;
    } else if (nowShown > shown) {
        beginInsertRows(QModelIndex(), shown, nowShown - 1);
        m_sourceRows = rowCount;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), nowShown, shown - 1);
        m_sourceRows = rowCount;
        endRemoveRows();
    }
}

void ReportModel::refreshSourceRows(int first, int count)
{
    const int begin = std::max(first, 0);
    // The range is clipped to the source's rows; a negative count gives an empty range.
    const int end = std::min(first + std::max(count, 0), m_sourceRows);
    if (!m_source || begin >= end)
        return;
    // Only rows whose texts were handed out can be shown with the old ones, and a view lays out
    // every row of a notice: a million-row notice would cost more than the texts.
    std::vector<std::pair<int, int>> handedOut;
    // Each block overlapping the range is dropped, so its rows are asked for again. Only the
    // overlapping part is kept for the notice.
    m_blocks.remove_if([&](const Block& block) {
        const int from = std::max(block.first, begin);
        const int to = std::min(block.first + int(block.texts.size()), end);
        if (from >= to)
            return false;
        handedOut.emplace_back(from, to - 1);
        return true;
    });
    if (columnCount() == 0)
        return;
    // Rows outside the window are asked for again when it gets to them.
    for (const auto& [from, to] : handedOut) {
        // Converts to view rows: at base 1000 with a full window, block 1024..1151 becomes view
        // rows 24..151.
        const int first = std::max(from, m_base) - m_base;
        const int last = std::min(to, m_base + windowRows() - 1) - m_base;
        if (first <= last)
            emit dataChanged(index(first, 0), index(last, columnCount() - 1), {Qt::DisplayRole});
    }
}

const std::vector<QString>& ReportModel::sourceRow(int row) const
{
    // This is the start of the row's block: row 300 falls in the block at 256.
    const int first = row - row % blockRows;
    auto found = std::find_if(m_blocks.begin(), m_blocks.end(),
                              [first](const Block& block) { return block.first == first; });
    if (found == m_blocks.end()) {
        // A full cache drops its back block, the one read least recently.
        if (m_blocks.size() >= keptBlocks)
            m_blocks.pop_back();
        // The last block can be short: with 300 rows, the block at 256 holds 44 rows.
        const int count = std::min(blockRows, m_sourceRows - first);
        Block block{first, {}};
        m_source->rowTexts(first, count, block.texts);
        // Whatever number of rows the source returns, the block ends up with exactly count
        // entries.
        block.texts.resize(count);
        m_blocks.push_front(std::move(block));
    } else if (found != m_blocks.begin()) {
        // splice relinks the node without copying texts, so front() is always the block holding
        // row.
        m_blocks.splice(m_blocks.begin(), m_blocks, found);
    }
    return m_blocks.front().texts[row - first];
}

void ReportModel::flush()
{
    const int stored = storedRowCount();
    // With a source, the view's rows come from the window, so nothing is announced.
    if (m_source || stored <= m_announced)
        return;
    beginInsertRows(QModelIndex(), m_announced, stored - 1);
    m_announced = stored;
    endInsertRows();
}

bool ReportModel::hasCell(int row, int col) const
{
    // hasCell uses storedRowCount, so rows not yet flushed can already be read and written.
    return row >= 0 && row < storedRowCount() && col >= 0 && col < columnCount();
}

void ReportModel::emitCellChanged(int row, int col, int role)
{
    // Rows the view has not been told of yet need no notice (nor the list of roles built for it).
    if (row < m_announced) {
        const QModelIndex cell = index(row, col);
        emit dataChanged(cell, cell, {role});
    }
}

QString ReportModel::cellText(int row, int col) const
{
    if (!hasCell(row, col))
        return {};
    const auto& texts = m_source ? sourceRow(row) : m_rows[row].texts;
    // A row never written has an empty texts vector, so every column reads as empty.
    return static_cast<size_t>(col) < texts.size() ? texts[col] : QString();
}

void ReportModel::setCellText(int row, int col, const QString& text)
{
    if (m_source || !hasCell(row, col))
        return;
    auto& texts = m_rows[row].texts;
    // Writing an empty text to a cell with no storage needs no allocation.
    if (static_cast<size_t>(col) >= texts.size()) {
        if (text.isEmpty())
            return;
        // A row written at all is usually written across; one allocation serves it.
        texts.resize(m_columns.size());
    }
    texts[col] = text;
    emitCellChanged(row, col, Qt::DisplayRole);
}

int ReportModel::cellImage(int row, int col) const
{
    if (m_source || !hasCell(row, col))
        return -1;
    const auto& images = m_rows[row].images;
    return static_cast<size_t>(col) < images.size() ? images[col] : -1;
}

void ReportModel::setCellImage(int row, int col, int image)
{
    if (m_source || !hasCell(row, col))
        return;
    // Pictures are stored as signed char, so only 0..127 are kept; any other value clears the cell
    // to -1.
    if (image < 0 || image > 127)
        image = -1;
    auto& images = m_rows[row].images;
    if (static_cast<size_t>(col) >= images.size()) {
        if (image < 0)
            return;
        // Images grow only to col + 1, and the gap is padded with -1 (no picture).
        images.resize(col + 1, -1);
    }
    images[col] = static_cast<signed char>(image);
    emitCellChanged(row, col, Qt::DecorationRole);
}

void ReportModel::setImageList(const QList<QPixmap>& pictures)
{
    m_images = pictures;
    // A new list can change any cell's picture, so the whole view is refreshed.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DecorationRole});
}

QString ReportModel::columnTitle(int col) const
{
    return col >= 0 && col < columnCount() ? m_columns[col].title : QString();
}

void ReportModel::setColumnTitle(int col, const QString& title)
{
    if (col < 0 || col >= columnCount())
        return;
    m_columns[col].title = title;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

Qt::Alignment ReportModel::columnAlignment(int col) const
{
    return col >= 0 && col < columnCount() ? m_columns[col].alignment : defaultAlignment;
}

void ReportModel::setColumnAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= columnCount())
        return;
    // A flag with no vertical part gets centred vertically, like the default.
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    m_columns[col].alignment = alignment;
    emit headerDataChanged(Qt::Horizontal, col, col);
    if (rowCount() > 0)
        emit dataChanged(index(0, col), index(rowCount() - 1, col), {Qt::TextAlignmentRole});
}

int ReportModel::insertTitledColumn(int index, const QString& title)
{
    index = std::clamp(index, 0, columnCount());
    beginInsertColumns(QModelIndex(), index, index);
    m_columns.insert(m_columns.begin() + index, Column{title, defaultAlignment});
    // The source's texts follow the column order it was asked in.
    m_blocks.clear();
    for (Row& row : m_rows) {
        // Only rows whose vectors reach the index need a shift; shorter rows already read the new
        // column as empty.
        if (static_cast<size_t>(index) < row.texts.size())
            row.texts.insert(row.texts.begin() + index, QString());
        if (static_cast<size_t>(index) < row.images.size())
            row.images.insert(row.images.begin() + index, -1);
    }
    endInsertColumns();
    return index;
}

bool ReportModel::deleteColumn(int index)
{
    if (index < 0 || index >= columnCount())
        return false;
    beginRemoveColumns(QModelIndex(), index, index);
    m_columns.erase(m_columns.begin() + index);
    m_blocks.clear();
    for (Row& row : m_rows) {
        if (static_cast<size_t>(index) < row.texts.size())
            row.texts.erase(row.texts.begin() + index);
        if (static_cast<size_t>(index) < row.images.size())
            row.images.erase(row.images.begin() + index);
    }
    endRemoveColumns();
    return true;
}

} // namespace toolkit
