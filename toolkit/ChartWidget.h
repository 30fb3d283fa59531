#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace toolkit {

class ChartCanvas;

// What the bar, pie and line charts share: a chart on a canvas that fills the widget, without
// animation, and its title.
class ChartWidget : public QWidget {
    Q_OBJECT
public:
    void setTitle(const QString& title);
    QString title() const;
    void setTitleFont(const QFont& font);
    QChart* chart() const;

protected:
    // margin: pixels between the widget's edge and what the chart draws.
    ChartWidget(QWidget* parent, int margin);
    ChartCanvas* canvas() const;

private:
    QChart* chart_ = nullptr;
    ChartCanvas* canvas_ = nullptr;
};

} // namespace toolkit
