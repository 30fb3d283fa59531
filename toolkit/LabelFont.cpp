#include "toolkit/LabelFont.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {
constexpr qreal kShrinkStep = 0.5;
constexpr qreal kSmallestLabel = 7.0;
} // namespace

QFont shrunkToFit(const QFont& font, const std::function<bool(const QFont&)>& fits)
{
    // Sizes from font's own (step 0) down to the smallest (step last); a smaller size fits where
    // a larger one does, so the first that fits is found by halving.
    const qreal largest = font.pointSizeF();
    // A font sized in pixels keeps its size.
    if (!(largest > 0.0)) {
        fits(font);
        return font;
    }
    const qreal smallest = std::min(kSmallestLabel, largest);
    const int last = int(std::floor((largest - smallest) / kShrinkStep));
    QFont tried = font;
    const auto fitsAt = [&](int step) {
        tried.setPointSizeF(largest - step * kShrinkStep);
        return fits(tried);
    };
    if (fitsAt(0) || last == 0 || !fitsAt(last))
        return tried;
    int tooLarge = 0;
    int fitting = last;
    while (fitting - tooLarge > 1) {
        const int middle = (tooLarge + fitting) / 2;
        if (fitsAt(middle))
            fitting = middle;
        else
            tooLarge = middle;
    }
    // fits is left asked about the size returned.
    if (tried.pointSizeF() != largest - fitting * kShrinkStep)
        fitsAt(fitting);
    return tried;
}

} // namespace toolkit
