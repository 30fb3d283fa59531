#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QString>

namespace toolkit {

// A line of text whose bounds are its ink: labels packed close together (the values on narrow
// bars, a trend's points) take no room they do not cover. It draws the text as it is and lays
// nothing out beforehand: charts make many of these on each change.
class TightTextItem : public QGraphicsItem {
public:
    TightTextItem(const QString& text, const QFont& font, const QColor& color, QGraphicsItem* parent);
    // The same, its ink measured already: QFontMetricsF(font).tightBoundingRect(text).
    TightTextItem(const QString& text, const QFont& font, const QColor& color, const QRectF& ink,
                  QGraphicsItem* parent);

    QString text() const;
    QFont font() const;
    QColor color() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The ink, from the point where the text's base line starts.
    QRectF inkFromBaseLine() const;
    // Moves the item, as it is turned, so that its base line starts at point (in the parent's
    // coordinates).
    void placeBaseLineAt(const QPointF& point);

private:
    QString text_;
    QFont font_;
    QColor color_;
    QRectF ink_;  // from the base line's start, which lies at the item's origin
};

} // namespace toolkit
