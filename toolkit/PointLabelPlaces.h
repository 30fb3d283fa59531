#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace toolkit {

// A point's label to place: the point and the size of the label's ink, in the plot's pixels, and
// whether it looks below its point first (the lower of two lines, say, keeps its labels under it).
struct PointLabel {
    QPointF point;
    QSizeF ink;
    bool belowFirst = false;
};

// Where labels may go: above their points only, or on either side, in so many rows (the first
// next to the point, each further one a label's height further away).
struct LabelPlaces {
    bool eitherSide = false;
    int rows = 1;
};

// Places the labels in turn, each at its first free place: row by row on its own side (above,
// unless it looks below first), then row by row on the other; a place is free when it lies inside
// plot and keeps a few pixels from every label placed before. A label stands centred on its point,
// pushed inward where that would cross the plot's side. Gives the ink's rectangle of each label,
// or nothing when one has no free place; with whatFits a label without one gets an empty
// rectangle instead and the rest are placed all the same.
std::optional<std::vector<QRectF>> placePointLabels(const std::vector<PointLabel>& labels, const QRectF& plot,
                                                    LabelPlaces places, bool whatFits = false);

} // namespace toolkit
