#pragma once

#include <QChartView>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QStringList>
#include <vector>

namespace toolkit {

// The chart view under the charts. It adds two things Qt Charts lacks:
// - a picture stretched over the whole chart behind everything (a picture brush would tile);
// - category labels drawn under the plot at full length. The category axis cuts every label
//   to its slot minus padding, which in these small charts leaves nothing but "...". The chart
//   keeps its own axis labels for the space they reserve and paints them invisible. Labels too
//   wide for their slots are drawn smaller, and where that is not enough every second
//   (third, ...) one is drawn.
// Every repaint draws the whole chart, so nothing it drew before stays on screen.
class ChartCanvas : public QChartView {
    Q_OBJECT
public:
    explicit ChartCanvas(QChart* chart, QWidget* parent = nullptr);
    // A canvas for chart that fills host edge to edge.
    static ChartCanvas* fill(QWidget* host, QChart* chart);

    void setPicture(const QPixmap& picture);
    QPixmap picture() const;

    void setCategoryLabels(const QStringList& labels, const QFont& font, const QColor& color);
    QStringList categoryLabels() const;

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    std::vector<qreal> labelWidths(const QFont& font) const;
    // Whether every step-th label, from the first, stands clear of the next one drawn.
    static bool fitsEvery(const std::vector<qreal>& widths, int step, qreal slot);

    QPixmap picture_;
    QStringList labels_;
    QFont labelFont_;
    QColor labelColor_;
};

} // namespace toolkit
