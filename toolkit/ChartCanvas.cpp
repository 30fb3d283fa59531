#include "toolkit/ChartCanvas.h"

#include <QChart>
#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace toolkit {

namespace {
// Gap between the plot's lower edge and the labels, as the axis leaves it for its ticks.
constexpr qreal kLabelGap = 4.0;
} // namespace

ChartCanvas::ChartCanvas(QChart* chart, QWidget* parent)
    : QChartView(chart, parent)
{
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
}

ChartCanvas* ChartCanvas::fill(QWidget* host, QChart* chart)
{
    auto* canvas = new ChartCanvas(chart, host);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(canvas);
    return canvas;
}

void ChartCanvas::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    resetCachedContent();
    viewport()->update();
}

QPixmap ChartCanvas::picture() const { return picture_; }

void ChartCanvas::setCategoryLabels(const QStringList& labels, const QFont& font, const QColor& color)
{
    labels_ = labels;
    labelFont_ = font;
    labelColor_ = color;
    viewport()->update();
}

QStringList ChartCanvas::categoryLabels() const { return labels_; }

void ChartCanvas::drawBackground(QPainter* painter, const QRectF& rect)
{
    QChartView::drawBackground(painter, rect);
    if (picture_.isNull())
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(sceneRect(), picture_, QRectF(picture_.rect()));
    painter->restore();
}

void ChartCanvas::drawForeground(QPainter* painter, const QRectF& rect)
{
    QChartView::drawForeground(painter, rect);
    if (labels_.isEmpty() || !chart())
        return;
    // The chart item sits at the scene's origin, so its plot area is in scene coordinates.
    const QRectF plot = chart()->plotArea();
    const qreal slot = plot.width() / labels_.size();
    const QFontMetricsF metrics(labelFont_);
    painter->save();
    painter->setFont(labelFont_);
    painter->setPen(labelColor_);
    for (int i = 0; i < labels_.size(); ++i) {
        const qreal width = std::max(slot, metrics.horizontalAdvance(labels_[i]) + 2.0);
        const qreal centre = plot.left() + (i + 0.5) * slot;
        painter->drawText(QRectF(centre - width / 2.0, plot.bottom() + kLabelGap, width, metrics.height()),
                          Qt::AlignHCenter | Qt::AlignTop, labels_[i]);
    }
    painter->restore();
}

} // namespace toolkit
