#include "toolkit/TightTextItem.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QPen>

namespace toolkit {

TightTextItem::TightTextItem(const QString& text, const QFont& font, const QColor& color, QGraphicsItem* parent)
    : QGraphicsSimpleTextItem(text, parent)
{
    setFont(font);
    setBrush(color);
    setPen(Qt::NoPen);
    const QFontMetricsF metrics(font);
    ascent_ = metrics.ascent();
    // The item draws its line with the top at 0, so the base line lies at the ascent.
    ink_ = metrics.tightBoundingRect(text).translated(0.0, ascent_);
}

QRectF TightTextItem::boundingRect() const { return ink_; }

QRectF TightTextItem::inkFromBaseLine() const { return ink_.translated(0.0, -ascent_); }

void TightTextItem::placeBaseLineAt(const QPointF& point)
{
    setPos(point - (mapToParent(QPointF(0.0, ascent_)) - pos()));
}

} // namespace toolkit
