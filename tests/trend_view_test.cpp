#include <QAction>
#include <QApplication>
#include <QChart>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QValueAxis>
#include <cmath>
#include <limits>

#include "MainWindowFixture.h"
#include "ShownPixels.h"
#include "app/MainWindow.h"
#include "stats/MemberColour.h"
#include "stats/MoneySums.h"
#include "tests/MoneyCases.h"
#include "toolkit/LineChart.h"
#include "toolkit/Spinner.h"

namespace {

const QColor kGreen(0, 128, 0);
const QColor kDarkRed(128, 0, 0);

int colourValue(const QColor& c)
{
    return c.red() | c.green() << 8 | c.blue() << 16;
}

class TrendViewTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        chart = main->findChild<toolkit::LineChart*>(QStringLiteral("收支走势图"));
        year = main->findChild<QLineEdit*>(QStringLiteral("编辑框1"));
        yearSpin = main->findChild<toolkit::Spinner*>(QStringLiteral("调节器1"));
        ASSERT_NE(chart, nullptr);
        ASSERT_NE(year, nullptr);
        ASSERT_NE(yearSpin, nullptr);
    }

    void entry(const QString& kind, const QString& member, double amount, int month, int entryYear = 2010)
    {
        exec(QStringLiteral("INSERT INTO 收支表 (收支, 支配人员, 金额, 月份, 年份) VALUES (?, ?, ?, ?, ?)"),
             {kind, member, amount, QString::number(month), QString::number(entryYear)});
    }
    void member(const QString& name) { exec(QStringLiteral("INSERT INTO 用户 (用户) VALUES (?)"), {name}); }

    void trigger(const char* action) { main->findChild<QAction*>(QString::fromUtf8(action))->trigger(); }
    void click(const char* button)
    {
        QTest::mouseClick(main->findChild<QPushButton*>(QString::fromUtf8(button)), Qt::LeftButton);
    }
    // The view as the tool bar shows it, then its "确 定".
    void incomeExpense()
    {
        trigger("tool收支走势");
        click("按钮4");
    }
    void spending()
    {
        trigger("tool支出趋势");
        click("按钮5");
    }
    void stepYear(bool up)
    {
        QTest::mouseClick(up ? yearSpin->upButton() : yearSpin->downButton(), Qt::LeftButton);
    }

    std::vector<double> line(int series) const
    {
        std::vector<double> points;
        for (int k = 0; k < 12; ++k)
            points.push_back(chart->value(series, k));
        return points;
    }
    QStringList names() const
    {
        QStringList out;
        for (int s = 0; s < chart->seriesCount(); ++s)
            out << chart->seriesName(s);
        return out;
    }
    QPoint placeOf(const char* unit) const { return main->findChild<QWidget*>(QString::fromUtf8(unit))->pos(); }

    // A line whose points are all 0 but at month k (from 1), which holds value.
    static std::vector<double> only(int month, double value)
    {
        std::vector<double> points(12, 0.0);
        points[size_t(month - 1)] = value;
        return points;
    }

    toolkit::LineChart* chart = nullptr;
    QLineEdit* year = nullptr;
    toolkit::Spinner* yearSpin = nullptr;
};

const std::vector<double> kFlat(12, 0.0);

// ---- the view commands ----

