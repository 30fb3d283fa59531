#include "toolkit/ChartCanvas.h"

#include "toolkit/LabelFont.h"

#include <QChart>
#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

namespace toolkit {

namespace {
// Gap between the plot's lower edge and the labels, as the axis leaves it for its ticks.
constexpr qreal kLabelGap = 4.0;
// Between two labels side by side.
constexpr qreal kLabelSpacing = 3.0;
} // namespace

ChartCanvas::ChartCanvas(QChart* chart, QWidget* parent)
    : QChartView(chart, parent)
{
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    // The category labels are drawn outside any item, and a value that widens the axis' labels
    // moves the plot with everything on it: a repaint of only the items that changed would leave
    // old labels on screen. The charts are small; each repaint draws the whole of one.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    // The picture behind is scaled once per size, not at every repaint.
    setCacheMode(QGraphicsView::CacheBackground);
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
    if (!(slot > 0.0))
        return;
    // Labels wider than their slots are drawn smaller, down to a size that still reads; where
    // even that is too wide, every second (third, ...) label is drawn, so that none run into
    // each other.
    std::vector<qreal> widths;
    const QFont font = shrunkToFit(labelFont_, [&](const QFont& tried) {
        widths = labelWidths(tried);
        return fitsEvery(widths, 1, slot);
    });
    int step = 1;
    while (step < labels_.size() && !fitsEvery(widths, step, slot))
        ++step;
    const QFontMetricsF metrics(font);
    painter->save();
    painter->setFont(font);
    painter->setPen(labelColor_);
    for (int i = 0; i < labels_.size(); i += step) {
        const qreal width = widths[std::size_t(i)] + 2.0;
        const qreal centre = plot.left() + (i + 0.5) * slot;
        painter->drawText(QRectF(centre - width / 2.0, plot.bottom() + kLabelGap, width, metrics.height()),
                          Qt::AlignHCenter | Qt::AlignTop, labels_[i]);
    }
    painter->restore();
}

std::vector<qreal> ChartCanvas::labelWidths(const QFont& font) const
{
    const QFontMetricsF metrics(font);
    std::vector<qreal> widths;
    widths.reserve(std::size_t(labels_.size()));
    for (const QString& label : labels_)
        widths.push_back(metrics.horizontalAdvance(label));
    return widths;
}

bool ChartCanvas::fitsEvery(const std::vector<qreal>& widths, int step, qreal slot)
{
    for (std::size_t i = std::size_t(step); i < widths.size(); i += std::size_t(step))
        if ((widths[i - std::size_t(step)] + widths[i]) / 2.0 + kLabelSpacing > step * slot)
            return false;
    return true;
}

} // namespace toolkit
