#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include "toolkit/ChartWidget.h"

QT_BEGIN_NAMESPACE
class QPieSeries;
class QPieSlice;
QT_END_NAMESPACE

namespace toolkit {

// Pie chart of a few values. Callers pick a slice, then write its value, name or colour; an index
// the chart does not have changes nothing. A negative value is drawn as an empty slice but reads
// back as given; when no slice holds more than 0 the chart draws no pie, only the slices' texts.
// A new chart has no slice.
class PieChart : public ChartWidget {
    Q_OBJECT
public:
    explicit PieChart(QWidget* parent = nullptr);

    // The legend, which carries each slice's text.
    void setTextFont(const QFont& font);

    // New slices hold 0 and get a name and colour of their own; a negative count is taken as 0.
    void setSliceCount(int count);
    int sliceCount() const;
    void setCurrentSlice(int index);
    int currentSlice() const;
    void setSliceName(const QString& name);
    QString sliceName(int index) const;
    void setSliceColor(const QColor& color);
    QColor sliceColor(int index) const;
    // The text shown for a slice: its name, its value and the unit.
    QString sliceLabel(int index) const;

    void setValue(double value);
    double value() const;
    double value(int index) const;

    // Written after the value in every slice's text.
    void setUnit(const QString& unit);
    QString unit() const;

private:
    bool hasSlice(int index) const;
    void showSlice(int index);
    void showPie();

    QPieSeries* series_ = nullptr;
    QList<QPieSlice*> slices_;
    QList<QString> names_;
    QList<double> values_;
    QString unit_;
    int currentSlice_ = 0;
};

} // namespace toolkit