TEST_F(TrendViewTest, IncomeExpenseViewShowsTwoSeriesAtZero)
{
    // The chart as a spending computation leaves it: more series, values, other names.
    chart->setSeriesCount(4);
    for (int s = 0; s < 4; ++s) {
        chart->setCurrentSeries(s);
        chart->setSeriesName(QStringLiteral("成员%1").arg(s));
        chart->setCurrentPoint(s);
        chart->setValue(100 + s);
    }
    year->setText(QStringLiteral("2011年"));

    for (const char* command : {"tool收支走势", "action收支走势"}) {
        SCOPED_TRACE(command);
        trigger(command);
        EXPECT_EQ(shownPanels(), QStringList({"收支走势图", "透明标签3", "编辑框1", "按钮4", "调节器1"}));
        EXPECT_EQ(placeOf("编辑框1"), QPoint(614, 360));
        EXPECT_EQ(placeOf("调节器1"), QPoint(680, 360));
        EXPECT_EQ(placeOf("透明标签3"), QPoint(616, 336));
        EXPECT_EQ(placeOf("按钮4"), QPoint(632, 392));
        EXPECT_EQ(main->findChild<QLabel*>(QStringLiteral("透明标签3"))->text(), QStringLiteral("选择年份："));
        EXPECT_EQ(chart->title(), QStringLiteral("收支走势图"));
        EXPECT_EQ(chart->valueAxisMaximum(), 5000.0);
        EXPECT_EQ(names(), QStringList({"收入金额", "支出金额"}));
        EXPECT_EQ(chart->seriesColor(0), kGreen);
        EXPECT_EQ(chart->seriesColor(1), kDarkRed);
        EXPECT_EQ(line(0), kFlat);
        EXPECT_EQ(line(1), kFlat);
        EXPECT_EQ(chart->chart()->series().size(), 2);
        // The period is the boxes' own; the view leaves it as it is.
        EXPECT_EQ(year->text(), QStringLiteral("2011年"));
    }
}

TEST_F(TrendViewTest, SpendingViewKeepsTheSeriesTheChartHas)
{
    trigger("tool支出趋势");
    EXPECT_EQ(shownPanels(), QStringList({"收支走势图", "透明标签3", "编辑框1", "按钮5", "调节器1"}));
    EXPECT_EQ(placeOf("编辑框1"), QPoint(614, 360));
    EXPECT_EQ(placeOf("调节器1"), QPoint(680, 360));
    EXPECT_EQ(chart->title(), QStringLiteral("花费趋势图"));
    EXPECT_EQ(chart->valueAxisMaximum(), 2500.0);
    // Right after creation: the two stored series with their stored colours.
    EXPECT_EQ(names(), QStringList({"收入金额", "支出金额"}));
    EXPECT_EQ(chart->seriesColor(0), QColor(0x00, 0x40, 0x00));
    EXPECT_EQ(chart->seriesColor(1), QColor(0xc8, 0x0a, 0x0a));

    // After the income/expense trend: its two series, at 0 until "确 定".
    entry(QStringLiteral("收入"), QString(), 800, 2);
    entry(QStringLiteral("支出"), QString(), 90, 2);
    incomeExpense();
    ASSERT_EQ(line(0), only(2, 800));
    trigger("action花费趋势");
    EXPECT_EQ(chart->title(), QStringLiteral("花费趋势图"));
    EXPECT_EQ(chart->valueAxisMaximum(), 2500.0);
    EXPECT_EQ(names(), QStringList({"收入金额", "支出金额"}));
    EXPECT_EQ(chart->seriesColor(0), kGreen);
    EXPECT_EQ(line(0), kFlat);
    EXPECT_EQ(line(1), kFlat);

    // After a spending computation: the members' series; those past the first two keep their values.
    for (const char* name : {"甲", "乙", "丙"}) {
        member(QString::fromUtf8(name));
        entry(QStringLiteral("支出"), QString::fromUtf8(name), 10, 4);
    }
    click("按钮5");
    ASSERT_EQ(line(2), only(4, 10));
    trigger("tool支出趋势");
    EXPECT_EQ(names(), QStringList({"甲", "乙", "丙"}));
    EXPECT_EQ(line(0), kFlat);
    EXPECT_EQ(line(1), kFlat);
    EXPECT_EQ(line(2), only(4, 10));
}

TEST_F(TrendViewTest, IncomeExpenseViewAfterASpendingComputationBringsBackExactlyTwoSeries)
{
    for (const char* name : {"甲", "乙", "丙"})
        member(QString::fromUtf8(name));
    spending();
    ASSERT_EQ(chart->seriesCount(), 3);
    trigger("tool收支走势");
    EXPECT_EQ(names(), QStringList({"收入金额", "支出金额"}));
    EXPECT_EQ(chart->seriesColor(0), kGreen);
    EXPECT_EQ(chart->seriesColor(1), kDarkRed);
    EXPECT_EQ(chart->chart()->series().size(), 2);
    EXPECT_EQ(chart->valueAxisMaximum(), 5000.0);
}

