#include "toolkit/LineChart.h"

#include "toolkit/ChartCanvas.h"
#include "toolkit/ChartColor.h"
#include "toolkit/ChartText.h"
#include "toolkit/LabelFont.h"
#include "toolkit/PointLabelPlaces.h"
#include "toolkit/TightTextItem.h"

#include <QChart>
#include <QFont>
#include <QFontMetricsF>
#include <QLineSeries>
#include <QMetaObject>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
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
// Over the lines and their points.
constexpr qreal kLabelZ = 20.0;
// Label sizes kept measured, a few years' figures at every size tried.
constexpr qsizetype kMostInks = 4096;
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
    inks_.clear();
    labelReach_ = QFontMetricsF(font).height() + kLabelGap;
    setAxisFonts(font, font);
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
    labelsChanged();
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
    labelsChanged();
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
    labelsChanged();
}

QRectF LineChart::inkOf(const QString& text, const QFont& font)
{
    const QPair<QString, qreal> key{text, font.pointSizeF()};
    auto ink = inks_.constFind(key);
    if (ink != inks_.cend())
        return *ink;
    if (inks_.size() >= kMostInks)
        inks_.clear();
    return *inks_.insert(key, QFontMetricsF(font).tightBoundingRect(text));
}

void LineChart::labelsChanged()
{
    if (labelsPending_)
        return;
    labelsPending_ = true;
    QMetaObject::invokeMethod(this, &LineChart::placeLabels, Qt::QueuedConnection);
}

void LineChart::placeLabels()
{
    labelsPending_ = false;
    qDeleteAll(pointLabels_);
    pointLabels_.clear();
    const QRectF plot = chart()->plotArea();
    if (plot.isEmpty())
        return;

    // Series by series, point by point: a line's labels take their places before the next line's.
    struct Wanted {
        QString text;
        QPointF point;
        QColor color;
        int category;
    };
    std::vector<Wanted> wanted;
    for (QLineSeries* s : series_)
        for (const QPointF& p : s->points())
            if (std::isfinite(p.y()))
                wanted.push_back({valueLabel(labelFormat_, p.y()), chart()->mapToPosition(p, s), s->color(), int(p.x())});
    // Where labels stand on either side, those of the lower half of the lines at a category look
    // below their points first: lines close together keep their labels apart. Lines at one height
    // count in series order.
    std::vector<std::vector<std::size_t>> atCategory(static_cast<std::size_t>(pointCount()));
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (wanted[i].category >= 0 && wanted[i].category < pointCount())
            atCategory[std::size_t(wanted[i].category)].push_back(i);
    std::vector<bool> belowFirst(wanted.size(), false);
    for (std::vector<std::size_t>& lines : atCategory) {
        std::stable_sort(lines.begin(), lines.end(),
                         [&](std::size_t a, std::size_t b) { return wanted[a].point.y() < wanted[b].point.y(); });
        for (std::size_t rank = (lines.size() + 1) / 2; rank < lines.size(); ++rank)
            belowFirst[lines[rank]] = true;
    }

    std::map<qreal, std::vector<PointLabel>> measured;
    std::optional<std::vector<QRectF>> places;
    const auto placedAt = [&](const QFont& font, LabelPlaces where, bool whatFits) {
        std::vector<PointLabel>& labels = measured[font.pointSizeF()];
        if (labels.empty())
            for (std::size_t i = 0; i < wanted.size(); ++i)
                labels.push_back({wanted[i].point, inkOf(wanted[i].text, font).size(), belowFirst[i]});
        places = placePointLabels(labels, plot, where, whatFits);
        return places.has_value();
    };
    // Above the points, smaller where that is not enough; then on either side, a row further out
    // each time that is not enough either; at worst what fits at the smallest size, and no more.
    // Each line may need a row of its own on either side of the others', and one more where a
    // line climbs into its neighbours' labels.
    QFont font = shrunkToFit(textFont_, [&](const QFont& f) { return placedAt(f, {false, 1}, false); });
    const int mostRows = 2 * int(series_.size()) + 1;
    for (int rows = 1; !places && rows <= mostRows; ++rows)
        font = shrunkToFit(textFont_, [&](const QFont& f) { return placedAt(f, {true, rows}, false); });
    if (!places)
        placedAt(font, {true, mostRows}, true);

    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const QRectF& place = (*places)[i];
        if (place.isEmpty())
            continue;
        auto* label = new TightTextItem(wanted[i].text, font, wanted[i].color, inkOf(wanted[i].text, font), chart());
        label->setZValue(kLabelZ);
        label->placeBaseLineAt(place.topLeft() - label->inkFromBaseLine().topLeft());
        pointLabels_ << label;
    }
}

} // namespace toolkit
