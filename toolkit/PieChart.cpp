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
    , unit_(QStringLiteral("元"))
{
    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setTitle(QStringLiteral("总收支饼形图"));
    chart_->setTitleFont(QFont(QStringLiteral("宋体"), 12, QFont::Bold));
    chart_->setMargins(QMargins(2, 2, 2, 2));
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    // The chart is small: the legend under the pie carries each slice's text in one row, where
    // labels beside the pie or a legend beside it would be cut short.
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->legend()->setFont(QFont(QStringLiteral("宋体"), 8));

    series_ = new QPieSeries;
    const struct {
        const char* name;
        const char* color;
    } stored[] = {{"收入", "#008000"}, {"支出", "#c80a0a"}};
    for (const auto& s : stored) {
        auto* slice = new QPieSlice;
        slice->setColor(QColor(QString::fromLatin1(s.color)));
        // No outline: an empty slice would still draw its edge as a line.
        slice->setPen(Qt::NoPen);
        series_->append(slice);
        slices_ << slice;
        names_ << QString::fromUtf8(s.name);
        values_ << 0.0;
    }
    series_->setPieSize(0.9);
    chart_->addSeries(series_);
    for (int i = 0; i < slices_.size(); ++i)
        showSlice(i);

    view_ = ChartCanvas::fill(this, chart_);
}

void PieChart::setTitle(const QString& title) { chart_->setTitle(title); }
QString PieChart::title() const { return chart_->title(); }
void PieChart::setCurrentSlice(int index) { currentSlice_ = index; }
int PieChart::currentSlice() const { return currentSlice_; }
int PieChart::sliceCount() const { return int(slices_.size()); }
QString PieChart::sliceName(int index) const { return names_.value(index); }

QColor PieChart::sliceColor(int index) const
{
    return index >= 0 && index < slices_.size() ? slices_[index]->color() : QColor();
}

QString PieChart::sliceLabel(int index) const
{
    return index >= 0 && index < slices_.size() ? slices_[index]->label() : QString();
}

void PieChart::setValue(double value)
{
    if (currentSlice_ < 0 || currentSlice_ >= slices_.size())
        return;
    values_[currentSlice_] = value;
    showSlice(currentSlice_);
}

double PieChart::value() const { return value(currentSlice_); }
double PieChart::value(int index) const { return values_.value(index, 0.0); }
QString PieChart::unit() const { return unit_; }
QChart* PieChart::chart() const { return chart_; }

void PieChart::showSlice(int index)
{
    const double given = values_[index];
    QPieSlice* slice = slices_[index];
    slice->setValue(given > 0.0 ? given : 0.0);
    // The legend shows the slice's label, so the name travels with the value.
    slice->setLabel(names_[index] + QLatin1Char(' ') + amountText(given) + unit_);
}

} // namespace toolkit
