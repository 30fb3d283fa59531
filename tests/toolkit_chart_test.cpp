/*
 * Checks the toolkit's bar, pie and line chart widgets, and the layout helpers behind them, with
 * GoogleTest under a QApplication. Most tests drive a chart through its current-item protocol:
 * select a series, category, point or slice, then set a value, name or colour. The result is read
 * back both from the chart's accessors and from the Qt Charts series, axes and legend the chart
 * holds. The bar chart draws such writes only once the event loop runs, so the bar helpers call
 * flush() before reading drawn state. Later tests show the widgets, grab them as images and count
 * pixels. The last tests call colorFromInt, shrunkToFit, placePointLabels, roundFigureAbove and
 * spanFor directly.
 */
#include "toolkit/BarChart.h"
#include "toolkit/ChartCanvas.h"
#include "toolkit/ChartColor.h"
#include "toolkit/LabelFont.h"
#include "toolkit/LineChart.h"
#include "toolkit/PieChart.h"
#include "toolkit/PointLabelPlaces.h"
#include "toolkit/TightTextItem.h"
#include "toolkit/ValueSpan.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QImage>
#include <QLegend>
#include <QLayout>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QValueAxis>
#include <gtest/gtest.h>

#include "ShownPixels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

using toolkit::BarChart;
using toolkit::LineChart;
using toolkit::PieChart;

namespace {

// Gives the labels "1" to "n", the ones a bar chart is expected to show for n categories it has
// not relabelled; for n below 1 the list is empty.
QStringList numbersFromOne(int n)
{
    QStringList labels;
    for (int i = 1; i <= n; ++i)
        labels << QString::number(i);
    return labels;
}

// The twelve category labels twoLines gives the line chart; the tests compare drawn labels and
// categoryLabel() against this list.
QStringList monthNames()
{
    return {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"};
}

// The first vertical axis as a QValueAxis, or null when there is none or it is of another type;
// callers dereference the result, so the tests rely on each chart having one.
QValueAxis* valueAxis(QChart* chart)
{
    const auto axes = chart->axes(Qt::Vertical);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
}

// The chart's first series as QBarSeries; value(0) yields null when there is no series, and
// qobject_cast yields null for a series of another type.
QBarSeries* barSeries(const BarChart& chart)
{
    return qobject_cast<QBarSeries*>(chart.chart()->series().value(0));
}

// The slots the axis along the bottom spaces out, one per category.
int categorySlots(QChart* chart)
{
    auto* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    // Category count read from the span of the horizontal value axis, rounded: min 0 and max 12
    // give 12. Returns -1 when the horizontal axis is missing or is not a value axis.
    return axis ? int(std::lround(axis->max() - axis->min())) : -1;
}

// The category labels as the canvas draws them under the plot.
QStringList drawnLabels(const QWidget& chart)
{
    // Finds the ChartCanvas child anywhere under the widget; without one the result is an empty
    // list, which reads the same as a canvas with no labels.
    auto* canvas = chart.findChild<toolkit::ChartCanvas*>();
    return canvas ? canvas->categoryLabels() : QStringList();
}

// The bar chart draws the writes of a handler once the loop runs; these read it as drawn then.
int categorySlots(BarChart& chart)
{
    // flush() brings deferred writes into the QChart before the axis is read; without it the axis
    // could still show the span from before the latest writes.
    chart.flush();
    return categorySlots(chart.chart());
}

QStringList drawnLabels(BarChart& chart)
{
    chart.flush();
    // The cast to const QWidget& picks the overload above; passing the BarChart itself would call
    // this same function again without end.
    return drawnLabels(static_cast<const QWidget&>(chart));
}

// Every value of the bar chart as the drawn bar sets hold them.
std::vector<std::vector<double>> barValues(BarChart& chart)
{
    // Flushes first, then copies each bar set in set order, so row s holds series s and column c
    // holds category c.
    chart.flush();
    std::vector<std::vector<double>> all;
    for (QBarSet* set : barSeries(chart)->barSets()) {
        std::vector<double> row;
        for (int i = 0; i < set->count(); ++i)
            row.push_back(set->at(i));
        all.push_back(row);
    }
    return all;
}

// Needs no flush: the tests read these rows straight after line-chart writes and expect them
// there. Every series is taken as a QLineSeries, and each row holds the y values of its points in
// order.
std::vector<std::vector<double>> lineValues(const LineChart& chart)
{
    std::vector<std::vector<double>> all;
    for (QAbstractSeries* s : chart.chart()->series()) {
        std::vector<double> row;
        for (const QPointF& p : static_cast<QLineSeries*>(s)->points())
            row.push_back(p.y());
        all.push_back(row);
    }
    return all;
}

// Compares family, point size and boldness only; other font properties may differ.
void expectFont(const QFont& font, const char* family, int points, bool bold)
{
    EXPECT_EQ(font.family(), QString::fromUtf8(family));
    EXPECT_EQ(font.pointSize(), points);
    EXPECT_EQ(font.bold(), bold);
}

// The charts as a caller sets them up: two series or slices named 甲 and 乙, twelve categories,
// and in the bar chart a first bar of 10.
const QColor kFirst("#004000");
// The colours of the first and second series or slice; read-back tests and pixel counts compare
// against these, exactly in pixelsOf and within a tolerance in pixelsNear.
const QColor kSecond("#c80a0a");

// With twelve categories set first, both series hold twelve values, and a new series reads as
// twelve zeros. Ends with series 0 and category 0 current, the cell that holds 10.
void twoBarSeries(BarChart& chart)
{
    chart.setCategoryCount(12);
    chart.setSeriesCount(2);
    chart.setCurrentSeries(0);
    chart.setSeriesName("甲");
    chart.setSeriesColor(kFirst);
    chart.setCurrentCategory(0);
    chart.setValue(10.0);
    chart.setCurrentSeries(1);
    chart.setSeriesName("乙");
    chart.setSeriesColor(kSecond);
    chart.setCurrentSeries(0);
}

// The unit is given before the slices; setting it later relabels as well, as the settings test
// shows. Ends with slice 0 current and both slices at 0.
void twoSlices(PieChart& chart)
{
    chart.setUnit("元");
    chart.setSliceCount(2);
    chart.setCurrentSlice(0);
    chart.setSliceName("甲");
    chart.setSliceColor(kFirst);
    chart.setCurrentSlice(1);
    chart.setSliceName("乙");
    chart.setSliceColor(kSecond);
    chart.setCurrentSlice(0);
}

// Categories come first, so both series get twelve points at 0. Ends with series 0 current.
void twoLines(LineChart& chart)
{
    chart.setCategories(monthNames());
    chart.setSeriesCount(2);
    chart.setCurrentSeries(0);
    chart.setSeriesName("甲线");
    chart.setSeriesColor(kFirst);
    chart.setCurrentSeries(1);
    chart.setSeriesName("乙线");
    chart.setSeriesColor(kSecond);
    chart.setCurrentSeries(0);
}

} // namespace

// ---- a new chart is plain and empty ----

TEST(ChartDefaults, NewChartsHoldNothing)
{
    // A new bar chart has no series or categories; labelFormat defaults to "${v}" and the value
    // axis maximum to 10.
    BarChart bar;
    EXPECT_EQ(bar.title(), QString());
    EXPECT_EQ(bar.xAxisTitle(), QString());
    EXPECT_EQ(bar.yAxisTitle(), QString());
    EXPECT_EQ(bar.seriesCount(), 0);
    EXPECT_EQ(bar.categoryCount(), 0);
    EXPECT_TRUE(barSeries(bar)->barSets().isEmpty());
    EXPECT_TRUE(drawnLabels(bar).isEmpty());
    EXPECT_EQ(bar.labelFormat(), "${v}");
    EXPECT_EQ(bar.valueAxisMaximum(), 10.0);

    PieChart pie;
    EXPECT_EQ(pie.title(), QString());
    EXPECT_EQ(pie.sliceCount(), 0);
    EXPECT_EQ(pie.unit(), QString());
    // The pie chart has a QPieSeries from the start, holding no slices.
    EXPECT_EQ(qobject_cast<QPieSeries*>(pie.chart()->series().value(0))->count(), 0);

    LineChart line;
    EXPECT_EQ(line.title(), QString());
    EXPECT_EQ(line.xAxisTitle(), QString());
    EXPECT_EQ(line.yAxisTitle(), QString());
    EXPECT_EQ(line.seriesCount(), 0);
    EXPECT_EQ(line.pointCount(), 0);
    // Unlike the bar and pie charts, a new line chart has no series at all in its QChart.
    EXPECT_TRUE(line.chart()->series().isEmpty());
    EXPECT_TRUE(drawnLabels(line).isEmpty());
    EXPECT_EQ(line.labelFormat(), "${v}");
    // No picture by default, and the QChart's own background stays visible.
    EXPECT_TRUE(line.backgroundPicture().isNull());
    EXPECT_TRUE(line.chart()->isBackgroundVisible());
}

// ---- what callers set ----

TEST(BarChartSettings, TitlesFontsAndLabelFormatReachTheChart)
{
    BarChart chart;
    twoBarSeries(chart);
    chart.setTitle("标题");
    chart.setXAxisTitle("横");
    chart.setYAxisTitle("纵");
    chart.setTitleFont(QFont("宋体", 12, QFont::Bold));
    chart.setTextFont(QFont("宋体", 8));
    chart.setLabelFormat("${v}元");

    EXPECT_EQ(chart.chart()->title(), "标题");
    EXPECT_EQ(chart.xAxisTitle(), "横");
    EXPECT_EQ(chart.chart()->axes(Qt::Horizontal).value(0)->titleText(), "横");
    EXPECT_EQ(valueAxis(chart.chart())->titleText(), "纵");
    expectFont(chart.chart()->titleFont(), "宋体", 12, true);
    // Legend and axis titles in the text font; labels a point smaller.
    expectFont(chart.chart()->legend()->font(), "宋体", 8, false);
    expectFont(valueAxis(chart.chart())->titleFont(), "宋体", 8, false);
    expectFont(valueAxis(chart.chart())->labelsFont(), "宋体", 7, false);
    EXPECT_EQ(chart.labelFormat(), "${v}元");
}

TEST(BarChartSettings, SeriesCountKeepsValuesAndNamesNewSeries)
{
    BarChart chart;
    twoBarSeries(chart);
    EXPECT_EQ(chart.seriesName(0), "甲");
    EXPECT_EQ(chart.seriesColor(1), kSecond);
    EXPECT_EQ(barSeries(chart)->barSets().value(1)->label(), "乙");

    // Growing from two series to four keeps the 10 in the first cell and the names already given;
    // the added sets hold twelve zeros each and get names and colours of their own.
    chart.setSeriesCount(4);
    ASSERT_EQ(chart.seriesCount(), 4);
    ASSERT_EQ(barSeries(chart)->count(), 4);
    EXPECT_EQ(chart.value(0, 0), 10.0);
    EXPECT_EQ(chart.seriesName(1), "乙");
    EXPECT_EQ(barValues(chart)[3], std::vector<double>(12, 0.0));
    const QStringList names{chart.seriesName(0), chart.seriesName(1), chart.seriesName(2), chart.seriesName(3)};
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 4) << "every series needs a name of its own";
    EXPECT_NE(chart.seriesColor(2), chart.seriesColor(3));

