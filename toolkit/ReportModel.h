#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPixmap>
#include <QString>
#include <vector>

namespace toolkit {

// The cells behind a ReportList. Rows appended in one go reach the view in a single insert
// notice (flush), so filling a hundred thousand rows does not lay the view out row by row.
class ReportModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReportModel(QObject* parent = nullptr);

    // What the view sees: only rows already announced by flush.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Every stored row, announced or not.
    int storedRowCount() const { return static_cast<int>(m_rows.size()); }
    int appendRow();
    void deleteAllRows();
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

    bool hasCell(int row, int col) const;
    void emitCellChanged(int row, int col, int role);

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    QList<QPixmap> m_images;
    int m_announced = 0;
    bool m_flushQueued = false;
};

} // namespace toolkit
