#pragma once

#include <QList>
#include <QPair>
#include <QPixmap>
#include <QString>
#include <QTreeView>

namespace toolkit {

class ReportModel;
class ReportRowSource;

// A report-style list: column titles over one line per row, whole rows selected one at a time.
// Rows and columns count from 0; reads of an absent cell give an empty text and writes to one
// are ignored.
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
    // The source has rows up to rowCount now (never fewer than before).
    void growSourceRows(int rowCount);
    // The source has rowCount rows now, more or fewer than before; the scroll stays.
    void setSourceRowCount(int rowCount);
    // The source's texts of rows [first, first + count) changed; shown ones are painted anew.
    void refreshSourceRows(int first, int count);

    // Pictures drawn before a cell's text, chosen by their index in this list.
    void setImageList(const QList<QPixmap>& pictures);
    void setCellImage(int row, int col, int image);
    // -1 when the cell has no picture.
    int cellImage(int row, int col) const;

    // -1 when no row is current. Only the user or setCurrentRow makes a row current; focus alone
    // does not.
    int currentRow() const;
    // A row out of range leaves no row current.
    void setCurrentRow(int row);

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

private:
    int firstShownColumn() const;

    ReportModel* m_model;
};

} // namespace toolkit