// ---- the income/expense computation ----

// The sums every view of income and expense gives, a case per month.
TEST_F(TrendViewTest, IncomeExpensePointsAreEachMonthsSums)
{
    const auto& cases = moneycases::cases();
    ASSERT_LE(cases.size(), 12u);
    for (size_t i = 0; i < cases.size(); ++i) {
        for (const moneycases::Row& row : cases[i].rows)
            entry(moneycases::kindOf(row), QStringLiteral("甲"), double(row.amount), int(i) + 1);
        // The same month of the years around is no part of it.
        entry(QStringLiteral("收入"), QStringLiteral("甲"), 3, int(i) + 1, 2009);
        entry(QStringLiteral("支出"), QStringLiteral("甲"), 5, int(i) + 1, 2011);
    }
    incomeExpense();

    EXPECT_EQ(chart->title(), QStringLiteral("2010年收支走势图"));
    EXPECT_EQ(names(), QStringList({"收入金额", "支出金额"}));
    for (size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i < cases.size() ? cases[i].name : "no case");
        const double income = i < cases.size() ? stats::chartValue(double(cases[i].income)) : 0.0;
        const double expense = i < cases.size() ? stats::chartValue(double(cases[i].expense)) : 0.0;
        EXPECT_EQ(chart->value(0, int(i)), income);
        EXPECT_EQ(chart->value(1, int(i)), expense);
    }
    // The maximum is the view command's, whatever the values.
    EXPECT_EQ(chart->valueAxisMaximum(), 5000.0);
    EXPECT_TRUE(messages.isEmpty());

    // Pressed again: the same chart.
    const auto income = line(0), expense = line(1);
    click("按钮4");
    EXPECT_EQ(line(0), income);
    EXPECT_EQ(line(1), expense);
}

// A salary above the income/expense trend's maximum and a member's spending above the spending
// trend's: the value axis reaches them, and the maximum reads back as the view set it.
TEST_F(TrendViewTest, PointsAboveTheMaximumStayOnTheAxis)
{
    member(QStringLiteral("甲"));
    entry(QStringLiteral("收入"), QStringLiteral("甲"), 8000, 3);
    entry(QStringLiteral("支出"), QStringLiteral("甲"), 4200, 4);
    showExposed();
    const auto* axis = qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Vertical).value(0));
    ASSERT_NE(axis, nullptr);

    incomeExpense();
    EXPECT_EQ(chart->valueAxisMaximum(), 5000.0);
    EXPECT_GE(axis->max(), 8000.0);
    spending();
    EXPECT_EQ(chart->valueAxisMaximum(), 2500.0);
    EXPECT_GE(axis->max(), 4200.0);
    EXPECT_LT(axis->max(), 8000.0) << "the axis follows the points shown";
}

// The year prompt, box, spinner and button stand over the chart's lower right corner, where the
// last two months would be: the chart draws its plot, points and labels clear of them.
TEST_F(TrendViewTest, TheYearSelectorCoversNothingTheChartDraws)
{
    member(QStringLiteral("甲"));
    entry(QStringLiteral("收入"), QStringLiteral("甲"), 8000, 11);
    entry(QStringLiteral("支出"), QStringLiteral("甲"), 391, 11);
    entry(QStringLiteral("收入"), QStringLiteral("甲"), 5000, 12);
    entry(QStringLiteral("支出"), QStringLiteral("甲"), 2500, 12);
    showExposed();
    for (const char* button : {"按钮4", "按钮5"}) {
        SCOPED_TRACE(button);
        if (QString::fromUtf8(button) == QStringLiteral("按钮4"))
            incomeExpense();
        else
            spending();
        QApplication::processEvents();
        QRect covered;
        for (const char* unit : {"透明标签3", "编辑框1", "调节器1", button}) {
            const QWidget* w = main->findChild<QWidget*>(QString::fromUtf8(unit));
            ASSERT_FALSE(w->isHidden()) << unit;
            covered |= QRect(chart->mapFrom(main.get(), w->mapTo(main.get(), QPoint(0, 0))), w->size());
        }
        EXPECT_FALSE(chart->chart()->plotArea().intersects(covered));

        // Without the picture behind it, nothing darker than the grid is drawn there.
        const QPixmap picture = chart->backgroundPicture();
        chart->setBackgroundPicture(QPixmap());
        const QImage shot = chart->grab().toImage();
        chart->setBackgroundPicture(picture);
        int inked = 0;
        for (int y = covered.top(); y <= covered.bottom(); ++y)
            for (int x = covered.left(); x <= covered.right(); ++x)
                inked += qGray(shot.pixel(x, y)) < 200;
        EXPECT_EQ(inked, 0);
    }
}

