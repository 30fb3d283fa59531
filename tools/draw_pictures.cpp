// Draws the program's pictures (banner, icons, menu and tool-bar glyphs, backgrounds, marks).
// The build makes it; run it by hand and commit the output:
//   QT_QPA_PLATFORM=offscreen build/draw_pictures forms/images
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QString>
#include <cstdio>
#include <functional>

namespace {

// Output directory taken from the command line; each save writes into it.
QString g_outDir;
// Set to false by any failed save; main returns 1 when it is false and 0 when it is true.
bool g_ok = true;

using Glyph = std::function<void(QPainter&)>;

// Glyphs are drawn on a 16 by 16 grid and scaled to the picture's size.
void savePng(const QString& name, int w, int h, const Glyph& draw)
{
    // Premultiplied ARGB cleared to transparent, so the glyph's edges blend with whatever lies
    // behind the icon.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The painter lives in its own block, so painting is finished before the image is written.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // Maps the 16-unit grid onto w by h: a 16 by 15 menu icon scales by 1 and 0.9375, and a 24
        // by 24 login icon by 1.5 in both directions.
        p.scale(w / 16.0, h / 16.0);
        draw(p);
    }
    if (!img.save(g_outDir + "/" + name, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
        g_ok = false;
    }
}

void saveJpeg(const QString& name, const QImage& img)
{
    // Quality 80 of 100 keeps the large backgrounds small.
    if (!img.save(g_outDir + "/" + name, "JPEG", 80)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
        g_ok = false;
    }
}

QPen pen(const QColor& c, qreal w = 1.2)
{
    // Round caps and joins soften line ends at these sizes; the width is in grid units, 1.2 unless
    // given.
    QPen p(c, w);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// ---- building blocks -------------------------------------------------------------------------

void coin(QPainter& p, QPointF c, qreal r)
{
    // The light spot sits a third of the radius up and to the left, and the gradient reaches 1.4
    // radii, so the coin looks lit from the top left.
    QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.4);
    g.setColorAt(0, QColor("#fff3b0"));
    g.setColorAt(1, QColor("#d9a21b"));
    // The rim is a sixth of the radius wide, and the inner ring, at 0.62 of the radius, a tenth.
    p.setPen(pen(QColor("#9a6f08"), r / 6));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setPen(pen(QColor("#b8860b"), r / 10));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.62, r * 0.62);
}

void person(QPainter& p, QPointF at, qreal s, const QColor& col)
{
    // Both parts scale with s around at: for at (6.5, 9) and s 1.2 the head is a circle of radius
    // 2.88 centred at y 5.16, and the shoulders arch from x 1.22 to 11.78 with their base at y
    // 14.52.
    p.setPen(pen(col.darker(150), 0.8));
    p.setBrush(col);
    p.drawEllipse(QPointF(at.x(), at.y() - 3.2 * s), 2.4 * s, 2.4 * s);
    QPainterPath body;
    body.moveTo(at.x() - 4.4 * s, at.y() + 4.6 * s);
    body.cubicTo(at.x() - 4.4 * s, at.y() - 0.6 * s, at.x() + 4.4 * s, at.y() - 0.6 * s,
                 at.x() + 4.4 * s, at.y() + 4.6 * s);
    body.closeSubpath();
    p.drawPath(body);
}

void plus(QPainter& p, QPointF c, qreal r, const QColor& col)
{
    p.setPen(pen(col.darker(140), 0.6));
    p.setBrush(col);
    // Two rounded bars, each 2r long and 2r/3 thick, crossed at c.
    p.drawRoundedRect(QRectF(c.x() - r, c.y() - r / 3, 2 * r, 2 * r / 3), 0.6, 0.6);
    p.drawRoundedRect(QRectF(c.x() - r / 3, c.y() - r, 2 * r / 3, 2 * r), 0.6, 0.6);
    p.setPen(Qt::NoPen);
    // Refills the horizontal bar inside its outline with no pen, covering the vertical bar's
    // outline where the two cross, so the cross reads as one shape.
    p.drawRect(QRectF(c.x() - r + 0.5, c.y() - r / 3 + 0.5, 2 * r - 1, 2 * r / 3 - 1));
}

