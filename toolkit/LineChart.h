#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "toolkit/AxisChart.h"

QT_BEGIN_NAMESPACE
class QLineSeries;
QT_END_NAMESPACE

namespace toolkit {

class TightTextItem;

// Line chart with one point per category in every series. Callers pick a series and a point, then
// write the value, the series' name or colour; an index the chart does not have changes nothing.
// The value axis runs from 0 to the maximum set, and further, to a round figure, where a point or
// its label would not fit: every point and label is drawn whole. A new chart has no series and
// no category.
//
// Each point carries its value in a label of its series' colour, above it in the text font. Where
// labels would run into each other (neighbours, or two lines close together) they are drawn
// smaller, down to a size that still reads; where even that is not enough, they stand above and
// below their points in turn, a row further out where needed. Every label is whole, inside the
// plot and clear of every other. The labels follow the writes once control returns to the event
// loop: a handler's writes cost one placing of them.
class LineChart : public AxisChart {
    Q_OBJECT
public:
    explicit LineChart(QWidget* parent = nullptr);

    // Legend, axes, category and point labels.
    void setTextFont(const QFont& font);

    // Points keep their values by index; new points hold 0.
    void setCategories(const QStringList& labels);
    QString categoryLabel(int index) const;
    int pointCount() const;

    // A maximum that is not above 0 is ignored. Reads back the maximum set, whatever the axis
    // shows beyond it.
    void setValueAxisMaximum(double maximum);
    double valueAxisMaximum() const;

    // The rightmost width pixels of the chart lie under other units: the plot, its labels and
    // the legend keep left of them.
    void setCoveredRight(int width);

    // Added series hold 0 at every point and get a name and colour of their own; a negative
    // count is taken as 0.
    void setSeriesCount(int count);
    int seriesCount() const;
    void setCurrentSeries(int index);
    int currentSeries() const;

    void setSeriesName(const QString& name);
    QString seriesName() const;
    QString seriesName(int index) const;
    void setSeriesColor(const QColor& color);
    // Red in the lowest byte, then green, then blue.
    void setSeriesColor(int color);
    QColor seriesColor(int index) const;

    void setCurrentPoint(int index);
    int currentPoint() const;
    // Value of the current series at the current point; 0 when either is absent.
    void setValue(double value);
    double value() const;
    double value(int series, int point) const;

    // Point labels as the forms write them ("${v}").
    void setLabelFormat(const QString& format);
    QString labelFormat() const;

    // Stretched over the whole chart; a null picture gives the plain background back.
    void setBackgroundPicture(const QPixmap& picture);
    QPixmap backgroundPicture() const;

private:
    QLineSeries* seriesAt(int index) const;
    void addSeries(const QString& name, const QColor& color);
    void rescale();
    void labelsChanged();
    void placeLabels();
    // Measured once per text and point size (the family is the text font's).
    QRectF inkOf(const QString& text, const QFont& font);

    QList<QLineSeries*> series_;
    QList<TightTextItem*> pointLabels_;
    bool labelsPending_ = false;
    // Each label text's ink by point size: a press that shows figures shown before, or many
    // points of one figure, measures them once.
    QHash<QPair<QString, qreal>, QRectF> inks_;
    QString labelFormat_;
    QFont textFont_;
    // Pixels a point's label takes above it.
    double labelReach_ = 0.0;
    double maximum_;
    int margin_;
    int currentSeries_ = 0;
    int currentPoint_ = 0;
};

} // namespace toolkit