    // Shrinking keeps the lower series unchanged; a negative count is taken as 0, and with no
    // series left the axis maximum falls back to 10.
    chart.setSeriesCount(1);
    EXPECT_EQ(chart.seriesCount(), 1);
    EXPECT_EQ(barSeries(chart)->count(), 1);
    EXPECT_EQ(chart.seriesName(0), "甲");
    chart.setSeriesCount(-2);
    EXPECT_EQ(chart.seriesCount(), 0);
    EXPECT_EQ(barSeries(chart)->count(), 0);
    EXPECT_EQ(chart.valueAxisMaximum(), 10.0);
}

TEST(PieChartSettings, SlicesTakeNameColourAndUnit)
{
    PieChart chart;
    twoSlices(chart);
    chart.setTitle("饼");
    chart.setTitleFont(QFont("宋体", 12, QFont::Bold));
    chart.setTextFont(QFont("宋体", 8));
    auto* pie = qobject_cast<QPieSeries*>(chart.chart()->series().value(0));
    ASSERT_EQ(pie->count(), 2);
    EXPECT_EQ(chart.chart()->title(), "饼");
    expectFont(chart.chart()->titleFont(), "宋体", 12, true);
    expectFont(chart.chart()->legend()->font(), "宋体", 8, false);
    EXPECT_EQ(chart.sliceName(1), "乙");
    EXPECT_EQ(pie->slices()[1]->color(), kSecond);
    EXPECT_EQ(chart.sliceLabel(0), "甲 0元");

    // A later unit relabels the slices it finds.
    chart.setUnit("美元");
    EXPECT_EQ(chart.sliceLabel(1), "乙 0美元");

    // A third slice starts at 0, with a name and colour unlike slice 1; a negative slice count is
    // taken as 0.
    chart.setSliceCount(3);
    EXPECT_EQ(pie->count(), 3);
    EXPECT_EQ(chart.value(2), 0.0);
    EXPECT_NE(chart.sliceName(2), chart.sliceName(1));
    EXPECT_NE(chart.sliceColor(2), chart.sliceColor(1));
    chart.setSliceCount(-1);
    EXPECT_EQ(chart.sliceCount(), 0);
    EXPECT_EQ(pie->count(), 0);
}

TEST(LineChartSettings, TitlesFontsAndLabelFormatReachTheChart)
{
    LineChart chart;
    twoLines(chart);
    chart.setTitle("走势");
    chart.setXAxisTitle("横");
    chart.setYAxisTitle("纵");
    chart.setTitleFont(QFont("楷体_GB2312", 14, QFont::Bold));
    chart.setTextFont(QFont("宋体", 12));
    chart.setLabelFormat("${v}元");

    EXPECT_EQ(chart.chart()->title(), "走势");
    EXPECT_EQ(chart.chart()->axes(Qt::Horizontal).value(0)->titleText(), "横");
    EXPECT_EQ(valueAxis(chart.chart())->titleText(), "纵");
    EXPECT_EQ(chart.yAxisTitle(), "纵");
    expectFont(chart.chart()->titleFont(), "楷体_GB2312", 14, true);
    expectFont(chart.chart()->axes(Qt::Horizontal).value(0)->titleFont(), "宋体", 12, false);
    // Here the value axis labels keep the text font's full 12 points, unlike the bar chart, which
    // draws them a point smaller.
    expectFont(valueAxis(chart.chart())->labelsFont(), "宋体", 12, false);
    expectFont(chart.chart()->legend()->font(), "宋体", 12, false);

    EXPECT_EQ(chart.labelFormat(), "${v}元");
}

TEST(LineChartSettings, CategoriesGiveOnePointEach)
{
    LineChart chart;
    twoLines(chart);
    // Twelve labels give each series twelve points at x 0 to 11, all at y 0, and a horizontal axis
    // spanning 12.
    EXPECT_EQ(chart.pointCount(), 12);
    EXPECT_EQ(categorySlots(chart.chart()), 12);
    EXPECT_EQ(drawnLabels(chart), monthNames());
    EXPECT_EQ(chart.categoryLabel(11), "十二月");
    for (QAbstractSeries* s : chart.chart()->series()) {
        auto* line = static_cast<QLineSeries*>(s);
        ASSERT_EQ(line->count(), 12);
        for (int k = 0; k < 12; ++k) {
            EXPECT_EQ(line->at(k).x(), k);
            EXPECT_EQ(line->at(k).y(), 0.0);
        }
    }

    // Cutting to three categories keeps the points that remain: the 30 written at point 2
    // survives.
    chart.setCurrentPoint(2);
    chart.setValue(30.0);
    chart.setCategories({"甲", "乙", "丙"});
    EXPECT_EQ(chart.pointCount(), 3);
    EXPECT_EQ(drawnLabels(chart), QStringList({"甲", "乙", "丙"}));
    EXPECT_EQ(lineValues(chart)[0], std::vector<double>({0.0, 0.0, 30.0}));
    // Point 3 is past the last of three, so this write is dropped and (0,3) reads 0.
    chart.setCurrentPoint(3);
    chart.setValue(40.0);
    EXPECT_EQ(chart.value(0, 3), 0.0);

    // Growing back to four adds point 3 at x 3 with value 0; series 1 is all zeros, with nothing
    // left from the dropped write.
    chart.setCategories({"甲", "乙", "丙", "丁"});
    EXPECT_EQ(lineValues(chart)[1], std::vector<double>(4, 0.0));
    EXPECT_EQ(static_cast<QLineSeries*>(chart.chart()->series()[1])->at(3).x(), 3.0);

    // Equal labels are categories of their own.
    chart.setCategories({"甲", "乙", "甲"});
    EXPECT_EQ(chart.pointCount(), 3);
    EXPECT_EQ(categorySlots(chart.chart()), 3);
    EXPECT_EQ(drawnLabels(chart), QStringList({"甲", "乙", "甲"}));
}

// ---- current-item protocol: absent items ----

struct AbsentItem {
    // Series index; negative or past the last series in the absent cases.
    int series;
    // Category index for the bar chart, point index for the line chart; RescaleCase reuses the
    // struct for the cell of each write.
    int item;
};