// A year of twelve months like a salary and a household's spending, after a year without
// entries: the press grows the value axis past the view's maximum, which widens its labels and
// moves the plot's left edge. The window then shows the chart as it is drawn anew: no point
// label, month name or line left at its old place.
TEST_F(TrendViewTest, APressThatMovesThePlotLeavesNothingOfTheOldChart)
{
    member(QStringLiteral("甲"));
    for (int k = 1; k <= 12; ++k) {
        entry(QStringLiteral("收入"), QStringLiteral("甲"), 12345.5 + 100 * k, k);
        entry(QStringLiteral("支出"), QStringLiteral("甲"), 8765.4 + 37 * k, k);
    }
    showExposed();
    for (const char* button : {"按钮4", "按钮5"}) {
        SCOPED_TRACE(button);
        if (QString::fromUtf8(button) == QStringLiteral("按钮4"))
            trigger("tool收支走势");
        else
            trigger("tool支出趋势");
        year->setText(QStringLiteral("2009年"));
        click(button);
        shownpixels::settle();
        const qreal left = chart->chart()->plotArea().left();
        year->setText(QStringLiteral("2010年"));
        click(button);
        shownpixels::settle();
        ASSERT_GT(chart->chart()->plotArea().left(), left) << "the press did not move the plot";
        EXPECT_EQ(shownpixels::stalePixels(*chart), 0);
    }
}

TEST_F(TrendViewTest, EachPressReadsTheYearTheSpinnerStepsTo)
{
    entry(QStringLiteral("收入"), QStringLiteral("甲"), 2010, 1, 2010);
    entry(QStringLiteral("支出"), QStringLiteral("乙"), 11, 11, 2011);
    entry(QStringLiteral("支出"), QStringLiteral("甲"), 12, 12, 2012);
    incomeExpense();
    EXPECT_EQ(chart->title(), QStringLiteral("2010年收支走势图"));
    EXPECT_EQ(line(0), only(1, 2010));
    EXPECT_EQ(line(1), kFlat);

    stepYear(true);
    ASSERT_EQ(year->text(), QStringLiteral("2011年"));
    click("按钮4");
    EXPECT_EQ(chart->title(), QStringLiteral("2011年收支走势图"));
    EXPECT_EQ(line(0), kFlat);
    EXPECT_EQ(line(1), only(11, 11));

    stepYear(true);
    click("按钮4");
    EXPECT_EQ(chart->title(), QStringLiteral("2012年收支走势图"));
    EXPECT_EQ(line(1), only(12, 12));

    // A year without entries: two flat lines.
    for (int i = 0; i < 4; ++i)
        stepYear(false);
    ASSERT_EQ(year->text(), QStringLiteral("2008年"));
    click("按钮4");
    EXPECT_EQ(chart->title(), QStringLiteral("2008年收支走势图"));
    EXPECT_EQ(line(0), kFlat);
    EXPECT_EQ(line(1), kFlat);

    // The title takes the box's text as it stands, the filter its number.
    year->setText(QStringLiteral("2010年度"));
    click("按钮4");
    EXPECT_EQ(chart->title(), QStringLiteral("2010年度收支走势图"));
    EXPECT_EQ(line(0), only(1, 2010));
}

