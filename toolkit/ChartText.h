#pragma once

#include <QString>

namespace toolkit {

// An amount as the charts write it: at most two decimals, no trailing zeros ("12.3", "1500").
// Amounts arrive as widened single-precision sums, whose tails would show otherwise.
QString amountText(double value);

// The forms write value labels as "${v}"; a label gives the amount in its place.
QString valueLabel(const QString& format, double value);

// Name of a series or slice the caller has not named yet: each its own.
QString defaultSeriesName(int index);

} // namespace toolkit