// Lets GoogleTest print the parameter by its fields in failure messages instead of as raw bytes.
void PrintTo(const AbsentItem& c, std::ostream* os) { *os << "series " << c.series << ", item " << c.item; }

class BarChartAbsent : public ::testing::TestWithParam<AbsentItem> {};

TEST_P(BarChartAbsent, WritesChangeNothing)
{
    BarChart chart;
    twoBarSeries(chart);
    // twoBarSeries leaves two series of twelve categories, so a series index below 0 or at 2 and
    // up, or a category index below 0 or at 12 and up, names no cell.
    chart.setCurrentSeries(GetParam().series);
    chart.setCurrentCategory(GetParam().item);
    const auto before = barValues(chart);
    const QStringList labels = drawnLabels(chart);
    chart.setValue(99.0);
    EXPECT_EQ(barValues(chart), before);
    // An absent cell reads 0, and the axis keeps its maximum of 10 because the dropped 99 never
    // counts.
    EXPECT_EQ(chart.value(), 0.0);
    EXPECT_EQ(valueAxis(chart.chart())->max(), 10.0);
    // Label, name and colour writes are checked only where the absent index is the one they
    // address: a category label when the category is absent, a name or colour when the series is.
    if (GetParam().item < 0 || GetParam().item >= chart.categoryCount()) {
        chart.setCategoryLabel("新");
        EXPECT_EQ(drawnLabels(chart), labels);
    }
    if (GetParam().series < 0 || GetParam().series >= chart.seriesCount()) {
        chart.setSeriesName("新");
        chart.setSeriesColor(Qt::blue);
        EXPECT_EQ(chart.seriesName(0), "甲");
        EXPECT_EQ(chart.seriesName(1), "乙");
        EXPECT_EQ(chart.seriesColor(0), kFirst);
        EXPECT_EQ(chart.seriesColor(1), kSecond);
    }
}

// For each index: negative, one just past the end (series 2, category 12), and far past it.
INSTANTIATE_TEST_SUITE_P(Indices, BarChartAbsent,
                         ::testing::Values(AbsentItem{-1, 0}, AbsentItem{2, 0}, AbsentItem{5, 3},
                                           AbsentItem{0, -1}, AbsentItem{0, 12}, AbsentItem{1, 40}));

class LineChartAbsent : public ::testing::TestWithParam<AbsentItem> {};

TEST_P(LineChartAbsent, WritesChangeNothing)
{
    LineChart chart;
    twoLines(chart);
    chart.setCurrentSeries(GetParam().series);
    chart.setCurrentPoint(GetParam().item);
    const auto before = lineValues(chart);
    chart.setValue(99.0);
    EXPECT_EQ(lineValues(chart), before);
    EXPECT_EQ(chart.value(), 0.0);
    if (GetParam().series < 0 || GetParam().series >= chart.seriesCount()) {
        chart.setSeriesName("新");
        // Colour given as an integer, laid out as in colorFromInt; on an absent series it changes
        // nothing.
        chart.setSeriesColor(255);
        // seriesName() without an index reads the current series, which is absent here, so the
        // result is empty.
        EXPECT_EQ(chart.seriesName(), QString());
        EXPECT_EQ(chart.seriesName(0), "甲线");
        EXPECT_EQ(chart.seriesName(1), "乙线");
        EXPECT_EQ(chart.seriesColor(0), kFirst);
        EXPECT_EQ(chart.seriesColor(1), kSecond);
    }
}

INSTANTIATE_TEST_SUITE_P(Indices, LineChartAbsent,
                         ::testing::Values(AbsentItem{-1, 0}, AbsentItem{2, 0}, AbsentItem{5, 3},
                                           AbsentItem{0, -1}, AbsentItem{0, 12}, AbsentItem{1, 40}));

TEST(PieChartAbsent, WritesChangeNothing)
{
    // Slice indices before, just past and far past the two slices; each case gets a fresh chart,
    // so one case's writes cannot hide another's.
    for (int slice : {-1, 2, 5}) {
        PieChart chart;
        twoSlices(chart);
        chart.setCurrentSlice(slice);
        chart.setValue(99.0);
        EXPECT_EQ(chart.value(), 0.0) << slice;
        EXPECT_EQ(chart.value(0), 0.0) << slice;
        EXPECT_EQ(chart.value(1), 0.0) << slice;
        for (QPieSlice* s : qobject_cast<QPieSeries*>(chart.chart()->series().value(0))->slices())
            EXPECT_EQ(s->value(), 0.0) << slice;
        chart.setSliceName("新");
        chart.setSliceColor(Qt::blue);
        EXPECT_EQ(chart.sliceName(0), "甲") << slice;
        EXPECT_EQ(chart.sliceName(1), "乙") << slice;
        EXPECT_EQ(chart.sliceColor(0), kFirst) << slice;
        EXPECT_EQ(chart.sliceColor(1), kSecond) << slice;
    }
}

// ---- current-item protocol: values land on their item ----

TEST(BarChartProtocol, ValueLandsOnCurrentSeriesAndCategory)
{
    BarChart chart;
    twoBarSeries(chart);
    // Category and series are picked in either order; each write lands on whichever pair is
    // current when setValue runs.
    chart.setCurrentCategory(7);
    chart.setCurrentSeries(1);
    chart.setValue(123.5);
    chart.setCurrentSeries(0);
    chart.setValue(45.0);

    EXPECT_EQ(chart.value(), 45.0);
    chart.setCurrentSeries(1);
    EXPECT_EQ(chart.value(), 123.5);
    const auto values = barValues(chart);
    // The neighbouring categories 6 and 8, and the first cell's 10, stay as they were.
    EXPECT_EQ(values[1][7], 123.5);
    EXPECT_EQ(values[0][7], 45.0);
    EXPECT_EQ(values[0][0], 10.0);
    EXPECT_EQ(values[1][6], 0.0);
    EXPECT_EQ(values[1][8], 0.0);
}

TEST(BarChartProtocol, CategoryCountKeepsValuesAndNumbersNewCategories)
{
    BarChart chart;
    twoBarSeries(chart);
    chart.setCurrentSeries(1);
    chart.setCurrentCategory(2);
    chart.setValue(7.0);

    // Cutting twelve categories to three keeps values inside the new count (10 at (0,0), 7 at
    // (1,2)), sizes every set to three and leaves the labels "1" to "3".
    chart.setCategoryCount(3);
    EXPECT_EQ(chart.categoryCount(), 3);
    EXPECT_EQ(categorySlots(chart), 3);
    EXPECT_EQ(drawnLabels(chart), numbersFromOne(3));
    EXPECT_EQ(chart.value(0, 0), 10.0);
    EXPECT_EQ(chart.value(1, 2), 7.0);
    for (const auto& row : barValues(chart))
        EXPECT_EQ(row.size(), 3u);

    chart.setCurrentCategory(1);
    // A label set on category 1 survives growth to five; the new categories 3 and 4 are labelled
    // "4" and "5" and hold 0 in both series.
    chart.setCategoryLabel("9");
    chart.setCategoryCount(5);
    EXPECT_EQ(categorySlots(chart), 5);
    EXPECT_EQ(drawnLabels(chart), QStringList({"1", "9", "3", "4", "5"}));
    EXPECT_EQ(chart.value(0, 4), 0.0);
    EXPECT_EQ(chart.value(1, 4), 0.0);

    // A negative count is taken as 0, leaving no labels drawn.
    chart.setCategoryCount(-3);
    EXPECT_EQ(chart.categoryCount(), 0);
    EXPECT_TRUE(drawnLabels(chart).isEmpty());
}

TEST(BarChartProtocol, EqualLabelsStillGiveOneCategoryEach)
{
    BarChart chart;
    twoBarSeries(chart);
    chart.setCategoryCount(3);
    // Categories 0 and 2 get the same label while category 1 keeps "2"; the axis still spans three
    // slots, so equal labels are not merged.
    for (int c : {0, 2}) {
        chart.setCurrentCategory(c);
        chart.setCategoryLabel("同");
    }
    EXPECT_EQ(chart.categoryLabel(0), "同");
    EXPECT_EQ(chart.categoryLabel(2), "同");
    EXPECT_EQ(categorySlots(chart), 3);
    EXPECT_EQ(drawnLabels(chart), QStringList({"同", "2", "同"}));
}

// One bar-chart scenario: cells and values are written pairwise in order, then the category count
// is applied, then the axis is compared with low and high.
struct RescaleCase {
    const char* name;
    std::vector<AbsentItem> cells; // series and category of each write
    std::vector<double> values;
    int categoryCount;              // applied after the writes
    double low;
    double high;
};

void PrintTo(const RescaleCase& c, std::ostream* os) { *os << c.name; }

// A chart not shown has no plot to make room in for labels: the axis spans the values alone,
// rounded.
class BarChartRescale : public ::testing::TestWithParam<RescaleCase> {};