void page(QPainter& p, const QRectF& r, bool lines = true)
{
    p.setPen(pen(QColor("#6d7f99"), 0.9));
    p.setBrush(QColor("#fdfdfd"));
    p.drawRoundedRect(r, 0.8, 0.8);
    if (!lines)
        return;
    p.setPen(pen(QColor("#9fb4d2"), 0.8));
    // Rules every 2.5 units, from 3 below the top to 1.5 above the bottom: a page from y 1 to 14.5
    // gets rules at 4, 6.5, 9 and 11.5.
    for (qreal y = r.top() + 3; y < r.bottom() - 1.5; y += 2.5)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

void pencil(QPainter& p, QPointF tip, qreal len)
{
    p.save();
    // Drawn along the x axis from the tip, then turned by -45 degrees, so the pencil runs up and
    // to the right from tip: a nib 2.5 long, the body to len, and an eraser 1.6 beyond it.
    p.translate(tip);
    p.rotate(-45);
    p.setPen(pen(QColor("#7a4a00"), 0.6));
    p.setBrush(QColor("#f4a81d"));
    p.drawRect(QRectF(2.5, -1.4, len - 2.5, 2.8));
    p.setBrush(QColor("#f0d2a0"));
    QPolygonF nib{QPointF(0, 0), QPointF(2.5, -1.4), QPointF(2.5, 1.4)};
    p.drawPolygon(nib);
    p.setBrush(QColor("#e86a6a"));
    p.drawRect(QRectF(len, -1.4, 1.6, 2.8));
    p.restore();
}

void axes(QPainter& p)
{
    // A vertical axis at x 2 and a horizontal one at y 14; trendLine, bars and the stock glyph all
    // draw on top of these.
    p.setPen(pen(QColor("#55657a"), 1.0));
    p.drawLine(QPointF(2, 2), QPointF(2, 14));
    p.drawLine(QPointF(2, 14), QPointF(14.5, 14));
}

void trendLine(QPainter& p, bool up)
{
    axes(p);
    QColor c = up ? QColor("#1f9a3a") : QColor("#d0342c");
    p.setPen(pen(c, 1.6));
    // A smaller y is higher, so the up line ends high at (13.5, 4) and the down line ends low at
    // (13.5, 12); the dot marks the last point.
    QPolygonF line = up ? QPolygonF{QPointF(3.5, 12), QPointF(6.5, 9), QPointF(9, 10.5),
                                    QPointF(13.5, 4)}
                        : QPolygonF{QPointF(3.5, 4), QPointF(6.5, 7.5), QPointF(9, 6),
                                    QPointF(13.5, 12)};
    p.drawPolyline(line);
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    p.drawEllipse(line.last(), 1.4, 1.4);
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& col)
{
    p.setPen(pen(col, 1.8));
    p.drawLine(from, to);
    // The line from to back towards from, turned 40 degrees each way and cut to 3.4 units, gives
    // the two strokes of the head at to.
    QLineF l(to, from);
    QLineF a = l;
    a.setLength(3.4);
    a.setAngle(l.angle() + 40);
    QLineF b = l;
    b.setLength(3.4);
    b.setAngle(l.angle() - 40);
    p.drawLine(a);
    p.drawLine(b);
}

void bank(QPainter& p)
{
    QColor stone("#7c93b8");
    p.setPen(pen(stone.darker(150), 0.8));
    p.setBrush(QColor("#c9d7ee"));
    // The roof is a triangle from the peak at (8, 1.2) down to a base at y 5; the pillars stand
    // between y 6 and 12.5, on a base step 2 high.
    QPolygonF roof{QPointF(8, 1.2), QPointF(15, 5), QPointF(1, 5)};
    p.drawPolygon(roof);
    p.setBrush(stone);
    for (qreal x : {2.6, 6.1, 9.6, 13.1}) p.drawRect(QRectF(x - 0.2, 6, 1.6, 6.5));
    p.setBrush(QColor("#5d7398"));
    p.drawRect(QRectF(1, 12.5, 14, 2));
}

void calendar(QPainter& p, const QColor& head)
{
    p.setPen(pen(QColor("#5d6f88"), 0.8));
    p.setBrush(QColor("#ffffff"));
    p.drawRoundedRect(QRectF(1.5, 2, 13, 12.5), 1, 1);
    p.setBrush(head);
    // The coloured header is drawn over the top of the white body, with the same rounding.
    p.drawRoundedRect(QRectF(1.5, 2, 13, 3.5), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#8fa3c0"));
    // Day cells in 3 rows of 4, spaced 2.8 across and 2.4 down.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            p.drawRect(QRectF(3 + c * 2.8, 7 + r * 2.4, 1.6, 1.4));
    p.setPen(pen(QColor("#444"), 1.0));
    // Binding rings stick out above the header.
    p.drawLine(QPointF(5, 1), QPointF(5, 3.5));
    p.drawLine(QPointF(11, 1), QPointF(11, 3.5));
}

void bars(QPainter& p)
{
    axes(p);
    p.setPen(Qt::NoPen);
    const QColor cols[] = {QColor("#2f7fd8"), QColor("#22a05a"), QColor("#e0a020")};
    const qreal hs[] = {4, 7.5, 10.5};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(cols[i]);
        // Bars stand on y 13.5 with heights 4, 7.5 and 10.5, at x 4, 7.6 and 11.2.
        p.drawRect(QRectF(4 + i * 3.6, 13.5 - hs[i], 2.6, hs[i]));
    }
}

void pie(QPainter& p)
{
    QRectF r(1.5, 1.5, 13, 13);
    p.setPen(pen(QColor("#ffffff"), 0.8));
    p.setBrush(QColor("#2f9a4a"));
    // Angles are in sixteenths of a degree: green runs from 90 for 220, to 310, and red from 310
    // for 140, to 450, which is 90 again, so the two slices fill the circle.
    p.drawPie(r, 90 * 16, 220 * 16);
    p.setBrush(QColor("#d0403a"));
    p.drawPie(r, 310 * 16, 140 * 16);
}

// ---- pictures --------------------------------------------------------------------------------

void drawBanner()
{
    // Drawn in pixels, without savePng's grid scaling; the gradient fill covers the whole image,
    // so it is never left unfilled.
    QImage img(180, 70, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 180, 70);
    g.setColorAt(0, QColor("#e6f2ff"));
    g.setColorAt(0.55, QColor("#d6ecde"));
    g.setColorAt(1, QColor("#f5eccd"));
    p.fillRect(img.rect(), g);
    // soft waves
    for (int i = 0; i < 3; ++i) {
        QPainterPath w;
        // Three overlapping waves 8 pixels apart (bases at 44, 52 and 60), each filled down to the
        // bottom edge at low opacity, so the lower ones look deeper.
        qreal base = 44 + i * 8;
        w.moveTo(0, base);
        w.cubicTo(50, base - 14, 100, base + 12, 180, base - 6);
        w.lineTo(180, 70);
        w.lineTo(0, 70);
        w.closeSubpath();
        p.fillPath(w, QColor(60 + i * 20, 140 + i * 20, 110 + i * 30, 38));
    }
    // a ledger book on the left
    p.setPen(pen(QColor("#2d6b45"), 1.2));
    p.setBrush(QColor("#3f8f5f"));
    p.drawRoundedRect(QRectF(16, 14, 30, 38), 3, 3);
    p.setBrush(QColor("#fafaf2"));
    p.drawRect(QRectF(42, 16, 5, 34));
    p.setPen(pen(QColor("#e8d9a0"), 1.5));
    p.drawLine(QPointF(22, 24), QPointF(38, 24));
    p.drawLine(QPointF(22, 30), QPointF(34, 30));
    // coins stacked and scattered on the right
    for (int i = 0; i < 4; ++i)
        coin(p, QPointF(132, 50 - i * 5), 11);
    coin(p, QPointF(156, 44), 9);
    coin(p, QPointF(110, 46), 7);
    // a few sparkles
    p.setPen(pen(QColor(255, 255, 255, 200), 1.2));
    for (QPointF s : {QPointF(150, 18), QPointF(96, 22), QPointF(166, 28)}) {
        p.drawLine(s - QPointF(3, 0), s + QPointF(3, 0));
        p.drawLine(s - QPointF(0, 3), s + QPointF(0, 3));
    }
    p.end();
    // This save prints no message, but a failure still sets the exit code.
    if (!img.save(g_outDir + "/login_banner.png", "PNG"))
        g_ok = false;
}

void drawAppIcon(const QString& name, int size)
{
    // The same glyph serves at 32 pixels for the program and at 22 for the tray.
    savePng(name, size, size, [](QPainter& p) {
        p.setPen(pen(QColor("#245a3a"), 0.8));
        p.setBrush(QColor("#3f8f5f"));
        p.drawRoundedRect(QRectF(1.5, 1.5, 10.5, 13), 1.2, 1.2);
        p.setBrush(QColor("#fafaf2"));
        p.drawRect(QRectF(10.5, 2.2, 1.8, 11.6));
        p.setPen(pen(QColor("#e8d9a0"), 0.9));
        p.drawLine(QPointF(3.5, 5), QPointF(8.5, 5));
        p.drawLine(QPointF(3.5, 7.5), QPointF(7.5, 7.5));
        coin(p, QPointF(11.5, 11.5), 4);
    });
}

void drawMainBackground()
{
    // RGB32 has no alpha, which JPEG cannot store anyway.
    QImage img(1920, 1200, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 600, 1200);
    g.setColorAt(0, QColor("#f6fafd"));
    g.setColorAt(0.6, QColor("#e9f2f8"));
    g.setColorAt(1, QColor("#dfeaf2"));
    p.fillRect(img.rect(), g);
    // large faint circles, few enough to keep the JPEG small
    QRandomGenerator rng(20100601);
    for (int i = 0; i < 18; ++i) {
        // Centres fall anywhere on the image (0 to 1919 across, 0 to 1199 down), and radii lie
        // between 60 and 279.
        QPointF c(rng.bounded(1920), rng.bounded(1200));
        qreal r = 60 + rng.bounded(220);
        QRadialGradient rg(c, r);
        rg.setColorAt(0, QColor(255, 255, 255, 70));
        rg.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(rg);
        p.drawEllipse(c, r, r);
    }
    // gentle waves along the bottom
    for (int i = 0; i < 3; ++i) {
        QPainterPath w;
        qreal base = 980 + i * 60;
        w.moveTo(0, base);
        w.cubicTo(600, base - 120, 1200, base + 100, 1920, base - 40);
        w.lineTo(1920, 1200);
        w.lineTo(0, 1200);
        w.closeSubpath();
        // The waves start at 980, 1040 and 1100, each with alpha 22, so where they overlap the
        // tint builds up.
        p.fillPath(w, QColor(120, 170, 200, 22));
    }
    p.end();
    saveJpeg("main_background.jpg", img);
}

void drawTrendBackground()
{
    QImage img(1280, 800, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 800);
    g.setColorAt(0, QColor("#ffffff"));
    g.setColorAt(1, QColor("#eef5ec"));
    p.fillRect(img.rect(), g);
    // A faint grid every 64 pixels: 20 vertical lines (x 0 to 1216) and 13 horizontal ones (y 0 to
    // 768).
    p.setPen(QPen(QColor(180, 205, 180, 60), 1));
    for (int x = 0; x < 1280; x += 64) p.drawLine(x, 0, x, 800);
    for (int y = 0; y < 800; y += 64) p.drawLine(0, y, 1280, y);
    p.end();
    saveJpeg("trend_background.jpg", img);
}

void drawMenuIcons()
{
    // Menu icons are one pixel shorter than they are wide, so their glyphs are squashed slightly
    // in height.
    const int w = 16, h = 15;
    savePng("menu_user_add.png", w, h, [](QPainter& p) {
        person(p, QPointF(6.5, 9), 1.2, QColor("#4f86c6"));
        plus(p, QPointF(12.5, 11.5), 3, QColor("#36b24a"));
    });
    savePng("menu_password.png", w, h, [](QPainter& p) {
        p.setPen(pen(QColor("#7d7d7d"), 1.8));
        p.setBrush(Qt::NoBrush);
        // The shackle is the top half of a 7 by 9 ellipse; its legs run down to y 8, inside the
        // lock's body, which starts at 7.5.
        p.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
        p.drawLine(QPointF(4.5, 6), QPointF(4.5, 8));
        p.drawLine(QPointF(11.5, 6), QPointF(11.5, 8));
        p.setPen(pen(QColor("#9a6f08"), 0.8));
        p.setBrush(QColor("#f0c030"));
        p.drawRoundedRect(QRectF(2.5, 7.5, 11, 7.5), 1.2, 1.2);
        p.setBrush(QColor("#5a4300"));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(8, 10.5), 1.1, 1.1);
        p.drawRect(QRectF(7.5, 10.5, 1, 2.5));
    });
    savePng("menu_entry_add.png", w, h, [](QPainter& p) {
        page(p, QRectF(1.5, 1, 10, 13.5));
        plus(p, QPointF(11.8, 11.3), 3.3, QColor("#36b24a"));
    });
    savePng("menu_entry_edit.png", w, h, [](QPainter& p) {
        page(p, QRectF(1.5, 1, 10, 13.5));
        pencil(p, QPointF(6.5, 13), 9);
    });
    savePng("menu_trend.png", w, h, [](QPainter& p) { trendLine(p, true); });
    savePng("menu_spending.png", w, h, [](QPainter& p) { trendLine(p, false); });
    savePng("menu_lend.png", w, h, [](QPainter& p) {
        coin(p, QPointF(5.5, 8), 4.5);
        arrow(p, QPointF(9, 8), QPointF(15, 8), QColor("#d0342c"));
    });
    savePng("menu_borrow.png", w, h, [](QPainter& p) {
        coin(p, QPointF(10.5, 8), 4.5);
        arrow(p, QPointF(7, 8), QPointF(1, 8), QColor("#1f9a3a"));
    });
    savePng("menu_quick.png", w, h, [](QPainter& p) {
        // One closed outline zigzagging from the top at (9.5, 0.8) to the point at (6, 15.2).
        QPolygonF bolt{QPointF(9.5, 0.8), QPointF(3, 9), QPointF(7.5, 9), QPointF(6, 15.2),
                       QPointF(13, 6.5), QPointF(8.5, 6.5)};
        p.setPen(pen(QColor("#b86a00"), 0.8));
        p.setBrush(QColor("#ffc21a"));
        p.drawPolygon(bolt);
    });
    savePng("menu_loan_edit.png", w, h, [](QPainter& p) {
        coin(p, QPointF(5.5, 6), 4.2);
        pencil(p, QPointF(6, 14.5), 10);
    });
    savePng("menu_repaid.png", w, h, [](QPainter& p) {
        p.setPen(pen(QColor("#1f9a3a"), 2.6));
        // The same tick shape as mark1, in green.
        p.drawPolyline(QPolygonF{QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)});
    });
    savePng("menu_unrepaid.png", w, h, [](QPainter& p) {
        p.setPen(pen(QColor("#d0342c"), 2.6));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    });
    savePng("menu_bank.png", w, h, [](QPainter& p) { bank(p); });
    savePng("menu_deposit.png", w, h, [](QPainter& p) {
        p.setPen(pen(QColor("#4d6a8f"), 0.8));
        p.setBrush(QColor("#c9d7ee"));
        p.drawRect(QRectF(1.5, 10, 13, 4.5));
        coin(p, QPointF(8, 3.8), 3.2);
        arrow(p, QPointF(8, 6.5), QPointF(8, 12), QColor("#1f9a3a"));
    });
    savePng("menu_withdraw.png", w, h, [](QPainter& p) {
        p.setPen(pen(QColor("#4d6a8f"), 0.8));
        p.setBrush(QColor("#c9d7ee"));
        p.drawRect(QRectF(1.5, 10, 13, 4.5));
        coin(p, QPointF(12, 4), 3.2);
        arrow(p, QPointF(5, 12), QPointF(5, 2), QColor("#e07a10"));
    });
    savePng("menu_bank_loan.png", w, h, [](QPainter& p) {
        p.setPen(pen(QColor("#5b3f8f"), 0.8));
        // Discs drawn from the bottom up, each darker than the one below it, so the pile shades
        // towards its top.
        for (int i = 0; i < 3; ++i) {
            p.setBrush(QColor(150 - i * 15, 120 - i * 10, 210 - i * 10));
            p.drawEllipse(QRectF(2, 10.5 - i * 3.3, 12, 4));
        }
        coin(p, QPointF(12, 3.5), 3);
    });
    savePng("menu_invest.png", w, h, [](QPainter& p) { bars(p); });
    savePng("menu_stock.png", w, h, [](QPainter& p) {
        axes(p);
        // Each candle has x, a wick from lo to hi, a body from top to bottom, and up for its
        // colour: up candles red, down candles green.
        struct C { qreal x, lo, hi, top, bottom; bool up; };
        const C cs[] = {{5, 5, 13, 7, 11, false}, {9, 3, 11, 4.5, 8.5, true},
                        {13, 2, 9, 3, 6.5, true}};
        for (const C& c : cs) {
            QColor col = c.up ? QColor("#d0342c") : QColor("#1f9a3a");
            p.setPen(pen(col, 0.8));
            p.drawLine(QPointF(c.x, c.lo), QPointF(c.x, c.hi));
            p.setBrush(col);
            p.drawRect(QRectF(c.x - 1.2, c.top, 2.4, c.bottom - c.top));
        }
    });
    savePng("menu_fund.png", w, h, [](QPainter& p) { pie(p); });
    savePng("menu_month_stats.png", w, h, [](QPainter& p) { calendar(p, QColor("#4f86c6")); });
    savePng("menu_year_stats.png", w, h, [](QPainter& p) { calendar(p, QColor("#d0463c")); });
    savePng("menu_member_stats.png", w, h, [](QPainter& p) {
        person(p, QPointF(5, 9.5), 1.0, QColor("#4f86c6"));
        person(p, QPointF(11, 9.5), 1.0, QColor("#e0963a"));
    });
    savePng("menu_about.png", w, h, [](QPainter& p) {
        // The gradient's centre sits up and to the left of the circle's, so the circle looks lit
        // from there.
        QRadialGradient g(QPointF(6, 5), 9);
        g.setColorAt(0, QColor("#7fb2ff"));
        g.setColorAt(1, QColor("#2860c0"));
        p.setPen(pen(QColor("#1c4590"), 0.8));
        p.setBrush(g);
        p.drawEllipse(QPointF(8, 8), 6.8, 6.8);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 4.6), 1.2, 1.2);
        p.drawRoundedRect(QRectF(7, 6.8, 2, 6), 0.6, 0.6);
    });
}

