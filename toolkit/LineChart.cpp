#include "toolkit/LineChart.h"

#include "toolkit/ChartColor.h"
#include "toolkit/ChartCanvas.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QFont>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>

namespace toolkit {

namespace {
// Top of the value axis until the caller sets one.
constexpr double kDefaultMaximum = 10.0;
} // namespace

LineChart::LineChart(QWidget* parent)
    : QWidget(parent)
    , labelFormat_(QStringLiteral("${v}"))
{
    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setMargins(QMargins(4, 4, 4, 4));
    // The picture shows through; without one the chart keeps its own plain background.
    chart_->setPlotAreaBackgroundVisible(false);
    view_ = ChartCanvas::fill(this, chart_);

    xAxis_ = new QBarCategoryAxis;
    yAxis_ = new QValueAxis;
    yAxis_->setLabelFormat(QStringLiteral("%.0f"));
    yAxis_->setRange(0.0, kDefaultMaximum);
    chart_->addAxis(xAxis_, Qt::AlignBottom);
    chart_->addAxis(yAxis_, Qt::AlignLeft);
    // Category labels are cut to "..." by the axis in a narrow slot; the canvas draws them whole.
    labelColor_ = xAxis_->labelsColor();
    xAxis_->setLabelsColor(Qt::transparent);
    setTextFont(font());
}

void LineChart::setTitle(const QString& title) { chart_->setTitle(title); }
QString LineChart::title() const { return chart_->title(); }
void LineChart::setTitleFont(const QFont& font) { chart_->setTitleFont(font); }

void LineChart::setTextFont(const QFont& font)
{
    textFont_ = font;
    chart_->legend()->setFont(font);
    for (auto* axis : {static_cast<QAbstractAxis*>(xAxis_), static_cast<QAbstractAxis*>(yAxis_)}) {
        axis->setTitleFont(font);
        axis->setLabelsFont(font);
    }
    for (QLineSeries* s : series_)
        s->setPointLabelsFont(font);
    showCategories();
}

void LineChart::setXAxisTitle(const QString& title) { xAxis_->setTitleText(title); }
QString LineChart::xAxisTitle() const { return xAxis_->titleText(); }
void LineChart::setYAxisTitle(const QString& title) { yAxis_->setTitleText(title); }
QString LineChart::yAxisTitle() const { return yAxis_->titleText(); }

void LineChart::setCategories(const QStringList& labels)
{
    // The axis drops a repeated label; the points follow the categories it keeps.
    xAxis_->setCategories(labels);
    const int count = pointCount();
    for (QLineSeries* s : series_) {
        if (s->count() > count)
            s->removePoints(count, s->count() - count);
        while (s->count() < count)
            s->append(s->count(), 0.0);
    }
    showCategories();
}

QString LineChart::categoryLabel(int index) const { return xAxis_->categories().value(index); }
int LineChart::pointCount() const { return int(xAxis_->categories().size()); }

void LineChart::setValueAxisMaximum(double maximum)
{
    if (!(maximum > 0.0))
        return;
    yAxis_->setRange(0.0, maximum);
}

double LineChart::valueAxisMaximum() const { return yAxis_->max(); }

void LineChart::setSeriesCount(int count)
{
    count = std::max(count, 0);
    while (series_.size() > count) {
        QLineSeries* last = series_.takeLast();
        chart_->removeSeries(last);
        delete last;
    }
    while (series_.size() < count) {
        const int index = int(series_.size());
        addSeries(QStringLiteral("系列%1").arg(index + 1), defaultSeriesColor(index));
    }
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
        s->setPointLabelsFormat(qtLabelFormat(format, QStringLiteral("@yPoint")));
}

QString LineChart::labelFormat() const { return labelFormat_; }

void LineChart::setBackgroundPicture(const QPixmap& picture)
{
    view_->setPicture(picture);
    chart_->setBackgroundVisible(picture.isNull());
}

QPixmap LineChart::backgroundPicture() const { return view_->picture(); }
QChart* LineChart::chart() const { return chart_; }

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
    pen.setWidth(2);
    s->setPen(pen);
    s->setPointsVisible(true);
    s->setPointLabelsVisible(true);
    s->setPointLabelsFormat(qtLabelFormat(labelFormat_, QStringLiteral("@yPoint")));
    s->setPointLabelsFont(textFont_);
    s->setPointLabelsColor(color);
    chart_->addSeries(s);
    s->attachAxis(xAxis_);
    s->attachAxis(yAxis_);
    series_ << s;
}

void LineChart::showCategories()
{
    view_->setCategoryLabels(xAxis_->categories(), textFont_, labelColor_);
}

} // namespace toolkit