// ---- the spending computation ----

TEST_F(TrendViewTest, SpendingDrawsOneLinePerMemberInTableOrder)
{
    for (const char* name : {"乙", "甲", "丙"})
        member(QString::fromUtf8(name));
    entry(QStringLiteral("支出"), QStringLiteral("甲"), 100, 3);
    entry(QStringLiteral("支出"), QStringLiteral("甲"), 0.1, 3);
    entry(QStringLiteral("收入"), QStringLiteral("甲"), 1000, 3);    // income: in no member's line
    entry(QString(), QStringLiteral("甲"), 5, 7);                     // neither kind: expense
    entry(QStringLiteral("其他"), QStringLiteral("乙"), 7.5, 12);
    entry(QStringLiteral("支出"), QStringLiteral("乙"), 40, 12, 2011);  // another year
    entry(QStringLiteral("支出"), QString(), 50, 3);                  // no member's name
    entry(QStringLiteral("支出"), QStringLiteral("丁"), 60, 3);       // no operator of that name
    entry(QStringLiteral("支出"), QStringLiteral("甲 "), 70, 3);      // nor of this one
    spending();

    EXPECT_EQ(chart->title(), QStringLiteral("2010年花费趋势图"));
    EXPECT_EQ(chart->valueAxisMaximum(), 2500.0);
    ASSERT_EQ(names(), QStringList({"乙", "甲", "丙"}));
    EXPECT_EQ(line(0), only(12, 7.5));
    std::vector<double> jia = only(3, double(100.0f + 0.1f));
    jia[6] = 5;
    EXPECT_EQ(line(1), jia);
    EXPECT_EQ(line(2), kFlat);

    // The household's lines hold what no member's line does.
    incomeExpense();
    EXPECT_EQ(chart->value(0, 2), 1000.0);
    EXPECT_EQ(chart->value(1, 2), double(100.0f + 0.1f + 50.0f + 60.0f + 70.0f));
    EXPECT_EQ(chart->value(1, 11), 7.5);
}

TEST_F(TrendViewTest, MemberColoursStartGreenAndStepByTenTimesADraw)
{
    for (int i = 0; i < 6; ++i)
        member(QStringLiteral("成员%1").arg(i));
    spending();
    ASSERT_EQ(chart->seriesCount(), 6);
    EXPECT_EQ(chart->seriesColor(0), kGreen);
    for (int s = 1; s < 6; ++s) {
        const int step = colourValue(chart->seriesColor(s)) - colourValue(chart->seriesColor(s - 1));
        EXPECT_GE(step, 0) << s;
        EXPECT_LE(step, 10 * stats::kColourDrawMax) << s;
        EXPECT_EQ(step % 10, 0) << s;
    }
    // Every press starts green again.
    click("按钮5");
    EXPECT_EQ(chart->seriesColor(0), kGreen);
}

TEST_F(TrendViewTest, ANameWithAnApostropheSumsOnlyItsOwnEntries)
{
    const QStringList members{QStringLiteral("O'Brien"), QStringLiteral("x' or '1'='1"), QStringLiteral("张三")};
    for (const QString& name : members)
        member(name);
    entry(QStringLiteral("支出"), members[0], 11, 1);
    entry(QStringLiteral("支出"), members[1], 22, 2);
    entry(QStringLiteral("支出"), members[2], 33, 3);
    entry(QStringLiteral("支出"), QStringLiteral("x"), 44, 4);
    entry(QStringLiteral("支出"), QStringLiteral("O"), 55, 1);
    spending();
    ASSERT_EQ(names(), members);
    EXPECT_EQ(line(0), only(1, 11));
    EXPECT_EQ(line(1), only(2, 22));
    EXPECT_EQ(line(2), only(3, 33));
}

