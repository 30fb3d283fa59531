#include "toolkit/LineChart.h"

#include "toolkit/ChartCanvas.h"
#include "toolkit/ChartColor.h"
#include "toolkit/ChartText.h"

#include <QChart>
#include <QFont>
#include <QFontMetricsF>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <vector>

namespace toolkit {

namespace {
// Top of the value axis until the caller sets one.
constexpr double kDefaultMaximum = 10.0;
constexpr int kMargin = 4;
constexpr int kLineWidth = 2;
// Between a point and the foot of its label, and under a point for its mark.
constexpr double kLabelGap = 4.0;
constexpr double kMarkReach = 4.0;

QString pointLabelFormat(const QString& format)
{
    return qtLabelFormat(format, QStringLiteral("@yPoint"));
}
} // namespace

LineChart::LineChart(QWidget* parent)
    : AxisChart(parent, kMargin)
    , labelFormat_(QStringLiteral("${v}"))
    , maximum_(kDefaultMaximum)
    , margin_(kMargin)
{
    // The picture shows through; without one the chart keeps its own plain background.
    chart()->setPlotAreaBackgroundVisible(false);
    showValueSpan({0.0, maximum_});
    setTextFont(font());
    // The room a label takes is known in pixels only: a new plot height may move the axis.
    connect(chart(), &QChart::plotAreaChanged, this, [this] { rescale(); });
}

void LineChart::setTextFont(const QFont& font)
{
    textFont_ = font;
    labelReach_ = QFontMetricsF(font).height() + kLabelGap;
    setAxisFonts(font, font);
    for (QLineSeries* s : series_)
        s->setPointLabelsFont(font);
    rescale();
}

void LineChart::setCategories(const QStringList& labels)
{
    showCategories(labels);
    const int count = pointCount();
    for (QLineSeries* s : series_) {
        if (s->count() > count)
            s->removePoints(count, s->count() - count);
        while (s->count() < count)
            s->append(s->count(), 0.0);
    }
    rescale();
}

QString LineChart::categoryLabel(int index) const { return canvas()->categoryLabels().value(index); }
int LineChart::pointCount() const { return shownCategoryCount(); }

void LineChart::setValueAxisMaximum(double maximum)
{
    if (!(maximum > 0.0))
        return;
    maximum_ = maximum;
    rescale();
}

double LineChart::valueAxisMaximum() const { return maximum_; }

void LineChart::setCoveredRight(int width)
{
    chart()->setMargins(QMargins(margin_, margin_, margin_ + std::max(width, 0), margin_));
}

void LineChart::setSeriesCount(int count)
{
    count = std::max(count, 0);
    while (series_.size() > count) {
        QLineSeries* last = series_.takeLast();
        chart()->removeSeries(last);
        delete last;
    }
    while (series_.size() < count) {
        const int index = int(series_.size());
        addSeries(defaultSeriesName(index), defaultSeriesColor(index));
    }
    rescale();
}

int LineChart::seriesCount() const { return int(series_.size()); }
void LineChart::setCurrentSeries(int index) { currentSeries_ = index; }
int LineChart::currentSeries() const { return currentSeries_; }

void LineChart::setSeriesName(const QString& name)
{
    if (QLineSeries* s = seriesAt(currentSeries_))
        s->setName(name);
}

QString LineChart::seriesName() const { return seriesName(currentSeries_); }

QString LineChart::seriesName(int index) const
{
    const QLineSeries* s = seriesAt(index);
    return s ? s->name() : QString();
}

void LineChart::setSeriesColor(const QColor& color)
{
    QLineSeries* s = seriesAt(currentSeries_);
    if (!s)
        return;
    QPen pen = s->pen();
    pen.setColor(color);
    s->setPen(pen);
    s->setPointLabelsColor(color);
}

void LineChart::setSeriesColor(int color) { setSeriesColor(colorFromInt(color)); }

QColor LineChart::seriesColor(int index) const
{
    const QLineSeries* s = seriesAt(index);
    return s ? s->color() : QColor();
}

void LineChart::setCurrentPoint(int index) { currentPoint_ = index; }
int LineChart::currentPoint() const { return currentPoint_; }

void LineChart::setValue(double value)
{
    QLineSeries* s = seriesAt(currentSeries_);
    if (!s || currentPoint_ < 0 || currentPoint_ >= pointCount())
        return;
    s->replace(currentPoint_, QPointF(currentPoint_, value));
    rescale();
}

double LineChart::value() const { return value(currentSeries_, currentPoint_); }

double LineChart::value(int series, int point) const
{
    const QLineSeries* s = seriesAt(series);
    if (!s || point < 0 || point >= pointCount())
        return 0.0;
    return s->at(point).y();
}

void LineChart::setLabelFormat(const QString& format)
{
    labelFormat_ = format;
    for (QLineSeries* s : series_)
        s->setPointLabelsFormat(pointLabelFormat(format));
}

QString LineChart::labelFormat() const { return labelFormat_; }

void LineChart::setBackgroundPicture(const QPixmap& picture)
{
    canvas()->setPicture(picture);
    chart()->setBackgroundVisible(picture.isNull());
}

QPixmap LineChart::backgroundPicture() const { return canvas()->picture(); }

QLineSeries* LineChart::seriesAt(int index) const
{
    return index >= 0 && index < series_.size() ? series_[index] : nullptr;
}

void LineChart::addSeries(const QString& name, const QColor& color)
{
    auto* s = new QLineSeries;
    s->setName(name);
    for (int k = 0; k < pointCount(); ++k)
        s->append(k, 0.0);
    QPen pen(color);
    pen.setWidth(kLineWidth);
    s->setPen(pen);
    s->setPointsVisible(true);
    s->setPointLabelsVisible(true);
    s->setPointLabelsFormat(pointLabelFormat(labelFormat_));
    s->setPointLabelsFont(textFont_);
    s->setPointLabelsColor(color);
    chart()->addSeries(s);
    s->attachAxis(categoryAxis());
    s->attachAxis(valueAxis());
    series_ << s;
}

void LineChart::rescale()
{
    // A label stands above its point; a point under 0 needs room below for its mark.
    std::vector<ValueReach> reaches;
    for (const QLineSeries* s : series_)
        for (const QPointF& p : s->points())
            reaches.push_back({p.y(), p.y() >= 0.0 ? labelReach_ : kMarkReach});
    showValueSpan(spanFor(reaches, chart()->plotArea().height(), {0.0, maximum_}));
}

} // namespace toolkit
