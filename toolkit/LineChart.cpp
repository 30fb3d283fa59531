#include "toolkit/LineChart.h"

#include "toolkit/ChartColor.h"
#include "toolkit/ChartCanvas.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QFile>
#include <QFont>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <array>

namespace toolkit {

namespace {
constexpr int kPoints = 12;
constexpr double kStoredMaximum = 5000.0;

QFont textFont() { return QFont(QStringLiteral("宋体"), 12); }

// Colours of series added beyond the ones the caller colours itself.
QColor defaultColor(int index)
{
    static const std::array<const char*, 8> palette = {
        "#004000", "#c80a0a", "#0000c0", "#c08000", "#008080", "#800080", "#606060", "#804000"};
    return QColor(QString::fromLatin1(palette[std::size_t(index) % palette.size()]));
}
} // namespace

LineChart::LineChart(QWidget* parent)
    : QWidget(parent)
    , labelFormat_(QStringLiteral("${v}"))
{
    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setTitle(QStringLiteral("收 支 走 势 图"));
    chart_->setTitleFont(QFont(QStringLiteral("楷体_GB2312"), 14, QFont::Bold));
    chart_->setMargins(QMargins(4, 4, 4, 4));
    chart_->legend()->setFont(textFont());
    // The picture shows through; without one the chart keeps its own plain background.
    chart_->setPlotAreaBackgroundVisible(false);
    view_ = ChartCanvas::fill(this, chart_);

    xAxis_ = new QBarCategoryAxis;
    xAxis_->setCategories({QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月"),
                           QStringLiteral("四月"), QStringLiteral("五月"), QStringLiteral("六月"),
                           QStringLiteral("七月"), QStringLiteral("八月"), QStringLiteral("九月"),
                           QStringLiteral("十月"), QStringLiteral("十一月"), QStringLiteral("十二月")});
    xAxis_->setTitleText(QStringLiteral("月份"));
    yAxis_ = new QValueAxis;
    yAxis_->setTitleText(QStringLiteral("金额"));
    yAxis_->setLabelFormat(QStringLiteral("%.0f"));
    yAxis_->setRange(0.0, kStoredMaximum);
    for (auto* axis : {static_cast<QAbstractAxis*>(xAxis_), static_cast<QAbstractAxis*>(yAxis_)}) {
        axis->setTitleFont(textFont());
        axis->setLabelsFont(textFont());
    }
    chart_->addAxis(xAxis_, Qt::AlignBottom);
    chart_->addAxis(yAxis_, Qt::AlignLeft);
    // Month names are cut to "..." by the axis at this width; the canvas draws them whole.
    view_->setCategoryLabels(xAxis_->categories(), textFont(), xAxis_->labelsColor());
    xAxis_->setLabelsColor(Qt::transparent);

    addSeries(QStringLiteral("收入金额"), QColor(QStringLiteral("#004000")));
    addSeries(QStringLiteral("支出金额"), QColor(QStringLiteral("#c80a0a")));

    const QString stored = QStringLiteral(":/images/trend_background.jpg");
    if (QFile::exists(stored))
        setBackgroundPicture(QPixmap(stored));
}

void LineChart::setTitle(const QString& title) { chart_->setTitle(title); }
QString LineChart::title() const { return chart_->title(); }
QString LineChart::xAxisTitle() const { return xAxis_->titleText(); }
QString LineChart::yAxisTitle() const { return yAxis_->titleText(); }
QString LineChart::categoryLabel(int index) const { return xAxis_->categories().value(index); }
int LineChart::pointCount() const { return kPoints; }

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
        addSeries(QStringLiteral("系列%1").arg(index + 1), defaultColor(index));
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
    if (!s || currentPoint_ < 0 || currentPoint_ >= kPoints)
        return;
    s->replace(currentPoint_, QPointF(currentPoint_, value));
}

double LineChart::value() const { return value(currentSeries_, currentPoint_); }

double LineChart::value(int series, int point) const
{
    const QLineSeries* s = seriesAt(series);
    if (!s || point < 0 || point >= kPoints)
        return 0.0;
    return s->at(point).y();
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
    for (int k = 0; k < kPoints; ++k)
        s->append(k, 0.0);
    QPen pen(color);
    pen.setWidth(2);
    s->setPen(pen);
    s->setPointsVisible(true);
    s->setPointLabelsVisible(true);
    s->setPointLabelsFormat(qtLabelFormat(labelFormat_, QStringLiteral("@yPoint")));
    s->setPointLabelsFont(textFont());
    s->setPointLabelsColor(color);
    chart_->addSeries(s);
    s->attachAxis(xAxis_);
    s->attachAxis(yAxis_);
    series_ << s;
}

} // namespace toolkit
