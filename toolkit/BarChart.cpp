#include "toolkit/BarChart.h"

#include "toolkit/ChartCanvas.h"
#include "toolkit/ChartColor.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFont>
#include <QGraphicsLayout>
#include <QLegend>
#include <QSet>
#include <QValueAxis>
#include <algorithm>

namespace toolkit {

namespace {
// Top of the value axis while every value is 0.
constexpr double kEmptyAxisTop = 10.0;
} // namespace

BarChart::BarChart(QWidget* parent)
    : QWidget(parent)
{
    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setMargins(QMargins(2, 2, 2, 2));
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    view_ = ChartCanvas::fill(this, chart_);

    series_ = new QBarSeries;
    series_->setLabelsVisible(true);
    series_->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    // Upright labels fit the narrow bars.
    series_->setLabelsAngle(-90);
    // Height is the scarce side of a small chart; the legend takes width instead.
    chart_->legend()->setAlignment(Qt::AlignRight);
    chart_->addSeries(series_);

    xAxis_ = new QBarCategoryAxis;
    yAxis_ = new QValueAxis;
    yAxis_->setLabelFormat(QStringLiteral("%.0f"));
    chart_->addAxis(xAxis_, Qt::AlignBottom);
    chart_->addAxis(yAxis_, Qt::AlignLeft);
    series_->attachAxis(xAxis_);
    series_->attachAxis(yAxis_);
    // The canvas draws the category labels; the axis keeps its own, unseen, for their room.
    labelColor_ = xAxis_->labelsColor();
    xAxis_->setLabelsColor(Qt::transparent);

    setTextFont(font());
    setLabelFormat(QStringLiteral("${v}"));
    rescale();
}

void BarChart::setTitle(const QString& title) { chart_->setTitle(title); }
QString BarChart::title() const { return chart_->title(); }
void BarChart::setTitleFont(const QFont& font) { chart_->setTitleFont(font); }

void BarChart::setTextFont(const QFont& font)
{
    labelFont_ = font;
    if (font.pointSizeF() > 1.0)
        labelFont_.setPointSizeF(font.pointSizeF() - 1.0);
    chart_->legend()->setFont(font);
    for (auto* axis : {static_cast<QAbstractAxis*>(xAxis_), static_cast<QAbstractAxis*>(yAxis_)}) {
        axis->setTitleFont(font);
        axis->setLabelsFont(labelFont_);
    }
    for (QBarSet* set : sets_)
        set->setLabelFont(labelFont_);
    showCategories();
}

void BarChart::setXAxisTitle(const QString& title) { xAxis_->setTitleText(title); }
QString BarChart::xAxisTitle() const { return xAxis_->titleText(); }
void BarChart::setYAxisTitle(const QString& title) { yAxis_->setTitleText(title); }
QString BarChart::yAxisTitle() const { return yAxis_->titleText(); }

void BarChart::setCategoryCount(int count)
{
    count = std::max(count, 0);
    for (QBarSet* set : sets_) {
        if (set->count() > count)
            set->remove(count, set->count() - count);
        while (set->count() < count)
            set->append(0.0);
    }
    while (labels_.size() > count)
        labels_.removeLast();
    while (labels_.size() < count)
        labels_ << QString::number(labels_.size() + 1);
    showCategories();
    rescale();
}

int BarChart::categoryCount() const { return int(labels_.size()); }
void BarChart::setCurrentCategory(int index) { currentCategory_ = index; }
int BarChart::currentCategory() const { return currentCategory_; }

void BarChart::setCategoryLabel(const QString& label)
{
    // The axis lays itself out anew on every change: a label written again as it is costs that.
    if (currentCategory_ < 0 || currentCategory_ >= labels_.size() || labels_[currentCategory_] == label)
        return;
    labels_[currentCategory_] = label;
    showCategories();
}

QString BarChart::categoryLabel(int index) const { return labels_.value(index); }
void BarChart::setSeriesCount(int count)
{
    count = std::max(count, 0);
    while (sets_.size() > count)
        series_->remove(sets_.takeLast());
    while (sets_.size() < count) {
        const int index = int(sets_.size());
        auto* set = new QBarSet(QStringLiteral("系列%1").arg(index + 1));
        for (int i = 0; i < labels_.size(); ++i)
            set->append(0.0);
        set->setLabelFont(labelFont_);
        set->setLabelColor(Qt::white);
        sets_ << set;
        series_->append(set);
        setColor(set, defaultSeriesColor(index));
    }
    rescale();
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
    if (QBarSet* set = currentSet())
        setColor(set, color);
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
    return series >= 0 && series < sets_.size() && category >= 0 && category < labels_.size();
}

void BarChart::setValue(double value)
{
    if (!hasItem(currentSeries_, currentCategory_))
        return;
    sets_[currentSeries_]->replace(currentCategory_, value);
    rescale();
}

double BarChart::value() const { return value(currentSeries_, currentCategory_); }

double BarChart::value(int series, int category) const
{
    return hasItem(series, category) ? sets_[series]->at(category) : 0.0;
}

void BarChart::setLabelFormat(const QString& format)
{
    labelFormat_ = format;
    series_->setLabelsFormat(qtLabelFormat(format, QStringLiteral("@value")));
}

QString BarChart::labelFormat() const { return labelFormat_; }
double BarChart::valueAxisMaximum() const { return yAxis_->max(); }
QChart* BarChart::chart() const { return chart_; }

void BarChart::showCategories()
{
    // The category axis refuses repeated labels; equal labels get invisible marks to stay apart.
    QStringList shown;
    QSet<QString> used;
    for (const QString& label : labels_) {
        QString text = label;
        while (used.contains(text))
            text += QChar(0x200B);
        used.insert(text);
        shown << text;
    }
    xAxis_->setCategories(shown);
    view_->setCategoryLabels(labels_, xAxis_->labelsFont(), labelColor_);
}

void BarChart::rescale()
{
    double low = 0.0;
    double high = 0.0;
    for (const QBarSet* set : sets_)
        for (int i = 0; i < set->count(); ++i) {
            low = std::min(low, set->at(i));
            high = std::max(high, set->at(i));
        }
    if (high <= low)
        high = low + kEmptyAxisTop;
    yAxis_->setRange(low, high);
}

} // namespace toolkit
