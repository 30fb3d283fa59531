/*
 * Builds a non-animated chart with the same margin on every side and sets it on a canvas filling
 * this widget; the title calls pass through to the chart.
 */
#include "toolkit/ChartWidget.h"

#include "toolkit/ChartCanvas.h"

#include <QChart>
#include <QGraphicsLayout>

namespace toolkit {

ChartWidget::ChartWidget(QWidget* parent, int margin)
    : QWidget(parent)
{
    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setMargins(QMargins(margin, margin, margin, margin));
    // The layout's own padding is zeroed, so the margin alone sets the gap to the widget's edge.
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    canvas_ = ChartCanvas::fill(this, chart_);
}

void ChartWidget::setTitle(const QString& title) { chart_->setTitle(title); }
QString ChartWidget::title() const { return chart_->title(); }
void ChartWidget::setTitleFont(const QFont& font) { chart_->setTitleFont(font); }
QChart* ChartWidget::chart() const { return chart_; }
ChartCanvas* ChartWidget::canvas() const { return canvas_; }

} // namespace toolkit
