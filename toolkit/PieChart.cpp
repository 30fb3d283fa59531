#include "toolkit/PieChart.h"

#include <QChart>
#include <QFont>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLocale>
#include <QPen>
#include <QPieSeries>
#include <QPieSlice>
#include <algorithm>

#include "toolkit/ChartCanvas.h"
#include "toolkit/ChartColor.h"

namespace toolkit {

namespace {
// Amounts arrive as widened single-precision sums; two decimals keep "12.3" from showing its tail.
QString amountText(double value)
{
    QString text = QLocale::c().toString(value, 'f', 2);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}
} // namespace

PieChart::PieChart(QWidget* parent)
    : QWidget(parent)
{
    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setMargins(QMargins(2, 2, 2, 2));
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    // A small chart: the legend under the pie carries each slice's text in one row, where labels
    // beside the pie or a legend beside it would be cut short.
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->legend()->setFont(font());

    series_ = new QPieSeries;
    series_->setPieSize(0.9);
    chart_->addSeries(series_);

    view_ = ChartCanvas::fill(this, chart_);
}

void PieChart::setTitle(const QString& title) { chart_->setTitle(title); }
QString PieChart::title() const { return chart_->title(); }
void PieChart::setTitleFont(const QFont& font) { chart_->setTitleFont(font); }
void PieChart::setTextFont(const QFont& font) { chart_->legend()->setFont(font); }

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
QChart* PieChart::chart() const { return chart_; }

bool PieChart::hasSlice(int index) const { return index >= 0 && index < slices_.size(); }

void PieChart::showSlice(int index)
{
    const double given = values_[index];
    QPieSlice* slice = slices_[index];
    slice->setValue(given > 0.0 ? given : 0.0);
    // The legend shows the slice's label, so the name travels with the value.
    slice->setLabel(names_[index] + QLatin1Char(' ') + amountText(given) + unit_);
}

} // namespace toolkit