TEST_P(BarChartRescale, ValueAxisFollowsTheValues)
{
    const RescaleCase& c = GetParam();
    BarChart chart;
    twoBarSeries(chart);
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
        chart.setCurrentSeries(c.cells[i].series);
        chart.setCurrentCategory(c.cells[i].item);
        chart.setValue(c.values[i]);
    }
    // Applied after the writes, so a count below 12 drops values already written, as in
    // droppedCategory.
    chart.setCategoryCount(c.categoryCount);
    chart.flush();
    QValueAxis* axis = valueAxis(chart.chart());
    EXPECT_EQ(axis->min(), c.low);
    EXPECT_EQ(axis->max(), c.high);
    EXPECT_EQ(chart.valueAxisMaximum(), c.high);
}

// From the table: 250 in one cell gives 0 to 250; writing 0 back over it returns to 10; all zeros
// keep 10; a largest value of 2.5 gives 2.5, under the 10 that all zeros keep; 500 in category 11
// is lost when six categories remain, giving 10; -40 and 30 give -40 to 30.
INSTANTIATE_TEST_SUITE_P(
    Writes, BarChartRescale,
    ::testing::Values(RescaleCase{"grows", {{1, 5}}, {250.0}, 12, 0.0, 250.0},
                      RescaleCase{"shrinksBack", {{1, 5}, {1, 5}}, {250.0, 0.0}, 12, 0.0, 10.0},
                      RescaleCase{"allZeroKeepsRoom", {{0, 0}}, {0.0}, 12, 0.0, 10.0},
                      RescaleCase{"smallValue", {{0, 0}, {1, 3}}, {0.0, 2.5}, 12, 0.0, 2.5},
                      RescaleCase{"droppedCategory", {{0, 11}}, {500.0}, 6, 0.0, 10.0},
                      RescaleCase{"negative", {{0, 0}, {1, 1}}, {-40.0, 30.0}, 12, -40.0, 30.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PieChartProtocol, ValuesLandOnTheirSlice)
{
    PieChart chart;
    twoSlices(chart);
    auto* pie = qobject_cast<QPieSeries*>(chart.chart()->series().value(0));
    chart.setCurrentSlice(1);
    chart.setValue(1234.5);
    chart.setCurrentSlice(0);
    // double(12.3f) is not exactly 12.3; the value reads back exactly as given, while the slice
    // label shows it as 12.3.
    chart.setValue(double(12.3f));

    EXPECT_EQ(chart.value(), double(12.3f));
    EXPECT_EQ(chart.value(1), 1234.5);
    EXPECT_EQ(pie->slices()[1]->value(), 1234.5);
    EXPECT_EQ(chart.sliceLabel(0), "甲 12.3元");
    EXPECT_EQ(chart.sliceLabel(1), "乙 1234.5元");
    EXPECT_EQ(chart.sliceName(1), "乙");
}

TEST(PieChartProtocol, NegativeValueDrawsEmptyButReadsBack)
{
    PieChart chart;
    twoSlices(chart);
    auto* pie = qobject_cast<QPieSeries*>(chart.chart()->series().value(0));
    chart.setCurrentSlice(1);
    // A negative value reads back unchanged and appears in the label, but the drawn slice holds 0.
    chart.setValue(-80.0);
    EXPECT_EQ(chart.value(), -80.0);
    EXPECT_EQ(pie->slices()[1]->value(), 0.0);
    EXPECT_EQ(chart.sliceLabel(1), "乙 -80元");
}

TEST(LineChartProtocol, ValueLandsOnCurrentSeriesAndPoint)
{
    LineChart chart;
    twoLines(chart);
    chart.setCurrentPoint(4);
    chart.setCurrentSeries(1);
    chart.setValue(321.25);
    // Point 11 is chosen before series 0, so the second write lands on (0,11) and (0,4) stays 0.
    chart.setCurrentPoint(11);
    chart.setCurrentSeries(0);
    chart.setValue(8.0);

    const auto values = lineValues(chart);
    EXPECT_EQ(values[1][4], 321.25);
    EXPECT_EQ(values[0][4], 0.0);
    EXPECT_EQ(values[0][11], 8.0);
    EXPECT_EQ(chart.value(), 8.0);
    EXPECT_EQ(chart.value(1, 4), 321.25);
    // The point stays on its month.
    EXPECT_EQ(static_cast<QLineSeries*>(chart.chart()->series()[1])->at(4).x(), 4.0);
}

TEST(LineChartProtocol, NameAndColourGoToCurrentSeries)
{
    LineChart chart;
    twoLines(chart);
    chart.setCurrentSeries(1);
    chart.setSeriesName("张三");
    chart.setSeriesColor(QColor(1, 2, 3));
    EXPECT_EQ(chart.seriesName(), "张三");
    EXPECT_EQ(chart.seriesName(1), "张三");
    EXPECT_EQ(chart.seriesName(0), "甲线");
    EXPECT_EQ(chart.seriesColor(1), QColor(1, 2, 3));
    EXPECT_EQ(chart.seriesColor(0), kFirst);
    EXPECT_EQ(chart.chart()->series()[1]->name(), "张三");
}

class LineChartSeriesCount : public ::testing::TestWithParam<int> {};

TEST_P(LineChartSeriesCount, CountAndNamesReadBack)
{
    // Counts -1, 0, 1, 2, 3 and 7; a negative count is expected to act as 0.
    const int count = GetParam();
    LineChart chart;
    twoLines(chart);
    chart.setSeriesCount(count);
    const int expected = count < 0 ? 0 : count;
    EXPECT_EQ(chart.seriesCount(), expected);
    EXPECT_EQ(chart.chart()->series().size(), expected);
    if (expected > 0) {
        EXPECT_EQ(chart.seriesName(0), "甲线");
    }
    if (expected > 1) {
        EXPECT_EQ(chart.seriesName(1), "乙线");
    }

    // The default names with duplicates removed; the size falls below the count if any two series
    // share a name.
    QStringList defaults;
    for (int i = 0; i < expected; ++i)
        defaults << chart.seriesName(i);
    defaults.removeDuplicates();
    EXPECT_EQ(defaults.size(), expected) << "every series needs a name of its own";

    for (int i = 0; i < expected; ++i) {
        chart.setCurrentSeries(i);
        chart.setSeriesName(QStringLiteral("成员%1").arg(i));
        // 32768 + 10i as an integer colour: with red in the lowest byte, i = 1 gives 32778, which
        // colorFromInt reads as red 10, green 128, blue 0.
        chart.setSeriesColor(32768 + 10 * i);
    }
    for (int i = 0; i < expected; ++i) {
        chart.setCurrentSeries(i);
        EXPECT_EQ(chart.seriesName(), QStringLiteral("成员%1").arg(i));
        EXPECT_EQ(chart.seriesColor(i), toolkit::colorFromInt(32768 + 10 * i));
        // Names and colours set on each series leave its twelve points at 0.
        EXPECT_EQ(lineValues(chart)[std::size_t(i)], std::vector<double>(12, 0.0));
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, LineChartSeriesCount, ::testing::Values(-1, 0, 1, 2, 3, 7));

TEST(LineChartProtocol, RegrownSeriesStartEmpty)
{
    LineChart chart;
    twoLines(chart);
    // Series 2 is named and gets 600 at point 6, then dropped and regrown; it comes back with
    // another name and 0 at point 6, so dropping a series discards its name and values.
    chart.setSeriesCount(3);
    chart.setCurrentSeries(2);
    chart.setSeriesName("李四");
    chart.setCurrentPoint(6);
    chart.setValue(600.0);

    chart.setSeriesCount(2);
    chart.setSeriesCount(3);
    EXPECT_NE(chart.seriesName(2), "李四");
    EXPECT_EQ(chart.value(2, 6), 0.0);
}

// The axis reaches every point, past the maximum given to a round figure; the maximum reads back
// as given, and the axis comes back to it with the points.
TEST(LineChartProtocol, ValueAxisReachesEveryPointAndReadsBackTheMaximumGiven)
{
    LineChart chart;
    twoLines(chart);
    // Maximum 2500, then 9000 and -280 written: the axis reaches 10000 and -300, round figures
    // past the points, while valueAxisMaximum() still reads 2500.
    chart.setValueAxisMaximum(2500.0);
    EXPECT_EQ(valueAxis(chart.chart())->max(), 2500.0);
    chart.setCurrentSeries(0);
    chart.setCurrentPoint(0);
    chart.setValue(9000.0);
    chart.setCurrentPoint(1);
    chart.setValue(-280.0);
    EXPECT_EQ(chart.valueAxisMaximum(), 2500.0);
    EXPECT_EQ(valueAxis(chart.chart())->max(), 10000.0);
    EXPECT_EQ(valueAxis(chart.chart())->min(), -300.0);

    // Point 1 back to 0 and point 0 at 2400: every value is within 0 to 2500 again, so the axis
    // returns to the given maximum with a floor of 0.
    chart.setValue(0.0);
    chart.setCurrentPoint(0);
    chart.setValue(2400.0);
    EXPECT_EQ(valueAxis(chart.chart())->max(), 2500.0);
    EXPECT_EQ(valueAxis(chart.chart())->min(), 0.0);

    // Zero and negative maxima are ignored, so the last accepted 2500 stays.
    chart.setValueAxisMaximum(0.0);
    chart.setValueAxisMaximum(-10.0);
    EXPECT_EQ(chart.valueAxisMaximum(), 2500.0);
}

TEST(LineChartProtocol, NewSeriesDrawOnTheAxesTheChartHas)
{
    LineChart chart;
    twoLines(chart);
    chart.setValueAxisMaximum(2500.0);
    // Series 3 to 5 are added after the maximum is set; each must attach to the chart's two
    // existing axes rather than to new ones, and the given maximum must still hold.
    chart.setSeriesCount(5);
    const QList<QAbstractAxis*> axes = chart.chart()->axes();
    ASSERT_EQ(axes.size(), 2);
    for (QAbstractSeries* s : chart.chart()->series()) {
        SCOPED_TRACE(s->name().toStdString());
        const QList<QAbstractAxis*> attached = s->attachedAxes();
        EXPECT_EQ(attached.size(), 2);
        for (QAbstractAxis* axis : axes)
            EXPECT_TRUE(attached.contains(axis));
    }
    EXPECT_EQ(valueAxis(chart.chart())->max(), 2500.0);
    EXPECT_EQ(chart.pointCount(), 12);
    EXPECT_EQ(lineValues(chart)[4], std::vector<double>(12, 0.0));
}

// ---- colour layout ----

struct ColourCase {
    int value;
    QColor expected;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.value; }

class IntColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(IntColour, RedIsTheLowestByte)
{
    // colorFromInt takes the lowest byte as red, the next as green and the third as blue; the top
    // byte is ignored, as the 0x7F000080 case shows.
    EXPECT_EQ(toolkit::colorFromInt(GetParam().value), GetParam().expected);
    LineChart chart;
    twoLines(chart);
    chart.setCurrentSeries(1);
    chart.setSeriesColor(GetParam().value);
    EXPECT_EQ(chart.seriesColor(1), GetParam().expected);
}

// Worked layouts: 32768 is 0x008000, so green 128; 0xFF0000 puts 255 in the third byte, so blue;
// 0x123456 gives red 0x56, green 0x34, blue 0x12.
INSTANTIATE_TEST_SUITE_P(Layout, IntColour,
                         ::testing::Values(ColourCase{32768, QColor(0, 128, 0)}, ColourCase{128, QColor(128, 0, 0)},
                                           ColourCase{0xFF0000, QColor(0, 0, 255)},
                                           ColourCase{0x123456, QColor(0x56, 0x34, 0x12)},
                                           ColourCase{0x7F000080, QColor(128, 0, 0)},
                                           ColourCase{0, QColor(0, 0, 0)}));

// ---- as widgets ----

TEST(ChartWidgets, ViewFillsTheWidget)
{
    QWidget parent;
    // The charts are children of parent, which deletes them when it goes out of scope at the end
    // of the test.
    std::vector<QWidget*> charts = {new BarChart(&parent), new PieChart(&parent), new LineChart(&parent)};
    for (QWidget* w : charts) {
        w->resize(300, 200);
        // activate() runs the layout now, so the view's geometry can be checked without running
        // the event loop.
        w->layout()->activate();
        auto* view = w->findChild<QChartView*>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->geometry(), w->rect());
        EXPECT_TRUE(view->renderHints().testFlag(QPainter::Antialiasing));
        EXPECT_EQ(view->chart()->animationOptions(), QChart::NoAnimation);
    }
}

TEST(LineChartBackground, PictureIsStretchedNotTiled)
{
    // Four coloured quarters: stretched, each corner of the chart shows its own colour;
    // tiled, the small picture would repeat and the corners would not match.
    QPixmap picture(8, 8);
    {
        // The painter lives in its own block, so painting ends before the pixmap is handed to the
        // chart.
        QPainter p(&picture);
        p.fillRect(0, 0, 4, 4, Qt::red);
        p.fillRect(4, 0, 4, 4, Qt::green);
        p.fillRect(0, 4, 4, 4, Qt::blue);
        p.fillRect(4, 4, 4, 4, Qt::yellow);
    }
    LineChart chart;
    chart.resize(400, 300);
    chart.setBackgroundPicture(picture);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));

    const QImage shot = chart.grab().toImage();
    const int w = shot.width();
    const int h = shot.height();
    // Sampled two pixels in from each corner, away from any edge blending; each corner must show
    // its own quarter's colour.
    EXPECT_EQ(QColor(shot.pixel(2, 2)).name(), "#ff0000");
    EXPECT_EQ(QColor(shot.pixel(w - 3, 2)).name(), "#00ff00");
    EXPECT_EQ(QColor(shot.pixel(2, h - 3)).name(), "#0000ff");
    EXPECT_EQ(QColor(shot.pixel(w - 3, h - 3)).name(), "#ffff00");

    // Setting a null pixmap removes the picture, so the top-left corner no longer shows red.
    chart.setBackgroundPicture(QPixmap());
    EXPECT_TRUE(chart.backgroundPicture().isNull());
    const QImage plain = chart.grab().toImage();
    EXPECT_NE(QColor(plain.pixel(2, 2)).name(), "#ff0000");
}

