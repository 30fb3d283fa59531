#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QChart;
class QValueAxis;
QT_END_NAMESPACE

namespace toolkit {

class ChartCanvas;

// Bar chart of values per series and category, drawn small: its text comes in one font, labels on
// bars and axes one point smaller. Callers pick a series and a category, then write its value, the
// series' name or colour or the category's label; an index the chart does not have changes nothing.
// The value axis follows the values: its top is the largest value written. A new chart has no
// series and no category.
class BarChart : public QWidget {
    Q_OBJECT
public:
    explicit BarChart(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    void setTitleFont(const QFont& font);
    // Legend and axis titles; bar and axis labels are a point smaller.
    void setTextFont(const QFont& font);
    void setXAxisTitle(const QString& title);
    QString xAxisTitle() const;
    void setYAxisTitle(const QString& title);
    QString yAxisTitle() const;

    // New categories are labelled with their number from 1 and hold 0 in every series.
    void setCategoryCount(int count);
    int categoryCount() const;
    void setCurrentCategory(int index);
    int currentCategory() const;
    void setCategoryLabel(const QString& label);
    QString categoryLabel(int index) const;

    // New series hold 0 at every category and get a name and colour of their own; a negative
    // count is taken as 0.
    void setSeriesCount(int count);
    int seriesCount() const;
    void setCurrentSeries(int index);
    int currentSeries() const;
    void setSeriesName(const QString& name);
    QString seriesName(int index) const;
    void setSeriesColor(const QColor& color);
    QColor seriesColor(int index) const;

    // Value of the current series at the current category; 0 when either is absent.
    void setValue(double value);
    double value() const;
    double value(int series, int category) const;

    // Value labels as the forms write them ("${v}").
    void setLabelFormat(const QString& format);
    QString labelFormat() const;

    double valueAxisMaximum() const;
    QChart* chart() const;

private:
    bool hasItem(int series, int category) const;
    QBarSet* currentSet() const;
    static void setColor(QBarSet* set, const QColor& color);
    void showCategories();
    void rescale();

    ChartCanvas* view_ = nullptr;
    QChart* chart_ = nullptr;
    QBarSeries* series_ = nullptr;
    QBarCategoryAxis* xAxis_ = nullptr;
    QValueAxis* yAxis_ = nullptr;
    QList<QBarSet*> sets_;
    QStringList labels_;
    QString labelFormat_;
    QFont labelFont_;
    QColor labelColor_;
    int currentSeries_ = 0;
    int currentCategory_ = 0;
};

} // namespace toolkit
