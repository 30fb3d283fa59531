#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <cstddef>

namespace toolkit {

// Colours handed over as integers keep red in the lowest byte, then green, then blue.
inline QColor colorFromInt(int c)
{
    return QColor(c & 255, (c >> 8) & 255, (c >> 16) & 255);
}

// Colour of a series or slice the caller has not coloured yet: neighbours differ.
inline QColor defaultSeriesColor(int index)
{
    static const std::array<const char*, 8> palette = {
        "#4e79a7", "#f28e2b", "#e15759", "#76b7b2", "#59a14f", "#edc948", "#b07aa1", "#9c755f"};
    return QColor(QString::fromLatin1(palette[std::size_t(index) % palette.size()]));
}

} // namespace toolkit