// ---- as drawn ----

namespace {

// A chart at the size the main window gives it, shown and laid out.
void showAt(QWidget& chart, int width, int height)
{
    chart.resize(width, height);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    // Queued layouts, then the layout of the chart they change.
    QApplication::processEvents();
    QApplication::processEvents();
}

int pixelsOf(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    // Clipped to the image, so an area partly outside it is counted only where pixels exist; only
    // exact colour matches count, so smoothed edges are missed.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += QColor(image.pixel(x, y)) == colour;
    return count;
}

// The point labels the line chart draws, once the loop has placed them: text, ink and colour.
struct DrawnLabel {
    QString text;
    QRectF ink;
    QColor color;
    QFont font;
};

QList<DrawnLabel> pointLabels(LineChart& chart)
{
    QApplication::processEvents();
    QList<DrawnLabel> labels;
    // Collects the visible TightTextItems in the view's scene; hidden ones are skipped, so a label
    // the chart leaves out is not counted.
    for (QGraphicsItem* item : chart.findChild<QChartView*>()->scene()->items())
        if (auto* label = dynamic_cast<toolkit::TightTextItem*>(item); label && label->isVisible())
            labels << DrawnLabel{label->text(), label->sceneBoundingRect(), label->color(), label->font()};
    return labels;
}

// Pixels near the colour: smoothed text and lines take its shades.
int pixelsNear(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c(image.pixel(x, y));
            // A pixel counts when its three channel differences sum under 90: against kFirst
            // (0,64,0), a pixel (20,90,20) differs by 20+26+20 = 66 and counts.
            count += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                         std::abs(c.blue() - colour.blue()) < 90;
        }
    return count;
}

} // namespace

// A month without entries after one with: the pie shows none of the old slices; its texts stay.
struct PieCase {
    const char* name;
    // Values for slice 0 and slice 1; in neither case is a value above 0.
    double income;
    double expense;
};

void PrintTo(const PieCase& c, std::ostream* os) { *os << c.name; }

class PieChartDrawing : public ::testing::TestWithParam<PieCase> {};

TEST_P(PieChartDrawing, NoSliceAboveZeroDrawsNoPie)
{
    PieChart chart;
    twoSlices(chart);
    chart.setTextFont(QFont("宋体", 8));
    showAt(chart, 265, 168);
    // Slice 0 is current from twoSlices, so 6000 goes to it and 2000 to slice 1; the pie must
    // first show kFirst for its later absence to mean anything.
    chart.setValue(6000.0);
    chart.setCurrentSlice(1);
    chart.setValue(2000.0);
    // The plot area is read once and reused; the later checks count pixels in this same rectangle.
    const QRect pie = chart.chart()->plotArea().toRect();
    ASSERT_GT(pixelsOf(chart.grab().toImage(), pie, kFirst), 100);

    chart.setCurrentSlice(0);
    chart.setValue(GetParam().income);
    chart.setCurrentSlice(1);
    chart.setValue(GetParam().expense);
    QImage shot = chart.grab().toImage();
    // With no slice above 0, no pixel in the plot matches either slice colour.
    EXPECT_EQ(pixelsOf(shot, pie, kFirst), 0);
    EXPECT_EQ(pixelsOf(shot, pie, kSecond), 0);
    // The legend under the pie still gives both slices with their figures.
    const QRect legend = chart.chart()->legend()->geometry().toRect();
    EXPECT_GT(pixelsOf(shot, legend, kFirst), 0);
    EXPECT_GT(pixelsOf(shot, legend, kSecond), 0);
    EXPECT_EQ(chart.sliceLabel(1), "乙 0元");

    // The next figures are drawn again.
    chart.setValue(300.0);
    // Slice 1 is still current, so 300 goes to it; slice 0 stays at or below 0 and shows nothing.
    shot = chart.grab().toImage();
    EXPECT_EQ(pixelsOf(shot, pie, kFirst), 0);
    EXPECT_GT(pixelsOf(shot, pie, kSecond), 100);
}

