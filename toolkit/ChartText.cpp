/*
 * Writes amounts in C-locale form with at most two decimals, puts them into value-label formats,
 * and numbers the default series names from 1.
 */
#include "toolkit/ChartText.h"

#include <QLatin1Char>
#include <QLocale>

namespace toolkit {

namespace {
const QString kValue = QStringLiteral("${v}");
} // namespace

QString amountText(double value)
{
    QString text = QLocale::c().toString(value, 'f', 2);
    if (text.contains(QLatin1Char('.'))) {
        // Zeros go only after a point: 12.30 becomes 12.3 and 1500.00 becomes 1500.
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // -0.001 rounds to -0.00 and strips to -0, which is shown as 0.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString valueLabel(const QString& format, double value)
{
    QString label = format;
    return label.replace(kValue, amountText(value));
}

QString defaultSeriesName(int index)
{
    return QStringLiteral("系列%1").arg(index + 1);
}

} // namespace toolkit