void drawToolIcons()
{
    // Tool bar icons are square, so the glyphs keep their shape.
    const int s = 16;
    savePng("tool_add_entry.png", s, s, [](QPainter& p) {
        page(p, QRectF(1.5, 1, 10, 14));
        plus(p, QPointF(11.8, 11.8), 3.5, QColor("#36b24a"));
    });
    savePng("tool_trend.png", s, s, [](QPainter& p) { trendLine(p, true); });
    savePng("tool_spending.png", s, s, [](QPainter& p) { trendLine(p, false); });
    savePng("tool_ledger.png", s, s, [](QPainter& p) {
        page(p, QRectF(2, 1, 12, 14), false);
        for (int i = 0; i < 4; ++i) {
            p.setPen(Qt::NoPen);
            // Rows alternate green and red dots, each followed by a rule line.
            p.setBrush(i % 2 ? QColor("#d0403a") : QColor("#2f9a4a"));
            p.drawEllipse(QPointF(4.5, 4 + i * 3), 0.9, 0.9);
            p.setPen(pen(QColor("#6d86a8"), 1.0));
            p.drawLine(QPointF(6.5, 4 + i * 3), QPointF(12, 4 + i * 3));
        }
    });
    savePng("tool_bank.png", s, s, [](QPainter& p) {
        bank(p);
        coin(p, QPointF(12.5, 12.2), 3.2);
    });
    savePng("tool_month_stats.png", s, s, [](QPainter& p) { pie(p); });
    savePng("tool_year_stats.png", s, s, [](QPainter& p) { bars(p); });
    savePng("tool_back.png", s, s, [](QPainter& p) {
        QPainterPath path;
        // A path from (4, 6) rightwards, curving down and back left to end at (6, 14); the
        // arrowhead at the top left points left.
        path.moveTo(4, 6);
        path.lineTo(10, 6);
        path.cubicTo(15, 6, 15, 14, 10, 14);
        path.lineTo(6, 14);
        p.setPen(pen(QColor("#2a62b8"), 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(pen(QColor("#2a62b8"), 0.8));
        p.setBrush(QColor("#2a62b8"));
        p.drawPolygon(QPolygonF{QPointF(1, 6), QPointF(5.5, 1.8), QPointF(5.5, 10.2)});
    });
}

void drawMarks()
{
    savePng("mark0.png", 16, 16, [](QPainter& p) {
        // Mark 0 is a green ball lit from the top left.
        QRadialGradient g(QPointF(6, 6), 8);
        g.setColorAt(0, QColor("#8ee08e"));
        g.setColorAt(1, QColor("#1f9a3a"));
        p.setPen(pen(QColor("#17702b"), 0.8));
        p.setBrush(g);
        p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
    });
    // No warning: a red tick, nothing like a warning sign.
    savePng("mark1.png", 16, 16, [](QPainter& p) {
        QPainterPath tick;
        tick.moveTo(2.5, 8.5);
        tick.lineTo(6.5, 12.5);
        tick.lineTo(13.5, 3.5);
        p.setPen(pen(QColor("#d01818"), 2.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    });
    savePng("mark2.png", 16, 16, [](QPainter& p) {
        // Mark 2 is a red disc with a white bar and dot.
        p.setPen(pen(QColor("#8f1010"), 0.8));
        p.setBrush(QColor("#e02a2a"));
        p.drawEllipse(QPointF(8, 8), 7, 7);
        p.setPen(pen(Qt::white, 2.0));
        p.drawLine(QPointF(8, 4), QPointF(8, 9));
        p.drawPoint(QPointF(8, 12));
    });
}

void drawSmallLoginIcons()
{
    // The login icons are 24 pixels square, so the grid scales by 1.5.
    savePng("login_user.png", 24, 24, [](QPainter& p) {
        person(p, QPointF(8, 9.5), 1.25, QColor("#3f8f5f"));
    });
    savePng("login_key.png", 24, 24, [](QPainter& p) {
        p.setPen(pen(QColor("#9a6f08"), 0.8));
        p.setBrush(QColor("#f0c030"));
        QPainterPath key;
        // Bow, shaft and two teeth overlap; simplified with the winding rule merges them into one
        // outline, so no stroke crosses the inside.
        key.addEllipse(QPointF(5, 8), 3.8, 3.8);
        key.addRect(QRectF(8, 7, 7, 2));
        key.addRect(QRectF(11.5, 9, 1.6, 2.5));
        key.addRect(QRectF(13.4, 9, 1.6, 3.2));
        key.setFillRule(Qt::WindingFill);
        p.drawPath(key.simplified());
        p.setBrush(Qt::white);
        // The hole is painted white over the bow.
        p.drawEllipse(QPointF(4.2, 8), 1.3, 1.3);
    });
}

} // namespace

int main(int argc, char** argv)
{
    // The application object comes before any drawing.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        // Without an output directory nothing is drawn, and the exit code is 2.
        return 2;
    }
    g_outDir = QString::fromLocal8Bit(argv[1]);
    // The result is not checked; a directory that cannot be made shows up later as failed saves.
    QDir().mkpath(g_outDir);

    drawBanner();
    drawSmallLoginIcons();
    drawAppIcon("app_icon.png", 32);
    drawAppIcon("tray_icon.png", 22);
    drawMainBackground();
    drawTrendBackground();
    drawMenuIcons();
    drawToolIcons();
    drawMarks();
    // 0 when every picture was written, 1 when any save failed.
    return g_ok ? 0 : 1;
}
