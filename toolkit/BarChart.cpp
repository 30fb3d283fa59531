#include "toolkit/BarChart.h"

#include "toolkit/ChartColor.h"
#include "toolkit/ChartText.h"
#include "toolkit/TightTextItem.h"
#include "toolkit/ValueSpan.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLegend>
#include <QMetaObject>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <vector>

namespace toolkit {

namespace {
// Top of the value axis while every value is 0.
constexpr double kEmptyAxisTop = 10.0;
// Share of a category's width its bars take together.
constexpr qreal kBarWidth = 0.95;
// Between a bar's end and its label, and between labels side by side.
constexpr qreal kLabelGap = 2.0;
constexpr qreal kLabelSpacing = 1.0;
// Over the bars and the grid.
constexpr qreal kLabelZ = 20.0;

} // namespace

BarChart::BarChart(QWidget* parent)
    : AxisChart(parent, 2)
    , labelFormat_(QStringLiteral("${v}"))
{
    series_ = new QBarSeries;
    series_->setBarWidth(kBarWidth);
    // Height and width are both scarce in a small chart; the legend takes a line under the title
    // and leaves the plot the whole width for the bars and their labels.
    chart()->legend()->setAlignment(Qt::AlignTop);
    chart()->legend()->layout()->setContentsMargins(0, 0, 0, 0);
    chart()->addSeries(series_);
    series_->attachAxis(categoryAxis());
    series_->attachAxis(valueAxis());
    showValueSpan({0.0, kEmptyAxisTop});

    setTextFont(font());
    // Labels and the room they need are measured in pixels of the plot.
    connect(chart(), &QChart::plotAreaChanged, this, [this] {
        if (!pending_) {
            rescale();
            placeValueLabels();
        }
    });
}

void BarChart::setTextFont(const QFont& font)
{
    QFont labelFont = font;
    if (font.pointSizeF() > 1.0)
        labelFont.setPointSizeF(font.pointSizeF() - 1.0);
    setAxisFonts(font, labelFont);
    changed();
}

void BarChart::setCategoryCount(int count)
{
    count = std::max(count, 0);
    for (QList<double>& values : values_)
        values.resize(count, 0.0);
    while (labels_.size() > count)
        labels_.removeLast();
    while (labels_.size() < count)
        labels_ << QString::number(labels_.size() + 1);
    categoriesChanged_ = true;
    changed();
}

int BarChart::categoryCount() const { return int(labels_.size()); }
void BarChart::setCurrentCategory(int index) { currentCategory_ = index; }
int BarChart::currentCategory() const { return currentCategory_; }

void BarChart::setCategoryLabel(const QString& label)
{
    if (currentCategory_ < 0 || currentCategory_ >= labels_.size() || labels_[currentCategory_] == label)
        return;
    labels_[currentCategory_] = label;
    categoriesChanged_ = true;
    changed();
}

QString BarChart::categoryLabel(int index) const { return labels_.value(index); }

void BarChart::setSeriesCount(int count)
{
    count = std::max(count, 0);
    while (sets_.size() > count) {
        series_->remove(sets_.takeLast());
        values_.removeLast();
    }
    while (sets_.size() < count) {
        const int index = int(sets_.size());
        auto* set = new QBarSet(defaultSeriesName(index));
        setColor(set, defaultSeriesColor(index));
        sets_ << set;
        values_ << QList<double>(labels_.size(), 0.0);
        series_->append(set);
    }
    changed();
}

int BarChart::seriesCount() const { return int(sets_.size()); }
void BarChart::setCurrentSeries(int index) { currentSeries_ = index; }
int BarChart::currentSeries() const { return currentSeries_; }

void BarChart::setSeriesName(const QString& name)
{
    if (QBarSet* set = currentSet())
        set->setLabel(name);
}

QString BarChart::seriesName(int index) const
{
    return index >= 0 && index < sets_.size() ? sets_[index]->label() : QString();
}

void BarChart::setSeriesColor(const QColor& color)
{
    if (QBarSet* set = currentSet()) {
        setColor(set, color);
        changed();
    }
}

QColor BarChart::seriesColor(int index) const
{
    return index >= 0 && index < sets_.size() ? sets_[index]->color() : QColor();
}

QBarSet* BarChart::currentSet() const
{
    return currentSeries_ >= 0 && currentSeries_ < sets_.size() ? sets_[currentSeries_] : nullptr;
}

void BarChart::setColor(QBarSet* set, const QColor& color)
{
    set->setColor(color);
    set->setBorderColor(color);
}

bool BarChart::hasItem(int series, int category) const
{
    return series >= 0 && series < values_.size() && category >= 0 && category < labels_.size();
}

void BarChart::setValue(double value)
{
    if (!hasItem(currentSeries_, currentCategory_))
        return;
    values_[currentSeries_][currentCategory_] = value;
    changed();
}

double BarChart::value() const { return value(currentSeries_, currentCategory_); }

double BarChart::value(int series, int category) const
{
    return hasItem(series, category) ? values_[series][category] : 0.0;
}

void BarChart::setLabelFormat(const QString& format)
{
    labelFormat_ = format;
    changed();
}

QString BarChart::labelFormat() const { return labelFormat_; }
double BarChart::valueAxisMaximum() const { return valueAxis()->max(); }

void BarChart::changed()
{
    // The set and the axes lay the chart out anew on every change of theirs: the writes of one
    // handler gather here and reach them together once the loop runs.
    if (pending_)
        return;
    pending_ = true;
    QMetaObject::invokeMethod(this, &BarChart::flush, Qt::QueuedConnection);
}

void BarChart::flush()
{
    if (!pending_)
        return;
    pending_ = false;
    if (categoriesChanged_) {
        categoriesChanged_ = false;
        showCategories(labels_);
    }
    showBars();
    rescale();
    placeValueLabels();
}

void BarChart::showBars()
{
    QList<int> changed;
    for (int s = 0; s < sets_.size(); ++s) {
        const QBarSet* set = sets_[s];
        const QList<double>& values = values_[s];
        bool same = set->count() == values.size();
        for (int i = 0; same && i < values.size(); ++i)
            same = set->at(i) == values[i];
        if (!same)
            changed << s;
    }
    if (changed.isEmpty())
        return;
    // Whole, in two steps: value by value would lay the chart out once per value.
    for (int s : changed) {
        QBarSet* set = sets_[s];
        if (set->count() > 0)
            set->remove(0, set->count());
        set->append(values_[s]);
    }
}

qreal BarChart::labelPitch(qreal plotWidth) const
{
    return labels_.isEmpty() || sets_.isEmpty() ? 0.0 : plotWidth / labels_.size() * kBarWidth / sets_.size();
}

void BarChart::rescale()
{
    // Room for the labels above (below) the bars, unless they could not stand side by side even
    // on the chart's whole width: thousands of bars are drawn without them, and measured so too.
    const QFontMetricsF metrics(labelFont());
    const qreal digitHeight = metrics.tightBoundingRect(QStringLiteral("0")).height();
    const bool labelsMayFit = labelPitch(width()) >= digitHeight + kLabelSpacing;
    std::vector<ValueReach> reaches;
    for (const QList<double>& values : values_)
        for (double value : values)
            reaches.push_back(
                {value, labelsMayFit ? metrics.horizontalAdvance(valueLabel(labelFormat_, value)) + kLabelGap : 0.0});
    ValueSpan span = spanFor(reaches, chart()->plotArea().height(), {0.0, 0.0});
    if (span.high <= span.low)
        span.high = span.low + kEmptyAxisTop;
    showValueSpan(span);
}

void BarChart::placeValueLabels()
{
    qDeleteAll(valueLabels_);
    valueLabels_.clear();
    const int categories = int(labels_.size());
    const int setCount = int(sets_.size());
    const QRectF plot = chart()->plotArea();
    if (categories == 0 || setCount == 0 || plot.isEmpty())
        return;

    // Upright labels, one over each bar: shown only when every one has its bar's width.
    const qreal pitch = labelPitch(plot.width());
    QList<TightTextItem*> made;
    for (int s = 0; s < setCount; ++s)
        for (int c = 0; c < categories; ++c) {
            const double value = values_[s][c];
            if (!std::isfinite(value))
                continue;
            auto* label = new TightTextItem(valueLabel(labelFormat_, value), labelFont(), sets_[s]->color(), chart());
            made << label;
            const QRectF ink = label->inkFromBaseLine();
            if (ink.height() + kLabelSpacing > pitch) {
                qDeleteAll(made);
                return;
            }
            // Turned a quarter against the clock, the text runs upwards and its ink's height
            // lies across the bar.
            label->setRotation(-90.0);
            label->setZValue(kLabelZ);
            const qreal centre = c - kBarWidth / 2.0 + (s + 0.5) * kBarWidth / setCount;
            const QPointF end = chart()->mapToPosition(QPointF(centre, value), series_);
            const qreal x = end.x() - (ink.top() + ink.bottom()) / 2.0;
            const qreal y = value >= 0.0 ? end.y() - kLabelGap + ink.left() : end.y() + kLabelGap + ink.right();
            label->placeBaseLineAt(QPointF(x, y));
        }
    valueLabels_ = made;
}

} // namespace toolkit
