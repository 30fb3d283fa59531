#pragma once

#include <QFont>
#include <functional>

namespace toolkit {

// Labels too wide for their room are drawn smaller, in half points, down to a size that still
// reads (or font's own size, when that is smaller already): the largest size that fits, else the
// smallest. A smaller size is taken to fit wherever a larger one does. fits was last asked about
// the font returned.
QFont shrunkToFit(const QFont& font, const std::function<bool(const QFont&)>& fits);

} // namespace toolkit
