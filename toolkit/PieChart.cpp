#include "toolkit/PieChart.h"

#include <QChart>
#include <QFont>
#include <QLegend>
#include <QLegendMarker>
#include <QPen>
#include <QPieSeries>
#include <QPieSlice>
#include <algorithm>

#include "toolkit/ChartColor.h"
#include "toolkit/ChartText.h"

namespace toolkit {

PieChart::PieChart(QWidget* parent)
    : ChartWidget(parent, 2)
{
    // A small chart: the legend under the pie carries each slice's text in one row, where labels
    // beside the pie or a legend beside it would be cut short.
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->legend()->setFont(font());

    series_ = new QPieSeries;
    series_->setPieSize(0.9);
    chart()->addSeries(series_);
}

void PieChart::setTextFont(const QFont& font) { chart()->legend()->setFont(font); }

void PieChart::setSliceCount(int count)
{
    count = std::max(count, 0);
    while (slices_.size() > count) {
        series_->remove(slices_.takeLast());
        names_.removeLast();
        values_.removeLast();
    }
    while (slices_.size() < count) {
        const int index = int(slices_.size());
        auto* slice = new QPieSlice;
        slice->setColor(defaultSeriesColor(index));
        // No outline: an empty slice would still draw its edge as a line.
        slice->setPen(Qt::NoPen);
        series_->append(slice);
        slices_ << slice;
        names_ << QStringLiteral("扇区%1").arg(index + 1);
        values_ << 0.0;
        showSlice(index);
    }
    showPie();
}

int PieChart::sliceCount() const { return int(slices_.size()); }
void PieChart::setCurrentSlice(int index) { currentSlice_ = index; }
int PieChart::currentSlice() const { return currentSlice_; }

void PieChart::setSliceName(const QString& name)
{
    if (!hasSlice(currentSlice_))
        return;
    names_[currentSlice_] = name;
    showSlice(currentSlice_);
}

QString PieChart::sliceName(int index) const { return names_.value(index); }

void PieChart::setSliceColor(const QColor& color)
{
    if (hasSlice(currentSlice_))
        slices_[currentSlice_]->setColor(color);
}

QColor PieChart::sliceColor(int index) const
{
    return hasSlice(index) ? slices_[index]->color() : QColor();
}

QString PieChart::sliceLabel(int index) const
{
    return hasSlice(index) ? slices_[index]->label() : QString();
}

void PieChart::setValue(double value)
{
    if (!hasSlice(currentSlice_))
        return;
    values_[currentSlice_] = value;
    showSlice(currentSlice_);
    showPie();
}

double PieChart::value() const { return value(currentSlice_); }
double PieChart::value(int index) const { return values_.value(index, 0.0); }

void PieChart::setUnit(const QString& unit)
{
    unit_ = unit;
    for (int i = 0; i < slices_.size(); ++i)
        showSlice(i);
}

QString PieChart::unit() const { return unit_; }

bool PieChart::hasSlice(int index) const { return index >= 0 && index < slices_.size(); }

void PieChart::showSlice(int index)
{
    const double given = values_[index];
    QPieSlice* slice = slices_[index];
    slice->setValue(given > 0.0 ? given : 0.0);
    // The legend shows the slice's label, so the name travels with the value.
    slice->setLabel(names_[index] + QLatin1Char(' ') + amountText(given) + unit_);
}

void PieChart::showPie()
{
    // With every slice at 0 the series keeps the angles of the last sum it could divide by and
    // would draw the old pie: it is hidden instead, and the legend, which hides a hidden
    // series' entries, shows the slices' texts all the same.
    const bool empty =
        std::none_of(slices_.cbegin(), slices_.cend(), [](const QPieSlice* s) { return s->value() > 0.0; });
    series_->setVisible(!empty);
    for (QLegendMarker* marker : chart()->legend()->markers(series_))
        marker->setVisible(true);
}

} // namespace toolkit