INSTANTIATE_TEST_SUITE_P(Values, PieChartDrawing,
                         ::testing::Values(PieCase{"bothZero", 0.0, 0.0}, PieCase{"negativeAndZero", -80.0, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes through the current-item protocol, as a handler makes them one by one, reach the drawn
// chart together: not a layout per value, whatever their number.
TEST(BarChartLayout, AHandlersWritesReachTheDrawingTogether)
{
    BarChart chart;
    twoBarSeries(chart);
    showAt(chart, 265, 168);
    QList<QBarSet*> sets = barSeries(chart)->barSets();
    ASSERT_EQ(sets.size(), 2);
    // Spies on the three value signals of both sets; their sum counts how often the drawn sets
    // were touched.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QBarSet* set : sets) {
        spies.push_back(std::make_unique<QSignalSpy>(set, &QBarSet::valueChanged));
        spies.push_back(std::make_unique<QSignalSpy>(set, &QBarSet::valuesAdded));
        spies.push_back(std::make_unique<QSignalSpy>(set, &QBarSet::valuesRemoved));
    }
    auto changes = [&] {
        int total = 0;
        for (const auto& spy : spies)
            total += int(spy->count());
        return total;
    };

    // 300 categories by 2 series makes 600 writes; drawn one by one they would raise hundreds of
    // signals.
    const int categories = 300;
    chart.setCategoryCount(categories);
    for (int c = 0; c < categories; ++c) {
        chart.setCurrentCategory(c);
        for (int s : {0, 1}) {
            chart.setCurrentSeries(s);
            chart.setValue(c * 10.0 + s);
        }
    }
    // Read back at once, drawn when the loop runs.
    EXPECT_EQ(chart.value(1, 299), 2991.0);
    // No signal has fired before the loop runs, though value() already reads the new figure.
    EXPECT_EQ(changes(), 0);
    QApplication::processEvents();
    // At most two signals per set, four in all, once the loop has run.
    EXPECT_LE(changes(), 2 * int(sets.size())) << "the sets were laid out value by value";
    const auto drawn = barValues(chart);
    ASSERT_EQ(drawn.size(), 2u);
    ASSERT_EQ(drawn[1].size(), std::size_t(categories));
    EXPECT_EQ(drawn[0][0], 0.0);
    EXPECT_EQ(drawn[1][299], 2991.0);
    EXPECT_EQ(categorySlots(chart), categories);
    EXPECT_GE(valueAxis(chart.chart())->max(), 2991.0);

    // A single write later is drawn as well.
    chart.setCurrentCategory(5);
    chart.setValue(-7.0);
    QApplication::processEvents();
    EXPECT_EQ(barSeries(chart)->barSets()[1]->at(5), -7.0);
}

// The trend chart at its size, the maximum given below or at a point: the point and its label are
// drawn whole, as on a chart whose axis reaches far above it.
struct ReachCase {
    const char* name;
    double maximum;
    double value;
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class LineChartReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(LineChartReach, APointAboveTheMaximumShowsWholeWithItsLabel)
{
    const ReachCase& c = GetParam();
    // The label of the point, in a box above it, as each chart draws it.
    auto drawnPoint = [&](LineChart& chart, double maximum, int& labelInk) {
        // Sets up the chart passed in, so chart and reference below are built alike and differ
        // only in their maximum.
        twoLines(chart);
        chart.setTextFont(QFont("宋体", 12));
        chart.setValueAxisMaximum(maximum);
        chart.setCurrentSeries(0);
        chart.setCurrentPoint(5);
        chart.setValue(c.value);
        showAt(chart, 704, 392);
        // Pixel position of point 5 at the written value, mapped through series 0.
        const QPoint at = chart.chart()->mapToPosition(QPointF(5, c.value), chart.chart()->series()[0]).toPoint();
        const QImage shot = chart.grab().toImage();
        // Ink near kFirst in the rows 40 to 7 pixels above the point and 40 columns either side of
        // it, where the label is expected.
        labelInk = pixelsNear(shot, QRect(at.x() - 40, at.y() - 40, 81, 34), kFirst);
        // Returns the point's position and the ink in the 3 by 3 pixels around it, where its mark
        // is drawn.
        return std::pair{at, pixelsNear(shot, QRect(at.x() - 1, at.y() - 1, 3, 3), kFirst)};
    };
    LineChart chart;
    int labelInk = 0;
    const auto [at, mark] = drawnPoint(chart, c.maximum, labelInk);
    LineChart reference;
    int referenceInk = 0;
    // The reference's maximum is four times the value, so its axis reaches far above the point and
    // its label has room.
    drawnPoint(reference, c.value * 4.0, referenceInk);

    EXPECT_EQ(chart.valueAxisMaximum(), c.maximum);
    const double top = valueAxis(chart.chart())->max();
    EXPECT_GE(top, c.value);
    // The top must itself be a round figure: roundFigureAbove leaves it unchanged.
    EXPECT_EQ(toolkit::roundFigureAbove(top), top) << top;
    EXPECT_TRUE(chart.chart()->plotArea().contains(at));
    EXPECT_GT(mark, 0) << "the point is not drawn";
    ASSERT_GT(referenceInk, 20);
    // Label ink within a fifth of the reference's: a reference of 100 allows 80 to 120, so a label
    // cut at the plot's top shows as too little ink.
    EXPECT_NEAR(labelInk, referenceInk, referenceInk / 5) << "the point's label is cut";
}

// The point lies well above the maximum, exactly at it, or just below it.
INSTANTIATE_TEST_SUITE_P(Points, LineChartReach,
                         ::testing::Values(ReachCase{"salaryOver5000", 5000.0, 8000.0},
                                           ReachCase{"memberOver2500", 2500.0, 4200.0},
                                           ReachCase{"atTheMaximum", 2500.0, 2500.0},
                                           ReachCase{"justBelow", 5000.0, 4990.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every point's value in a label of its own, in the line's colour and the format given; series
// added later are labelled too.
TEST(LineChartPointLabels, FollowTheFormatAndTheLinesColours)
{
    LineChart chart;
    twoLines(chart);
    chart.setTextFont(QFont("宋体", 12));
    chart.setLabelFormat("${v}元");
    chart.setCurrentPoint(3);
    chart.setValue(double(12.3f));
    showAt(chart, 704, 392);
    QList<DrawnLabel> labels = pointLabels(chart);
    // Two series of twelve points give 24 labels; 12.3 sits only at series 0 point 3, so the other
    // 23 read "0元".
    ASSERT_EQ(labels.size(), 24);
    int found = 0;
    for (const DrawnLabel& label : labels) {
        EXPECT_EQ(label.font.family(), "宋体");
        // Labels may be drawn smaller than the 12-point text font but never larger.
        EXPECT_LE(label.font.pointSizeF(), 12.0);
        if (label.text == "12.3元") {
            ++found;
            EXPECT_EQ(label.color, kFirst);
        } else {
            EXPECT_EQ(label.text, "0元");
        }
    }
    EXPECT_EQ(found, 1);

    // A third series added while shown gets twelve labels in its colour, and the change of format
    // to "${v}" reaches all 36.
    chart.setSeriesCount(3);
    chart.setCurrentSeries(2);
    chart.setSeriesColor(QColor(Qt::blue));
    chart.setLabelFormat("${v}");
    labels = pointLabels(chart);
    ASSERT_EQ(labels.size(), 36);
    EXPECT_EQ(std::count_if(labels.cbegin(), labels.cend(), [](const DrawnLabel& l) { return l.color == QColor(Qt::blue); }),
              12);
    EXPECT_EQ(std::count_if(labels.cbegin(), labels.cend(), [](const DrawnLabel& l) { return l.text == "12.3"; }), 1);
}

// Twelve months of two lines as the trend chart draws them, at its size with the year selector
// over its lower right corner: figures of one to eight digits, the lines close together or far
// apart. Every label gives its point's value whole, next to its point, inside the plot, in a size
// that still reads, and no two labels' ink meet.
struct LabelCase {
    const char* name;
    double base;      // the first line's first month; each month adds step
    double step;
    double second;    // the second line as a share of the first
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class LineChartPointLabelsReadable : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LineChartPointLabelsReadable, EveryLabelWholeApartAndInsideThePlot)
{
    const LabelCase& c = GetParam();
    LineChart chart;
    twoLines(chart);
    chart.setTextFont(QFont("宋体", 12));
    chart.setValueAxisMaximum(5000.0);
    chart.setCoveredRight(90);
    std::vector<std::vector<double>> values(2);
    for (int k = 0; k < 12; ++k) {
        const double first = c.base + k * c.step;
        values[0].push_back(first);
        // The second line is rounded to one decimal so its label text is predictable: 1.5 × 0.4 =
        // 0.6 for oneDigitFar's first month, and 12445.5 × 0.71 = 8836.305 becomes 8836.3.
        values[1].push_back(std::round(first * c.second * 10.0) / 10.0);
    }
    for (int s : {0, 1})
        for (int k = 0; k < 12; ++k) {
            chart.setCurrentSeries(s);
            chart.setCurrentPoint(k);
            chart.setValue(values[std::size_t(s)][std::size_t(k)]);
        }
    showAt(chart, 704, 392);
    const QList<DrawnLabel> labels = pointLabels(chart);
    const QRectF plot = chart.chart()->plotArea();
    ASSERT_EQ(labels.size(), 24);

    for (int s : {0, 1})
        for (int k = 0; k < 12; ++k) {
            const double value = values[std::size_t(s)][std::size_t(k)];
            // Expected text: one decimal in the C locale, with a trailing ".0" removed, so 1345.6
            // stays as it is while 8.0 would become 8.
            const QString text = QLocale::c().toString(value, 'f', 1).remove(QRegularExpression("\\.0$"));
            SCOPED_TRACE(QStringLiteral("series %1, month %2: %3").arg(s).arg(k + 1).arg(text).toStdString());
            // The point's pixel position; the checks below compare the label's ink box against it.
            const QPointF point = chart.chart()->mapToPosition(QPointF(k, value), chart.chart()->series()[s]);
            QList<DrawnLabel> mine;
            for (const DrawnLabel& label : labels)
                if (label.text == text && label.color == chart.seriesColor(s))
                    mine << label;
            ASSERT_EQ(mine.size(), 1) << "no label gives the value whole";
            const QRectF ink = mine.first().ink;
            EXPECT_TRUE(plot.contains(ink)) << "outside the plot";
            EXPECT_LE(ink.left(), point.x()) << "not at its point";
            EXPECT_GE(ink.right(), point.x()) << "not at its point";
            // The ink's top or bottom edge must lie within four ink heights of the point, so a
            // label placed either above or below it passes.
            EXPECT_LT(std::min(std::abs(ink.bottom() - point.y()), std::abs(ink.top() - point.y())), 4 * ink.height())
                << "far from its point";
            EXPECT_GE(mine.first().font.pointSizeF(), 7.0) << "too small to read";
        }
    // Pairwise over all 24 labels of both series: no two ink boxes may overlap.
    for (int i = 0; i < labels.size(); ++i)
        for (int j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i].ink.intersects(labels[j].ink))
                << labels[i].text.toStdString() << " runs into " << labels[j].text.toStdString();
}

// Figures of one to eight digits before the point, each with the second line at 0.4 of the first
// (far apart) or 0.98 (close).
INSTANTIATE_TEST_SUITE_P(
    Figures, LineChartPointLabelsReadable,
    ::testing::Values(LabelCase{"oneDigitFar", 1.5, 0.7, 0.4}, LabelCase{"oneDigitClose", 1.5, 0.7, 0.98},
                      LabelCase{"fourDigitsFar", 1234.5, 111.1, 0.4}, LabelCase{"fourDigitsClose", 1234.5, 111.1, 0.98},
                      LabelCase{"sixDigitsFar", 123456.5, 11111.1, 0.4},
                      LabelCase{"sixDigitsClose", 123456.5, 11111.1, 0.98},
                      LabelCase{"eightDigitsFar", 12345678.5, 1111111.1, 0.4},
                      LabelCase{"eightDigitsClose", 12345678.5, 1111111.1, 0.98},
                      LabelCase{"salaryAndSpending", 12445.5, 100.0, 0.71}),
    [](const auto& info) { return std::string(info.param.name); });

// A write that widens the value axis' labels moves the plot's left edge, and with it the category
// labels the canvas draws under the plot and every bar, point and value label. The window shows
// the chart as drawn anew: nothing left at its old place.
class BarChartRepaint : public ::testing::TestWithParam<int> {};

TEST_P(BarChartRepaint, AWriteThatMovesThePlotLeavesNothingOfTheOldChart)
{
    BarChart chart;
    chart.setTextFont(QFont("宋体", 8));
    chart.setSeriesCount(2);
    chart.setCategoryCount(GetParam());
    chart.setCurrentSeries(0);
    chart.setCurrentCategory(0);
    chart.setValue(5.0);
    showAt(chart, 265, 168);
    shownpixels::settle();
    const qreal left = chart.chart()->plotArea().left();
    // 45678.5 needs wider value-axis labels than 5, which must push the plot's left edge right;
    // the assert checks that before the stale-pixel count is trusted.
    chart.setValue(45678.5);
    shownpixels::settle();
    ASSERT_GT(chart.chart()->plotArea().left(), left) << "the write did not move the plot";
    EXPECT_EQ(shownpixels::stalePixels(chart), 0);
}

// One, three and twelve categories.
INSTANTIATE_TEST_SUITE_P(Categories, BarChartRepaint, ::testing::Values(1, 3, 12));

TEST(LineChartRepaint, WritesThatMoveThePlotLeaveNothingOfTheOldChart)
{
    LineChart chart;
    twoLines(chart);
    chart.setTextFont(QFont("宋体", 12));
    chart.setValueAxisMaximum(5000.0);
    showAt(chart, 704, 392);
    shownpixels::settle();
    const qreal left = chart.chart()->plotArea().left();
    // Figures above 12000 against a maximum of 5000 widen the axis labels and move the plot.
    for (int s : {0, 1})
        for (int k = 0; k < 12; ++k) {
            chart.setCurrentSeries(s);
            chart.setCurrentPoint(k);
            chart.setValue(s == 0 ? 12345.5 + 100 * k : 8765.4 + 37 * k);
        }
    shownpixels::settle();
    ASSERT_GT(chart.chart()->plotArea().left(), left) << "the writes did not move the plot";
    EXPECT_EQ(shownpixels::stalePixels(chart), 0);
}

// Category labels under narrow slots: drawn smaller or fewer, never running into each other. In
// the strip under the plot, no run of inked columns is wider than the widest label.
class BarChartCategoryLabels : public ::testing::TestWithParam<int> {};

TEST_P(BarChartCategoryLabels, NeverRunIntoEachOther)
{
    const int categories = GetParam();
    BarChart chart;
    chart.setTextFont(QFont("宋体", 8));
    chart.setSeriesCount(2);
    chart.setCategoryCount(categories);
    showAt(chart, 265, 168);
    const QRectF plot = chart.chart()->plotArea();
    const QImage shot = chart.grab().toImage();
    const QFontMetricsF metrics(QFont("宋体", 7));
    // The bound uses a 7-point font and the advance of the count itself, e.g. "400", which is at
    // least as wide as any number label the chart has.
    const int widest = int(std::ceil(metrics.horizontalAdvance(QString::number(categories))));

    std::vector<int> runs;
    int run = 0;
    // Scans columns from 10 pixels left of the plot to 10 right of it; consecutive inked columns
    // form one run.
    for (int x = int(plot.left()) - 10; x < int(plot.right()) + 10; ++x) {
        bool inked = false;
        // The strip starts 2 pixels below the plot and is one font height tall; a grey level under
        // 140 counts as ink.
        for (int y = int(plot.bottom()) + 2; y < int(plot.bottom()) + 2 + int(metrics.height()); ++y)
            inked = inked || qGray(shot.pixel(x, y)) < 140;
        if (inked)
            ++run;
        else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    ASSERT_FALSE(runs.empty()) << "no label drawn";
    // A run wider than one label plus a pixel means two labels touch.
    for (int width : runs)
        EXPECT_LE(width, widest + 1) << "labels run into each other";
    // At twelve categories or fewer every label is expected to be drawn; above that some may be
    // left out.
    if (categories <= 12) {
        // Every label is drawn: a run at least per label.
        EXPECT_GE(int(runs.size()), categories);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, BarChartCategoryLabels, ::testing::Values(12, 31, 60, 400));

// ---- labels drawn smaller ----

TEST(LabelFont, TheLargestSizeThatFitsDownToOneThatReads)
{
    const QFont twelve("宋体", 12);
    // Fits from 9.5 points down: the largest of those, and the last size asked about.
    qreal asked = 0.0;
    // upTo(most) makes a fit test that accepts sizes up to most and records each size asked, so
    // asked holds the last one tried.
    const auto upTo = [&asked](qreal most) {
        return [&asked, most](const QFont& f) {
            asked = f.pointSizeF();
            return f.pointSizeF() <= most;
        };
    };
    EXPECT_EQ(toolkit::shrunkToFit(twelve, upTo(9.5)).pointSizeF(), 9.5);
    EXPECT_EQ(asked, 9.5);
    EXPECT_EQ(toolkit::shrunkToFit(twelve, upTo(12.0)).pointSizeF(), 12.0);
    // 7.0 comes back rather than 7.2: 7.2 is not among the sizes tried.
    EXPECT_EQ(toolkit::shrunkToFit(twelve, upTo(7.2)).pointSizeF(), 7.0);
    // Nothing fits: the smallest that reads, asked about last.
    EXPECT_EQ(toolkit::shrunkToFit(twelve, upTo(3.0)).pointSizeF(), 7.0);
    EXPECT_EQ(asked, 7.0);
    // A font smaller already keeps its size; so does the rest of it.
    const QFont six("宋体", 6);
    // Already under 7 points, the font comes back at 6 even though nothing fits.
    EXPECT_EQ(toolkit::shrunkToFit(six, upTo(3.0)).pointSizeF(), 6.0);
    // Only the size changes; family and weight carry over.
    const QFont font = toolkit::shrunkToFit(QFont("宋体", 12, QFont::Bold), upTo(10.0));
    EXPECT_EQ(font.family(), "宋体");
    EXPECT_TRUE(font.bold());
}

// ---- where point labels go ----

TEST(PointLabelPlaces, AboveThenBelowThenFurtherOut)
{
    using toolkit::LabelPlaces;
    using toolkit::PointLabel;
    // A 300 by 200 plot and labels 40 wide and 10 tall.
    const QRectF plot(0, 0, 300, 200);
    const QSizeF ink(40, 10);
    // Two neighbours 30 pixels apart: above both they would meet.
    const std::vector<PointLabel> neighbours{{{100, 100}, ink}, {{130, 100}, ink}};
    // With the first LabelPlaces field false, the two labels cannot be placed apart and nothing is
    // returned; with it true, the first goes above its point and the second below.
    EXPECT_FALSE(toolkit::placePointLabels(neighbours, plot, LabelPlaces{false, 1}).has_value());
    const auto alternate = toolkit::placePointLabels(neighbours, plot, LabelPlaces{true, 1});
    ASSERT_TRUE(alternate.has_value());
    EXPECT_LT((*alternate)[0].bottom(), 100.0);
    EXPECT_GT((*alternate)[1].top(), 100.0);
    EXPECT_FALSE((*alternate)[0].intersects((*alternate)[1]));

    // The lower of two lines looks below first.
    const std::vector<PointLabel> lower{{{100, 100}, ink}, {{100, 102}, ink, true}};
    // The third PointLabel field is set on the second label, which goes below its point at 102
    // while the first stays above 100.
    const auto apart = toolkit::placePointLabels(lower, plot, LabelPlaces{true, 1});
    ASSERT_TRUE(apart.has_value());
    EXPECT_LT((*apart)[0].bottom(), 100.0);
    EXPECT_GT((*apart)[1].top(), 102.0);

    // Three lines at the plot's foot: no room below, so a row further up each.
    const std::vector<PointLabel> atZero{{{150, 200}, ink}, {{150, 200}, ink, true}, {{150, 200}, ink, true}};
    // Three labels on one point at the plot's bottom edge: two rows give no result, three stack
    // them one above another, all inside the plot.
    EXPECT_FALSE(toolkit::placePointLabels(atZero, plot, LabelPlaces{true, 2}).has_value());
    const auto stacked = toolkit::placePointLabels(atZero, plot, LabelPlaces{true, 3});
    ASSERT_TRUE(stacked.has_value());
    EXPECT_GT((*stacked)[0].top(), (*stacked)[1].bottom());
    EXPECT_GT((*stacked)[1].top(), (*stacked)[2].bottom());
    for (const QRectF& place : *stacked)
        EXPECT_TRUE(plot.contains(place));

    // At the plot's sides a label is pushed inward, still over its point.
    const auto edges = toolkit::placePointLabels({{{5, 100}, ink}, {{298, 150}, ink}}, plot, LabelPlaces{false, 1});
    // A 40-wide label over x 5 or x 298 would cross the plot's side; instead it starts at 0 or
    // ends at 300.
    ASSERT_TRUE(edges.has_value());
    EXPECT_EQ((*edges)[0].left(), 0.0);
    EXPECT_EQ((*edges)[1].right(), 300.0);

    // What fits, when not all do: the crowded label is left out, the others placed.
    const std::vector<PointLabel> crowded{{{100, 100}, ink}, {{110, 100}, ink}, {{200, 100}, ink}};
    // With the fourth argument true a partial result comes back: the label at 110, 10 pixels from
    // the one at 100, gets an empty rectangle while the first and third are placed.
    const auto some = toolkit::placePointLabels(crowded, plot, LabelPlaces{false, 1}, true);
    ASSERT_TRUE(some.has_value());
    EXPECT_FALSE((*some)[0].isEmpty());
    EXPECT_TRUE((*some)[1].isEmpty());
    EXPECT_FALSE((*some)[2].isEmpty());
}

// ---- the value axis' span ----

TEST(ValueSpan, RoundFiguresTickRoundInFourSteps)
{
    // Worked pairs: 8000 is already round, 8001 goes to 10000, 4620 to 5000, 11111 to 12000, 13000
    // to 15000 and 0.26 to 0.3.
    const std::pair<double, double> cases[] = {{1.0, 1.0},       {7.0, 8.0},       {8000.0, 8000.0}, {8001.0, 10000.0},
                                               {4620.0, 5000.0}, {11111.0, 12000.0}, {2778.0, 3000.0}, {0.26, 0.3},
                                               {391.0, 400.0},   {13000.0, 15000.0}};
    for (const auto& [value, figure] : cases)
        EXPECT_DOUBLE_EQ(toolkit::roundFigureAbove(value), figure) << value;
}

TEST(ValueSpan, ReachesStayInsideThePlot)
{
    using toolkit::ValueSpan;
    // No plot yet: the values alone; the least span holds whatever they are.
    EXPECT_EQ(toolkit::spanFor({{4200.0, 30.0}}, 0.0, {0.0, 2500.0}), (ValueSpan{0.0, 5000.0}));
    EXPECT_EQ(toolkit::spanFor({{1000.0, 30.0}}, 0.0, {0.0, 2500.0}), (ValueSpan{0.0, 2500.0}));
    // No reaches keep the least span. In the next case, with top T, 10000 sits 100 × 10000 / T
    // pixels up; 50 pixels of room above it needs T − 10000 ≥ T / 2, so T ≥ 20000.
    EXPECT_EQ(toolkit::spanFor({}, 100.0, {0.0, 2500.0}), (ValueSpan{0.0, 2500.0}));
    // A label of 50 pixels above 10000 in a plot of 100: the top at twice the value at least.
    EXPECT_EQ(toolkit::spanFor({{10000.0, 50.0}}, 100.0, {0.0, 0.0}), (ValueSpan{0.0, 20000.0}));
    // Not finite: left out.
    const double endless = std::numeric_limits<double>::infinity();
    // Infinity and NaN are dropped, leaving the least span of 0 to 10.
    EXPECT_EQ(toolkit::spanFor({{endless, 5.0}, {std::nan(""), 5.0}}, 100.0, {0.0, 10.0}), (ValueSpan{0.0, 10.0}));

    // Reaches up and down in one plot: each keeps its pixels inside.
    const std::vector<toolkit::ValueReach> reaches{{900.0, 30.0}, {-450.0, 25.0}, {120.0, 40.0}};
    const double height = 120.0;
    // Height 120 with a least span of 0 to 0, so only the reaches shape the span.
    const ValueSpan span = toolkit::spanFor(reaches, height, {0.0, 0.0});
    for (const toolkit::ValueReach& r : reaches) {
        // Value per pixel of the resulting span; a positive value needs its pixels times this
        // above it, a negative one below it.
        const double perPixel = (span.high - span.low) / height;
        if (r.value >= 0.0)
            EXPECT_GE(span.high - r.value, r.pixels * perPixel) << r.value;
        else
            EXPECT_GE(r.value - span.low, r.pixels * perPixel) << r.value;
    }
    // Both ends are round figures, the low end as a negative one.
    EXPECT_EQ(toolkit::roundFigureAbove(span.high), span.high);
    EXPECT_EQ(toolkit::roundFigureAbove(-span.low), -span.low);
}
