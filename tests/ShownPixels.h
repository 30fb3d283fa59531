#pragma once

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdlib>

// What a shown window holds of a widget, as the repaints since it was shown left it, against the
// widget drawn afresh. A window repaints only what it was told changed: whatever a widget draws
// without telling stays on screen at its old place, which a fresh grab() never shows.
namespace shownpixels {

// Lets the window paint what the last changes left: queued layouts, then their paints.
inline void settle()
{
    for (int i = 0; i < 4; ++i) {
        QApplication::processEvents();
        QTest::qWait(5);
    }
}

// The pixels of w's area that differ between the window as shown and w drawn afresh, left aside
// where other widgets of the window lie over w.
inline int stalePixels(QWidget& w)
{
    settle();
    QWidget* window = w.window();
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
    const QImage fresh = w.grab().toImage();
    const QPoint origin = w.mapTo(window, QPoint(0, 0));
    // Only the parts of other widgets that lie over w, in w's coordinates.
    QRegion others;
    for (QWidget* other : window->findChildren<QWidget*>()) {
        if (!other->isVisible() || other == &w || w.isAncestorOf(other) || other->isAncestorOf(&w))
            continue;
        others += QRect(other->mapTo(window, QPoint(0, 0)) - origin, other->size()).intersected(fresh.rect());
    }
    // The part of w the window shows (all of it, unless w reaches past the window's edge).
    const QRect inside = QRect(origin, fresh.size()).intersected(shown.rect());
    const QImage shownHere = shown.copy(inside).convertToFormat(QImage::Format_RGB32);
    const QImage freshHere = fresh.copy(inside.translated(-origin)).convertToFormat(QImage::Format_RGB32);
    const QPoint offset = inside.topLeft() - origin;
    int stale = 0;
    for (int y = 0; y < freshHere.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shownHere.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(freshHere.constScanLine(y));
        for (int x = 0; x < freshHere.width(); ++x) {
            const int difference = std::abs(qRed(a[x]) - qRed(b[x])) + std::abs(qGreen(a[x]) - qGreen(b[x])) +
                                   std::abs(qBlue(a[x]) - qBlue(b[x]));
            stale += difference > 48 && !others.contains(offset + QPoint(x, y));
        }
    }
    return stale;
}

} // namespace shownpixels
