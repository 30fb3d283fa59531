#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include "toolkit/AxisChart.h"

QT_BEGIN_NAMESPACE
class QBarSeries;
class QBarSet;
QT_END_NAMESPACE

namespace toolkit {

class TightTextItem;

// Bar chart of values per series and category, drawn small: its text comes in one font, labels on
// bars and axes one point smaller. Callers pick a series and a category, then write its value, the
// series' name or colour or the category's label; an index the chart does not have changes nothing.
// Each bar carries its value above it (below, when under 0) where the bars leave room for the
// labels side by side; the value axis then reaches far enough for every label, to a round figure.
// A new chart has no series and no category.
//
// Writes take effect on what the chart reads back at once and reach the drawing together, when
// control returns to the event loop (or at flush()): any number of writes costs one layout.
class BarChart : public AxisChart {
    Q_OBJECT
public:
    explicit BarChart(QWidget* parent = nullptr);

    // Legend and axis titles; bar and axis labels are a point smaller.
    void setTextFont(const QFont& font);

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

    // Lays out the writes made since the last flush.
    void flush();
    // The top of the value axis as laid out.
    double valueAxisMaximum() const;

private:
    bool hasItem(int series, int category) const;
    QBarSet* currentSet() const;
    static void setColor(QBarSet* set, const QColor& color);
    void changed();
    void showBars();
    // The width each bar has for its label, side by side across plotWidth.
    qreal labelPitch(qreal plotWidth) const;
    void rescale();
    void placeValueLabels();

    QBarSeries* series_ = nullptr;
    QList<QBarSet*> sets_;
    // What the callers wrote, per series; the bar sets get it at the next flush.
    QList<QList<double>> values_;
    QStringList labels_;
    bool categoriesChanged_ = false;
    bool pending_ = false;
    QString labelFormat_;
    QList<TightTextItem*> valueLabels_;
    int currentSeries_ = 0;
    int currentCategory_ = 0;
};

} // namespace toolkit
