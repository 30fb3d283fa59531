#include "toolkit/PointLabelPlaces.h"

#include <algorithm>

namespace toolkit {

namespace {
// Between a point and its label's ink: the point's mark stays clear.
constexpr qreal kGap = 4.0;
// Between two labels: side by side they read as two figures, not one.
constexpr qreal kSpacing = 3.0;
// From one row to the next beyond a label's height: a pixel more than the spacing, so that the
// labels of points a little apart still stack.
constexpr qreal kRowSpacing = kSpacing + 1.0;

bool isFree(const QRectF& place, const QRectF& plot, const std::vector<QRectF>& placed)
{
    if (!plot.contains(place))
        return false;
    const QRectF kept = place.adjusted(-kSpacing, -kSpacing, kSpacing, kSpacing);
    return std::none_of(placed.cbegin(), placed.cend(),
                        [&](const QRectF& other) { return !other.isEmpty() && kept.intersects(other); });
}
} // namespace

std::optional<std::vector<QRectF>> placePointLabels(const std::vector<PointLabel>& labels, const QRectF& plot,
                                                    LabelPlaces places, bool whatFits)
{
    std::vector<QRectF> placed;
    placed.reserve(labels.size());
    for (const PointLabel& label : labels) {
        // A label without ink takes no room.
        if (label.ink.isEmpty()) {
            placed.emplace_back();
            continue;
        }
        const qreal width = label.ink.width();
        const qreal height = label.ink.height();
        const qreal left =
            std::clamp(label.point.x() - width / 2.0, plot.left(), std::max(plot.left(), plot.right() - width));
        const auto at = [&](bool below, int row) {
            const qreal away = kGap + row * (height + kRowSpacing);
            return QRectF(left, below ? label.point.y() + away : label.point.y() - away - height, width, height);
        };
        QRectF found;
        const bool ownSide = places.eitherSide && label.belowFirst;
        const int sides = places.eitherSide ? 2 : 1;
        for (int side = 0; side < sides && found.isEmpty(); ++side)
            for (int row = 0; row < places.rows && found.isEmpty(); ++row)
                if (const QRectF place = at(side == 0 ? ownSide : !ownSide, row); isFree(place, plot, placed))
                    found = place;
        if (found.isEmpty() && !whatFits)
            return std::nullopt;
        placed.push_back(found);
    }
    return placed;
}

} // namespace toolkit
