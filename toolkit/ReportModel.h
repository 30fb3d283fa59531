#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPixmap>
#include <QString>
#include <list>
#include <vector>

namespace toolkit {

class ReportRowSource;

// The cells behind a ReportList. Rows appended in one go reach the view in a single insert
// notice (flush), so filling a hundred thousand rows does not lay the view out row by row.
// With a row source set, the rows are the source's: their texts are asked for a block at a time
// and only the blocks read last are kept, so a million rows cost no more than a few blocks. The
// view then sees a window of the source's rows, [windowBase(), windowBase() + rowCount()): a view
// lays out every row it is shown, and a window costs the same whatever the source's size.
// Everything but the view's calls (rowCount, data, index) counts in source rows.
class ReportModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Rows of a source the view is shown at once: laid out in well under a millisecond, and a few
    // thousand rows of scrolling between moves of the window.
    static constexpr int sourceWindow = 8192;

    explicit ReportModel(QObject* parent = nullptr);

    // What the view sees: only rows already announced by flush; with a source, the window.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Every stored row, announced or not; with a source, the source's rows.
    int storedRowCount() const { return m_source ? m_sourceRows : static_cast<int>(m_rows.size()); }
    bool hasSource() const { return m_source != nullptr; }
    // The source row of the view's row 0; 0 without a source.
    int windowBase() const { return m_base; }
    // Shows the view the source's rows from base on (clamped so that the window is as full as the
    // source allows), in one reset.
    void setWindowBase(int base);
    // -1 (and no row) while a source is set.
    int appendRow();
    void deleteAllRows();
    // Replaces every row by rowCount rows of the source (none for a null source).
    void setRowSource(ReportRowSource* source, int rowCount);
    // The source has rowCount rows now, more or fewer than before. Rows that leave the window are
    // removed from the view; a window left short while rows before it remain moves back (a reset).
    void setSourceRowCount(int rowCount);
    // The source's texts of rows [first, first + count) changed: they are asked for again, and
    // those handed out already are announced changed.
    void refreshSourceRows(int first, int count);
    // Tells the view about rows appended since the last flush; does nothing when there are none.
    void flush();

    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString& text);
    int cellImage(int row, int col) const;
    void setCellImage(int row, int col, int image);
    void setImageList(const QList<QPixmap>& pictures);

    QString columnTitle(int col) const;
    void setColumnTitle(int col, const QString& title);
    Qt::Alignment columnAlignment(int col) const;
    void setColumnAlignment(int col, Qt::Alignment alignment);
    // index is clamped to 0..columnCount(); returns where the column went.
    int insertTitledColumn(int index, const QString& title);
    // False for an absent index.
    bool deleteColumn(int index);

private:
    struct Column {
        QString title;
        Qt::Alignment alignment;
    };
    // Rows never written hold no cell storage at all.
    struct Row {
        std::vector<QString> texts;
        std::vector<signed char> images;
    };

    // Rows [first, first + texts.size()) of the source, as it gave them.
    struct Block {
        int first;
        std::vector<std::vector<QString>> texts;
    };

    bool hasCell(int row, int col) const;
    int windowRows() const;
    void emitCellChanged(int row, int col, int role);
    const std::vector<QString>& sourceRow(int row) const;

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    QList<QPixmap> m_images;
    int m_announced = 0;  // rows appended that the view knows of
    bool m_flushQueued = false;
    ReportRowSource* m_source = nullptr;
    int m_sourceRows = 0;
    int m_base = 0;
    // Most recently read first; reads fill it, so it changes under const.
    mutable std::list<Block> m_blocks;
};

} // namespace toolkit
