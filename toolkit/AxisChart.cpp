#include "toolkit/AxisChart.h"

#include "toolkit/ChartCanvas.h"

#include <QChart>
#include <QLegend>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {
// Lines between the categories: every one while they are few, else no more than these.
constexpr int kMostCategoryLines = 40;
} // namespace

AxisChart::AxisChart(QWidget* parent, int margin)
    : ChartWidget(parent, margin)
{
    // Categories stand on a value axis: a category axis spaces out thousands of them slowly (it
    // makes and measures a label for each and compares every name with every other).
    xAxis_ = new QValueAxis;
    xAxis_->setTickType(QValueAxis::TicksDynamic);
    xAxis_->setTickAnchor(-0.5);
    // Its own labels hold nothing: they only keep a line's room under the plot.
    xAxis_->setLabelFormat(QStringLiteral(" "));
    yAxis_ = new QValueAxis;
    yAxis_->setLabelFormat(QStringLiteral("%.0f"));
    chart()->addAxis(xAxis_, Qt::AlignBottom);
    chart()->addAxis(yAxis_, Qt::AlignLeft);
    // The canvas draws the categories' labels in the colour the axis would.
    labelColor_ = xAxis_->labelsColor();
    labelFont_ = font();
    showCategories({});
}

void AxisChart::setXAxisTitle(const QString& title) { xAxis_->setTitleText(title); }
QString AxisChart::xAxisTitle() const { return xAxis_->titleText(); }
void AxisChart::setYAxisTitle(const QString& title) { yAxis_->setTitleText(title); }
QString AxisChart::yAxisTitle() const { return yAxis_->titleText(); }

void AxisChart::setAxisFonts(const QFont& font, const QFont& labelFont)
{
    labelFont_ = labelFont;
    chart()->legend()->setFont(font);
    for (QValueAxis* axis : {xAxis_, yAxis_}) {
        axis->setTitleFont(font);
        axis->setLabelsFont(labelFont);
    }
    canvas()->setCategoryLabels(canvas()->categoryLabels(), labelFont_, labelColor_);
}

QFont AxisChart::labelFont() const { return labelFont_; }

void AxisChart::showCategories(const QStringList& labels)
{
    const int count = int(labels.size());
    xAxis_->setTickInterval(std::max(1.0, std::ceil(double(count) / kMostCategoryLines)));
    // Without categories the axis still spans one, empty.
    xAxis_->setRange(-0.5, std::max(count, 1) - 0.5);
    canvas()->setCategoryLabels(labels, labelFont_, labelColor_);
}

int AxisChart::shownCategoryCount() const { return int(canvas()->categoryLabels().size()); }

void AxisChart::showValueSpan(const ValueSpan& span)
{
    if (yAxis_->min() != span.low || yAxis_->max() != span.high)
        yAxis_->setRange(span.low, span.high);
}

QAbstractAxis* AxisChart::categoryAxis() const { return xAxis_; }
QValueAxis* AxisChart::valueAxis() const { return yAxis_; }

} // namespace toolkit
