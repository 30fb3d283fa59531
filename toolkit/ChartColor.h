#pragma once

#include <QColor>
#include <QString>

namespace toolkit {

// Colours handed over as integers keep red in the lowest byte, then green, then blue.
inline QColor colorFromInt(int c)
{
    return QColor(c & 255, (c >> 8) & 255, (c >> 16) & 255);
}

// The forms write value labels as "${v}"; Qt Charts names the value by its own placeholder.
inline QString qtLabelFormat(const QString& stored, const QString& placeholder)
{
    QString format = stored;
    format.replace(QStringLiteral("${v}"), placeholder);
    return format;
}

} // namespace toolkit