TEST_F(TrendViewTest, WithoutAMemberNoLineIsDrawn)
{
    // Only the exit-record row: no member, whatever series the chart had.
    entry(QStringLiteral("支出"), QStringLiteral("收入金额"), 9, 1);
    trigger("tool收支走势");
    spending();
    EXPECT_EQ(chart->seriesCount(), 0);
    EXPECT_TRUE(chart->chart()->series().isEmpty());
    EXPECT_EQ(chart->title(), QStringLiteral("2010年花费趋势图"));

    // Not even that row: still none, never a count below 0 and never the old series as members.
    trigger("tool收支走势");
    ASSERT_TRUE(book.removeExitRecord());
    ASSERT_EQ(query(QStringLiteral("SELECT count(*) FROM 用户")).at(0).at(0).toInt(), 0);
    spending();
    EXPECT_EQ(chart->seriesCount(), 0);
    EXPECT_TRUE(chart->chart()->series().isEmpty());
}

TEST_F(TrendViewTest, SpendingViewAfterOneMemberWritesNoSeriesTheChartLacks)
{
    member(QStringLiteral("甲"));
    entry(QStringLiteral("支出"), QStringLiteral("甲"), 30, 5);
    spending();
    ASSERT_EQ(names(), QStringList({"甲"}));
    ASSERT_EQ(line(0), only(5, 30));

    // The view command zeroes series 0 and 1; series 1 is not there and stays absent.
    trigger("tool支出趋势");
    EXPECT_EQ(names(), QStringList({"甲"}));
    EXPECT_EQ(line(0), kFlat);
    EXPECT_EQ(chart->chart()->series().size(), 1);
    click("按钮5");
    EXPECT_EQ(line(0), only(5, 30));
}

TEST_F(TrendViewTest, SpendingStepsTheYearLikeTheOtherView)
{
    member(QStringLiteral("甲"));
    entry(QStringLiteral("支出"), QStringLiteral("甲"), 1, 1, 2010);
    entry(QStringLiteral("支出"), QStringLiteral("甲"), 2, 2, 2009);
    spending();
    EXPECT_EQ(line(0), only(1, 1));
    stepYear(false);
    click("按钮5");
    EXPECT_EQ(chart->title(), QStringLiteral("2009年花费趋势图"));
    EXPECT_EQ(line(0), only(2, 2));
    year->setText(QStringLiteral("2010年度"));
    click("按钮5");
    EXPECT_EQ(chart->title(), QStringLiteral("2010年度花费趋势图"));
    EXPECT_EQ(line(0), only(1, 1));
}

TEST_F(TrendViewTest, SumsBeyondTheFloatRangeShowAsZero)
{
    const double max = double(std::numeric_limits<float>::max());
    member(QStringLiteral("甲"));
    entry(QStringLiteral("支出"), QStringLiteral("甲"), max, 8);
    entry(QStringLiteral("支出"), QStringLiteral("甲"), max, 8);
    entry(QStringLiteral("支出"), QStringLiteral("甲"), 6, 9);
    spending();
    EXPECT_EQ(line(0), [] {
        std::vector<double> points(12, 0.0);
        points[8] = 6;
        return points;
    }());
    incomeExpense();
    EXPECT_EQ(chart->value(1, 7), 0.0);
    EXPECT_EQ(chart->value(1, 8), 6.0);
    for (int s = 0; s < chart->seriesCount(); ++s)
        for (const QPointF& p : static_cast<QLineSeries*>(chart->chart()->series()[s])->points())
            EXPECT_TRUE(std::isfinite(p.y()));
}

TEST_F(TrendViewTest, WithoutTheBookNothingIsReportedAndNothingIsDrawn)
{
    member(QStringLiteral("甲"));
    book.closeRaw();
    ASSERT_TRUE(QFile::remove(bookPath()));
    incomeExpense();
    EXPECT_EQ(chart->title(), QStringLiteral("2010年收支走势图"));
    EXPECT_EQ(names(), QStringList({"收入金额", "支出金额"}));
    EXPECT_EQ(line(0), kFlat);
    EXPECT_EQ(line(1), kFlat);
    spending();
    EXPECT_EQ(chart->title(), QStringLiteral("2010年花费趋势图"));
    EXPECT_EQ(chart->seriesCount(), 0);
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
