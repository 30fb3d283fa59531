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
constexpr int kStoredCategories = 12;
// Top of the value axis while every value is 0.
constexpr double kEmptyAxisTop = 10.0;

// The chart sits in a small spot beside the list: small text leaves room for the bars.
QFont smallFont(int points = 8) { return QFont(QStringLiteral("宋体"), points); }
} // namespace

BarChart::BarChart(QWidget* parent)
    : QWidget(parent)
{
    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setTitle(QStringLiteral("月收支柱状图"));
    chart_->setTitleFont(QFont(QStringLiteral("宋体"), 12, QFont::Bold));
    chart_->setMargins(QMargins(2, 2, 2, 2));
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    view_ = ChartCanvas::fill(this, chart_);

    series_ = new QBarSeries;
    const struct {
        const char* name;
        const char* color;
    } stored[] = {{"收入", "#008000"}, {"支出", "#c80a0a"}};
    for (const auto& s : stored) {
        auto* set = new QBarSet(QString::fromUtf8(s.name));
        set->setColor(QColor(QString::fromLatin1(s.color)));
        set->setBorderColor(set->color());
        for (int i = 0; i < kStoredCategories; ++i)
            set->append(0.0);
        sets_ << set;
        series_->append(set);
    }
    sets_[0]->replace(0, 10.0);
    for (int i = 0; i < kStoredCategories; ++i)
        labels_ << QString::number(i + 1);
    series_->setLabelsVisible(true);
    series_->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    // Upright labels fit the narrow bars.
    series_->setLabelsAngle(-90);
    for (QBarSet* set : sets_) {
        set->setLabelFont(smallFont(7));
        set->setLabelColor(Qt::white);
    }
    chart_->legend()->setFont(smallFont());
    // Height is the scarce side of the spot; the legend takes width instead.
    chart_->legend()->setAlignment(Qt::AlignRight);
    chart_->addSeries(series_);

    xAxis_ = new QBarCategoryAxis;
    xAxis_->setTitleText(QStringLiteral("月份"));
    yAxis_ = new QValueAxis;
    yAxis_->setTitleText(QStringLiteral("元"));
    yAxis_->setLabelFormat(QStringLiteral("%.0f"));
    for (auto* axis : {static_cast<QAbstractAxis*>(xAxis_), static_cast<QAbstractAxis*>(yAxis_)}) {
        axis->setTitleFont(smallFont());
        axis->setLabelsFont(smallFont(7));
    }
    chart_->addAxis(xAxis_, Qt::AlignBottom);
    chart_->addAxis(yAxis_, Qt::AlignLeft);
    series_->attachAxis(xAxis_);
    series_->attachAxis(yAxis_);
    // The canvas draws the category labels; the axis keeps its own, unseen, for their room.
    labelColor_ = xAxis_->labelsColor();
    xAxis_->setLabelsColor(Qt::transparent);

    setLabelFormat(QStringLiteral("${v}"));
    showCategories();
    rescale();
}

void BarChart::setTitle(const QString& title) { chart_->setTitle(title); }
QString BarChart::title() const { return chart_->title(); }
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
    if (currentCategory_ < 0 || currentCategory_ >= labels_.size())
        return;
    labels_[currentCategory_] = label;
    showCategories();
}

QString BarChart::categoryLabel(int index) const { return labels_.value(index); }
void BarChart::setCurrentSeries(int index) { currentSeries_ = index; }
int BarChart::currentSeries() const { return currentSeries_; }
int BarChart::seriesCount() const { return int(sets_.size()); }

QString BarChart::seriesName(int index) const
{
    return index >= 0 && index < sets_.size() ? sets_[index]->label() : QString();
}

QColor BarChart::seriesColor(int index) const
{
    return index >= 0 && index < sets_.size() ? sets_[index]->color() : QColor();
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
