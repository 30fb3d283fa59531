/*
 * A graphics item whose bounds are the ink rectangle of its text, measured once when it is built
 * or passed in, and taken from the base line's start at the item's origin. Painting lays the text
 * out when it is drawn and raises it by the line's ascent, so the base line falls on the origin
 * where the ink was measured.
 */
#include "toolkit/TightTextItem.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace toolkit {

TightTextItem::TightTextItem(const QString& text, const QFont& font, const QColor& color, QGraphicsItem* parent)
    : TightTextItem(text, font, color, QFontMetricsF(font).tightBoundingRect(text), parent)
{
}

TightTextItem::TightTextItem(const QString& text, const QFont& font, const QColor& color, const QRectF& ink,
                             QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , text_(text)
    , font_(font)
    , color_(color)
    , ink_(ink)
{
}

QString TightTextItem::text() const { return text_; }
QFont TightTextItem::font() const { return font_; }
QColor TightTextItem::color() const { return color_; }

QRectF TightTextItem::boundingRect() const { return ink_; }

void TightTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Through a text layout, as Qt's own text items draw: QPainter::drawText draws turned text a
    // shade heavier.
    QTextLayout layout(text_, font_);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    painter->setFont(font_);
    painter->setPen(color_);
    // A layout draws from the top of its line; moving up by the ascent puts the base line at y 0,
    // which is where ink_ expects it.
    layout.draw(painter, QPointF(0.0, -line.ascent()));
}

QRectF TightTextItem::inkFromBaseLine() const { return ink_; }

void TightTextItem::placeBaseLineAt(const QPointF& point) { setPos(point); }

} // namespace toolkit
