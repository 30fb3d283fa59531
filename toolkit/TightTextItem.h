#pragma once

#include <QGraphicsSimpleTextItem>

namespace toolkit {

// A line of text whose bounds are its ink: labels packed close together (the values on narrow
// bars) take no room they do not cover. (The view repaints a little around what changed, for
// smoothed edges.)
class TightTextItem : public QGraphicsSimpleTextItem {
public:
    TightTextItem(const QString& text, const QFont& font, const QColor& color, QGraphicsItem* parent);

    QRectF boundingRect() const override;
    // The ink, from the point where the text's base line starts.
    QRectF inkFromBaseLine() const;
    // Moves the item, as it is turned, so that its base line starts at point (in the parent's
    // coordinates).
    void placeBaseLineAt(const QPointF& point);

private:
    QRectF ink_;  // in the item's own coordinates, whose top is the line's top
    qreal ascent_ = 0.0;
};

} // namespace toolkit
