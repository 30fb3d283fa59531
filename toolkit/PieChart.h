#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QChart;
class QPieSeries;
class QPieSlice;
QT_END_NAMESPACE

namespace toolkit {

class ChartCanvas;

// Pie chart of income against expense. Callers pick a slice, then write its value; an index the
// chart does not have changes nothing. A negative value is drawn as an empty slice but reads back
// as given.
class PieChart : public QWidget {
    Q_OBJECT
public:
    explicit PieChart(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;

    void setCurrentSlice(int index);
    int currentSlice() const;
    int sliceCount() const;
    QString sliceName(int index) const;
    QColor sliceColor(int index) const;
    // The text shown for a slice: its name, its value and the unit.
    QString sliceLabel(int index) const;

    void setValue(double value);
    double value() const;
    double value(int index) const;

    QString unit() const;
    QChart* chart() const;

private:
    void showSlice(int index);

    ChartCanvas* view_ = nullptr;
    QChart* chart_ = nullptr;
    QPieSeries* series_ = nullptr;
    QList<QPieSlice*> slices_;
    QList<QString> names_;
    QList<double> values_;
    QString unit_;
    int currentSlice_ = 0;
};

} // namespace toolkit
