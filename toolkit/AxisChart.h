#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include "toolkit/ChartWidget.h"
#include "toolkit/ValueSpan.h"

QT_BEGIN_NAMESPACE
class QAbstractAxis;
class QValueAxis;
QT_END_NAMESPACE

namespace toolkit {

// What the bar and line charts share: categories along the bottom, values up the left side, and
// the titles of both axes. Category k stands at x = k; the canvas draws the categories' labels.
class AxisChart : public ChartWidget {
    Q_OBJECT
public:
    void setXAxisTitle(const QString& title);
    QString xAxisTitle() const;
    void setYAxisTitle(const QString& title);
    QString yAxisTitle() const;

protected:
    AxisChart(QWidget* parent, int margin);

    // The legend and the axis titles in font, the labels of the axes in labelFont.
    void setAxisFonts(const QFont& font, const QFont& labelFont);
    QFont labelFont() const;
    // A slot along the bottom for each label, the label drawn under it.
    void showCategories(const QStringList& labels);
    int shownCategoryCount() const;

    // The value axis from span.low to span.high; a span it shows already changes nothing (each
    // change lays the chart out anew).
    void showValueSpan(const ValueSpan& span);

    QAbstractAxis* categoryAxis() const;
    QValueAxis* valueAxis() const;

private:
    QValueAxis* xAxis_ = nullptr;
    QValueAxis* yAxis_ = nullptr;
    QFont labelFont_;
    QColor labelColor_;
};

} // namespace toolkit
