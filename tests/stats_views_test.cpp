// The monthly statistics by reason and by member and the yearly statistics, through the main
// window as a person uses it: the command, the period's spinners and "确 定".
#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QChart>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "MainWindowFixture.h"
#include "ShownPixels.h"
#include "app/MainWindow.h"
#include "toolkit/BarChart.h"
#include "toolkit/PieChart.h"
#include "toolkit/ReportList.h"
#include "toolkit/ReportModel.h"
#include "toolkit/Spinner.h"
#include "toolkit/TightTextItem.h"

namespace {

QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A list row: columns 1 to 5 and the picture of column 5.
struct Row {
    QStringList cells;
    int image;
    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& r, std::ostream* os)
{
    *os << '[' << r.cells.join('|').toStdString() << "] image " << r.image;
}

Row row(const char* c1, const char* c2, const char* c3, const char* c4, const char* c5, int image = -1)
{
    return {{s(c1), s(c2), s(c3), s(c4), s(c5)}, image};
}

const Row kBlank = row("", "", "", "", "");

class StatsViewTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        main->show();
        list = child<toolkit::ReportList>("超级列表框2");
        bar = child<toolkit::BarChart>("柱状图控件1");
        pie = child<toolkit::PieChart>("饼形图控件1");
        title = child<QLabel>("透明标签1");
        prompt = child<QLabel>("透明标签2");
        year = child<QLineEdit>("编辑框1");
        month = child<QLineEdit>("编辑框2");
        yearSpin = child<toolkit::Spinner>("调节器1");
        monthSpin = child<toolkit::Spinner>("调节器2");
    }

    void add(const char* kind, const char* reason, const char* member, const QVariant& amount, const char* m,
             const char* y)
    {
        exec(s("INSERT INTO 收支表 (收支, 事由, 支配人员, 金额, 月份, 年份) VALUES (?, ?, ?, ?, ?, ?)"),
             {s(kind), s(reason), s(member), amount, s(m), s(y)});
    }

    void trigger(const char* action) { child<QAction>(action)->trigger(); }
    void press(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    static void step(toolkit::Spinner* spinner, bool up)
    {
        QTest::mouseClick(up ? spinner->upButton() : spinner->downButton(), Qt::LeftButton);
    }

    QList<Row> rows() const
    {
        QList<Row> out;
        for (int r = 0; r < list->rowCount(); ++r) {
            Row shown{{}, list->cellImage(r, 5)};
            for (int c = 1; c <= 5; ++c)
                shown.cells << list->cellText(r, c);
            out << shown;
        }
        return out;
    }
    QStringList columns() const
    {
        QStringList out;
        for (int c = 0; c < list->columnCount(); ++c)
            out << QStringLiteral("%1 %2").arg(list->columnTitle(c)).arg(list->columnWidth(c));
        return out;
    }
    // Each category's label with its two values.
    QStringList bars() const
    {
        QStringList out;
        for (int c = 0; c < bar->categoryCount(); ++c)
            out << QStringLiteral("%1:%2/%3").arg(bar->categoryLabel(c)).arg(bar->value(0, c)).arg(bar->value(1, c));
        return out;
    }
    // What the pie draws of a slice, beside the value it reads back.
    double drawn(int slice) const
    {
        const auto* series = qobject_cast<QPieSeries*>(pie->chart()->series().value(0));
        return series && slice < series->count() ? series->slices().at(slice)->value() : -1;
    }
    static QString place(const QWidget* w) { return QStringLiteral("%1,%2").arg(w->x()).arg(w->y()); }
    // Pixels of the two slices' colours where the pie is drawn, once the loop has run.
    int piePixels() const
    {
        QApplication::processEvents();
        const QImage shot = pie->grab().toImage();
        const QRect area = pie->chart()->plotArea().toRect();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c(shot.pixel(x, y));
                count += c == QColor(0x00, 0x80, 0x00) || c == QColor(0xc8, 0x0a, 0x0a);
            }
        return count;
    }

    toolkit::ReportList* list = nullptr;
    toolkit::BarChart* bar = nullptr;
    toolkit::PieChart* pie = nullptr;
    QLabel* title = nullptr;
    QLabel* prompt = nullptr;
    QLineEdit* year = nullptr;
    QLineEdit* month = nullptr;
    toolkit::Spinner* yearSpin = nullptr;
    toolkit::Spinner* monthSpin = nullptr;
};

// ---- set-up of the views ----

struct Setup {
    const char* command;  // the menu item or tool-bar button
    const char* button;
    const char* column5;
    const char* xAxis;
};

void PrintTo(const Setup& setup, std::ostream* os)
{
    *os << setup.command;
}

class MonthStatsSetup : public StatsViewTest, public ::testing::WithParamInterface<Setup> {};

TEST_P(MonthStatsSetup, ShowsItsPanelsInPlaceWithItsTitlesAndLeavesTheChartsAlone)
{
    // Another view's rows and the bank detail's seventh column are there before.
    list->insertColumn(6, s("备注"), 80);
    list->setCellText(list->appendRow(), 1, s("旧行"));
    child<QPushButton>("按钮1")->show();

    trigger(GetParam().command);

    EXPECT_EQ(shownPanels(), (QStringList{s("透明标签1"), s("超级列表框2"), s("透明标签2"), s("编辑框1"),
                                          s(GetParam().button), s("饼形图控件1"), s("柱状图控件1"), s("调节器1"),
                                          s("调节器2"), s("编辑框2")}));
    // The year box, its spinner, the month box and its spinner stand in one line.
    EXPECT_EQ((QStringList{place(year), place(yearSpin), place(month), place(monthSpin)}),
              (QStringList{s("208,400"), s("272,400"), s("288,400"), s("328,400")}));
    EXPECT_EQ(prompt->text(), s("选择所要统计的月份"));
    EXPECT_EQ(title->text(), s("收 支 统 计 表"));
    EXPECT_EQ(columns(), (QStringList{s("ID 50"), s("ID 50"), s("收入 90"), s("支出 90"), s("差额 90"),
                                      s(GetParam().column5)}));
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_EQ(bar->xAxisTitle(), s(GetParam().xAxis));
    // The charts show what the form stores until "确 定".
    EXPECT_EQ(bar->title(), s("月收支柱状图"));
    EXPECT_EQ(bar->categoryCount(), 12);
    EXPECT_EQ(bar->value(0, 0), 10.0);
    EXPECT_EQ(pie->title(), s("总收支饼形图"));
    EXPECT_EQ(year->text(), s("2010年"));
    EXPECT_EQ(month->text(), s("6月"));
}

INSTANTIATE_TEST_SUITE_P(Views, MonthStatsSetup,
                         ::testing::Values(Setup{"action月统计", "按钮2", "事 由 113", "事由"},
                                           Setup{"tool月份统计", "按钮2", "事 由 113", "事由"},
                                           Setup{"action成员月统计", "按钮3", "支配人员 112", "支配人员"}));

TEST_F(StatsViewTest, YearStatsSetupShowsTheYearAloneWithItsTitles)
{
    list->insertColumn(6, s("备注"), 80);
    list->setCellText(list->appendRow(), 1, s("旧行"));
    for (const char* command : {"action年统计", "tool年度统计"}) {
        SCOPED_TRACE(command);
        trigger("action成员月统计");
        trigger(command);
        EXPECT_EQ(shownPanels(), (QStringList{s("透明标签1"), s("超级列表框2"), s("透明标签2"), s("编辑框1"),
                                              s("按钮1"), s("饼形图控件1"), s("柱状图控件1"), s("调节器1")}));
        EXPECT_EQ((QStringList{place(year), place(yearSpin)}), (QStringList{s("208,400"), s("272,400")}));
        EXPECT_EQ(prompt->text(), s("选择所要统计的年份"));
        EXPECT_EQ(title->text(), s("收 支 统 计 表"));
        EXPECT_EQ(columns(), (QStringList{s("ID 50"), s("月份 62"), s("收入 100"), s("支出 100"), s("差额 100"),
                                          s("预 警 71")}));
        EXPECT_EQ(list->rowCount(), 0);
        EXPECT_EQ(bar->xAxisTitle(), s("月份"));
        EXPECT_EQ(bar->title(), s("月收支柱状图"));
        EXPECT_EQ(pie->title(), s("总收支饼形图"));
    }
}

// Whatever was shown before, each view sets every title it needs and puts the selectors in place.
TEST_F(StatsViewTest, EachViewSetsItsOwnTitlesAfterAnother)
{
    year->move(614, 360);  // where the trend views put it
    yearSpin->move(680, 360);
    trigger("action年统计");
    trigger("tool明细浏览");
    trigger("action成员月统计");
    EXPECT_EQ(columns(), (QStringList{s("ID 50"), s("ID 50"), s("收入 90"), s("支出 90"), s("差额 90"), s("支配人员 112")}));
    EXPECT_EQ(place(yearSpin), s("272,400"));
    EXPECT_EQ(bar->xAxisTitle(), s("支配人员"));
    EXPECT_TRUE(child<QWidget>("超级列表框1")->isHidden());

    trigger("action月统计");
    EXPECT_EQ(list->columnTitle(5), s("事 由"));
    EXPECT_EQ(bar->xAxisTitle(), s("事由"));
    trigger("action年统计");
    EXPECT_EQ(list->columnTitle(1), s("月份"));
    EXPECT_EQ(list->columnTitle(5), s("预 警"));
    EXPECT_TRUE(month->isHidden());
}

// ---- monthly statistics ----

class MonthStatsTest : public StatsViewTest {
protected:
    void SetUp() override
    {
        StatsViewTest::SetUp();
        // June 2010, in the order typed; the views list them sorted by reason or member.
        add("支出", "菜", "妈妈", 12.5, "6", "2010");
        add("收入", "工资", "爸爸", 5000, "6", "2010");
        add("支出", "房租", "爸爸", 1500, "6", "2010");
        add("支出", "菜", "奶奶", 7.5, "6", "2010");
        add("其他", "菜", "妈妈", 0.1, "6", "2010");
        add("收入", "O'Brien's gift", "Jim O'Neil", 100, "6", "2010");
        // Not June 2010: another month, another year, a month written with a leading zero.
        add("支出", "菜", "妈妈", 1000, "7", "2010");
        add("支出", "菜", "妈妈", 1000, "6", "2011");
        add("支出", "菜", "妈妈", 1000, "06", "2010");
    }
};

TEST_F(MonthStatsTest, ByReasonListsTheGroupsInReasonOrderWithTotalsChartsAndTitle)
{
    trigger("action月统计");
    press("按钮2");
    // Byte order of the reasons: "O'…" (ASCII), 工资, 房租, 菜.
    EXPECT_EQ(rows(), (QList<Row>{row("1", "100", "0", "100", "O'Brien's gift"), row("2", "5000", "0", "5000", "工资"),
                                  row("3", "0", "1500", "-1500", "房租"), row("4", "0", "20.1", "-20.1", "菜"),
                                  row("合计", "5100", "1520.1", "3579.9", "", 1)}));
    EXPECT_EQ(title->text(), s("2010年6月 收 支 统 计 表"));
    EXPECT_EQ(bar->title(), s("6月收支柱状图"));
    EXPECT_EQ(bars(), (QStringList{s("1:100/0"), s("2:5000/0"), s("3:0/1500"), s("4:0/%1").arg(double(12.5f + 7.5f + 0.1f))}));
    EXPECT_EQ(pie->title(), s("6月总收支饼形图"));
    EXPECT_EQ(pie->value(0), 5100.0);
    EXPECT_EQ(pie->value(1), double(1500.0f + 12.5f + 7.5f + 0.1f));
    EXPECT_EQ(bar->xAxisTitle(), s("事由"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MonthStatsTest, ByMemberListsTheGroupsInMemberOrder)
{
    trigger("action成员月统计");
    press("按钮3");
    EXPECT_EQ(rows(), (QList<Row>{row("1", "100", "0", "100", "Jim O'Neil"), row("2", "0", "7.5", "-7.5", "奶奶"),
                                  row("3", "0", "12.6", "-12.6", "妈妈"), row("4", "5000", "1500", "3500", "爸爸"),
                                  row("合计", "5100", "1520.1", "3579.9", "", 1)}));
    EXPECT_EQ(bars(), (QStringList{s("1:100/0"), s("2:0/7.5"), s("3:0/%1").arg(double(12.5f + 0.1f)), s("4:5000/1500")}));
    EXPECT_EQ(title->text(), s("2010年6月 收 支 统 计 表"));
}

TEST_F(MonthStatsTest, WarningsByHowFarTheExpenseExceedsTheIncome)
{
    const struct {
        const char* month;
        double income;
        double expense;
        Row totals;
    } cases[] = {
        {"1", 100, 100, row("合计", "100", "100", "0", "", 1)},
        {"2", 500, 1500, row("合计", "500", "1500", "-1000", "超支", 2)},
        {"3", 500, 1500.5, row("合计", "500", "1500.5", "-1000.5", "严重超支", 2)},
        {"4", 150, 100, row("合计", "150", "100", "50", "", 1)},
    };
    trigger("action月统计");
    month->setText(s("1月"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        add("收入", "工资", "爸爸", c.income, c.month, "2010");
        add("支出", "房租", "爸爸", c.expense, c.month, "2010");
        press("按钮2");
        EXPECT_EQ(rows().size(), 3);
        EXPECT_EQ(rows().last(), c.totals);
        step(monthSpin, true);
    }
}

TEST_F(MonthStatsTest, PressingTwiceGivesTheSameRows)
{
    trigger("action月统计");
    press("按钮2");
    const QList<Row> first = rows();
    ASSERT_EQ(first.size(), 5);
    press("按钮2");
    EXPECT_EQ(rows(), first);
}

TEST_F(MonthStatsTest, AStepWithoutPressKeepsTheFiguresAndThePressReadsTheBoxesAfresh)
{
    add("收入", "奖金", "妈妈", 300, "7", "2010");
    trigger("action月统计");
    press("按钮2");
    const QList<Row> june = rows();
    step(monthSpin, true);
    EXPECT_EQ(month->text(), s("7月"));
    EXPECT_EQ(rows(), june);
    EXPECT_EQ(title->text(), s("2010年6月 收 支 统 计 表"));
    EXPECT_EQ(bar->title(), s("6月收支柱状图"));

    press("按钮2");
    EXPECT_EQ(rows(), (QList<Row>{row("1", "300", "0", "300", "奖金"), row("2", "0", "1000", "-1000", "菜"),
                                  row("合计", "300", "1000", "-700", "超支", 2)}));
    EXPECT_EQ(title->text(), s("2010年7月 收 支 统 计 表"));
    EXPECT_EQ(bar->title(), s("7月收支柱状图"));
    EXPECT_EQ(bars(), (QStringList{s("1:300/0"), s("2:0/1000")}));

    // The year steps too, and a text after a number is the user's own.
    year->setText(s("2011年度"));
    month->setText(s("6月"));
    press("按钮2");
    EXPECT_EQ(rows(), (QList<Row>{row("1", "0", "1000", "-1000", "菜"), row("合计", "0", "1000", "-1000", "超支", 2)}));
    EXPECT_EQ(title->text(), s("2011年度6月 收 支 统 计 表"));
}

TEST_F(MonthStatsTest, AMonthWithoutEntriesKeepsRowZeroBlankAndTheBarsAsTheyWere)
{
    trigger("action成员月统计");
    press("按钮3");
    const QStringList juneBars = bars();
    month->setText(s("8月"));
    press("按钮3");
    EXPECT_EQ(rows(), (QList<Row>{kBlank, row("合计", "0", "0", "0", "", 1)}));
    EXPECT_EQ(title->text(), s("2010年8月 收 支 统 计 表"));
    EXPECT_EQ(bar->title(), s("6月收支柱状图"));
    EXPECT_EQ(bars(), juneBars);
    EXPECT_EQ(pie->title(), s("8月总收支饼形图"));
    EXPECT_EQ(pie->value(0), 0.0);
    EXPECT_EQ(pie->value(1), 0.0);
}

// A book that does not open, or a ledger table that does not, gives the figures of a month
// without entries: never the rows read before, and no message.
TEST_F(MonthStatsTest, ABookOrTableThatDoesNotOpenReadsAsAnEmptyMonth)
{
    trigger("action月统计");
    press("按钮2");
    ASSERT_EQ(rows().size(), 5);

    exec(s("ALTER TABLE 收支表 RENAME TO 旧收支表"));
    press("按钮2");
    EXPECT_EQ(rows(), (QList<Row>{kBlank, row("合计", "0", "0", "0", "", 1)}));

    exec(s("ALTER TABLE 旧收支表 RENAME TO 收支表"));
    press("按钮2");
    ASSERT_EQ(rows().size(), 5);

    ASSERT_TRUE(QFile::remove(bookPath()));
    press("按钮2");
    EXPECT_EQ(rows(), (QList<Row>{kBlank, row("合计", "0", "0", "0", "", 1)}));
    EXPECT_EQ(pie->value(0), 0.0);
    EXPECT_TRUE(messages.isEmpty());
}

// Amounts stored before they were checked: an infinite one sums to an infinity, two of opposite
// signs to NaN. The list shows no such text and warns of nothing it cannot tell; the charts draw 0.
TEST_F(MonthStatsTest, AnEndlessAmountShowsNoNanOrInfAndNoWarning)
{
    exec(s("INSERT INTO 收支表 (收支, 事由, 支配人员, 金额, 月份, 年份) VALUES ('支出', '菜', '妈妈', 9e999, '5', '2010')"));
    exec(s("INSERT INTO 收支表 (收支, 事由, 支配人员, 金额, 月份, 年份) VALUES ('收入', '工资', '爸爸', 9e999, '5', '2010')"));
    exec(s("INSERT INTO 收支表 (收支, 事由, 支配人员, 金额, 月份, 年份) VALUES ('收入', '菜', '妈妈', -9e999, '5', '2010')"));
    month->setText(s("5月"));
    trigger("action月统计");
    press("按钮2");
    // 工资 has its infinite income, 菜 an infinite expense and the opposite income.
    EXPECT_EQ(rows(), (QList<Row>{row("1", "", "0", "", "工资"), row("2", "", "", "", "菜"), row("合计", "", "", "", "", 1)}));
    for (int c = 0; c < bar->categoryCount(); ++c)
        for (int series : {0, 1})
            EXPECT_TRUE(std::isfinite(bar->value(series, c)));
    EXPECT_TRUE(std::isfinite(bar->valueAxisMaximum()));
    EXPECT_EQ(pie->value(0), 0.0);
    EXPECT_EQ(pie->value(1), 0.0);
}

// Two of the largest amounts the add window takes sum past the float range: the sums have no
// figure to show, and the month is overspent beyond any threshold.
TEST_F(MonthStatsTest, AnExpensePastTheFloatRangeIsTheGravestOverspend)
{
    const double largest = std::numeric_limits<float>::max();
    add("收入", "工资", "爸爸", 100, "8", "2010");
    add("支出", "房租", "爸爸", largest, "8", "2010");
    add("支出", "房租", "爸爸", largest, "8", "2010");
    month->setText(s("8月"));
    trigger("action月统计");
    press("按钮2");
    EXPECT_EQ(rows(), (QList<Row>{row("1", "100", "0", "100", "工资"), row("2", "0", "", "", "房租"),
                                  row("合计", "100", "", "", "严重超支", 2)}));
    trigger("action年统计");
    press("按钮1");
    const QList<Row> year = rows();
    ASSERT_EQ(year.size(), 13);
    EXPECT_EQ(year.at(7), row("8月", "100", "", "", "超支", 2));
    EXPECT_EQ(year.last().cells.mid(3), (QStringList{s(""), s("严重")}));
    EXPECT_EQ(year.last().image, 2);
}

// Refunds typed as negative income: the list and the pie's text keep the figure; the pie draws no
// negative slice.
TEST_F(MonthStatsTest, NegativeTotalsStayInTheListAndDrawNoSlice)
{
    add("收入", "退款", "爸爸", -80, "9", "2010");
    add("支出", "菜", "妈妈", 20, "9", "2010");
    month->setText(s("9月"));
    trigger("action月统计");
    press("按钮2");
    EXPECT_EQ(rows(), (QList<Row>{row("1", "0", "20", "-20", "菜"), row("2", "-80", "0", "-80", "退款"),
                                  row("合计", "-80", "20", "-100", "超支", 2)}));
    EXPECT_EQ(pie->value(0), -80.0);
    EXPECT_EQ(drawn(0), 0.0);
    EXPECT_EQ(pie->sliceLabel(0), s("收入 -80元"));
    EXPECT_EQ(pie->value(1), 20.0);
    EXPECT_EQ(drawn(1), 20.0);
    EXPECT_EQ(bars(), (QStringList{s("1:0/20"), s("2:-80/0")}));
}

// ---- yearly statistics ----

TEST_F(StatsViewTest, YearStatsListTwelveMonthsTheTotalsChartsAndTitle)
{
    add("收入", "工资", "爸爸", 150, "1", "2010");
    add("支出", "菜", "妈妈", 100, "1", "2010");
    add("收入", "工资", "爸爸", 100, "3", "2010");
    add("支出", "菜", "妈妈", 150, "3", "2010");
    add("收入", "工资", "爸爸", 80, "6", "2010");
    add("其他", "菜", "妈妈", 80, "6", "2010");
    add("支出", "菜", "妈妈", 0.1, "12", "2010");
    // Not 2010, or not a month's plain digits.
    add("支出", "菜", "妈妈", 999, "1", "2009");
    add("支出", "菜", "妈妈", 999, "03", "2010");
    add("支出", "菜", "妈妈", 999, "13", "2010");
    trigger("tool年度统计");
    press("按钮1");
    EXPECT_EQ(rows(), (QList<Row>{row("1月", "150", "100", "50", "", 0), kBlank, row("3月", "100", "150", "-50", "超支", 2),
                                  kBlank, kBlank, row("6月", "80", "80", "0", "", 0), kBlank, kBlank, kBlank, kBlank,
                                  kBlank, row("12月", "0", "0.1", "-0.1", "超支", 2),
                                  row("合计", "330", "330.1", "-0.1", "严重", 2)}));
    EXPECT_EQ(title->text(), s("2010年  收 支 统 计 表"));
    EXPECT_EQ(bar->title(), s("2010年收支柱状图"));
    EXPECT_EQ(bars(), (QStringList{s("1:150/100"), s("2:0/0"), s("3:100/150"), s("4:0/0"), s("5:0/0"), s("6:80/80"),
                                   s("7:0/0"), s("8:0/0"), s("9:0/0"), s("10:0/0"), s("11:0/0"),
                                   s("12:0/%1").arg(double(0.1f))}));
    EXPECT_EQ(pie->title(), s("2010年总收支饼形图"));
    EXPECT_EQ(pie->value(0), 330.0);
    EXPECT_EQ(pie->value(1), double(330.1f));
    EXPECT_EQ(bar->xAxisTitle(), s("月份"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(StatsViewTest, AYearWithoutEntriesHasTwelveBlankRowsAndZeroBars)
{
    // The monthly view's bars are there before.
    add("支出", "菜", "妈妈", 30, "6", "2010");
    trigger("action月统计");
    press("按钮2");
    trigger("action年统计");
    step(yearSpin, false);
    press("按钮1");
    QList<Row> expected(12, kBlank);
    expected << row("合计", "0", "0", "0", "", 1);
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(bar->categoryCount(), 12);
    EXPECT_EQ(bars().join(','), s("1:0/0,2:0/0,3:0/0,4:0/0,5:0/0,6:0/0,7:0/0,8:0/0,9:0/0,10:0/0,11:0/0,12:0/0"));
    EXPECT_EQ(pie->title(), s("2009年总收支饼形图"));
    EXPECT_EQ(pie->value(0), 0.0);
    EXPECT_EQ(pie->value(1), 0.0);
    EXPECT_EQ(title->text(), s("2009年  收 支 统 计 表"));
}

TEST_F(StatsViewTest, YearStatsPressedTwiceAndAfterAStep)
{
    add("收入", "工资", "爸爸", 100, "2", "2010");
    add("支出", "菜", "妈妈", 101, "5", "2011");
    trigger("action年统计");
    press("按钮1");
    const QList<Row> first = rows();
    ASSERT_EQ(first.size(), 13);
    press("按钮1");
    EXPECT_EQ(rows(), first);
    EXPECT_EQ(first.last(), row("合计", "100", "0", "100", "", 1));

    step(yearSpin, true);
    EXPECT_EQ(year->text(), s("2011年"));
    EXPECT_EQ(rows(), first);
    EXPECT_EQ(title->text(), s("2010年  收 支 统 计 表"));
    press("按钮1");
    EXPECT_EQ(rows().at(4), row("5月", "0", "101", "-101", "超支", 2));
    EXPECT_EQ(rows().at(1), kBlank);
    EXPECT_EQ(rows().last(), row("合计", "0", "101", "-101", "严重", 2));
    EXPECT_EQ(title->text(), s("2011年  收 支 统 计 表"));
}

TEST_F(StatsViewTest, YearStatsOfABookThatDoesNotOpenAreEmpty)
{
    add("收入", "工资", "爸爸", 100, "2", "2010");
    trigger("action年统计");
    press("按钮1");
    ASSERT_EQ(rows().at(1), row("2月", "100", "0", "100", "", 0));
    ASSERT_TRUE(QFile::remove(bookPath()));
    press("按钮1");
    QList<Row> expected(12, kBlank);
    expected << row("合计", "0", "0", "0", "", 1);
    EXPECT_EQ(rows(), expected);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(StatsViewTest, YearStatsOfAnEndlessAmountShowNoNanOrInf)
{
    exec(s("INSERT INTO 收支表 (收支, 事由, 支配人员, 金额, 月份, 年份) VALUES ('支出', '菜', '妈妈', 9e999, '4', '2010')"));
    add("收入", "工资", "爸爸", 100, "4", "2010");
    add("收入", "工资", "爸爸", -300, "5", "2010");
    trigger("action年统计");
    press("按钮1");
    const QList<Row> shown = rows();
    ASSERT_EQ(shown.size(), 13);
    // An infinite expense is an overspend, in its month and in the year.
    EXPECT_EQ(shown.at(3), row("4月", "100", "", "", "超支", 2));
    EXPECT_EQ(shown.at(4), row("5月", "-300", "0", "-300", "超支", 2));
    EXPECT_EQ(shown.last(), row("合计", "-200", "", "", "严重", 2));
    EXPECT_EQ(bar->value(1, 3), 0.0);
    EXPECT_TRUE(std::isfinite(bar->valueAxisMaximum()));
    EXPECT_EQ(pie->value(0), -200.0);
    EXPECT_EQ(drawn(0), 0.0);
    EXPECT_EQ(pie->value(1), 0.0);
}

// ---- as drawn ----

// After a period with entries, one without: the pie draws none of the old slices, in the monthly
// and in the yearly statistics, and its texts give the zeros.
TEST_F(StatsViewTest, APeriodWithoutEntriesDrawsNoPie)
{
    add("收入", "工资", "爸爸", 6000, "6", "2010");
    add("支出", "菜", "妈妈", 2000, "6", "2010");
    const std::pair<const char*, const char*> views[] = {{"action月统计", "按钮2"}, {"action年统计", "按钮1"}};
    for (const auto& [command, button] : views) {
        SCOPED_TRACE(command);
        year->setText(s("2010年"));
        trigger(command);
        press(button);
        ASSERT_GT(piePixels(), 100);
        year->setText(s("2009年"));
        press(button);
        EXPECT_EQ(piePixels(), 0);
        EXPECT_EQ(pie->sliceLabel(0), s("收入 0元"));
        EXPECT_EQ(pie->sliceLabel(1), s("支出 0元"));
    }
}

// Presses that change the charts' layout: a month of three groups, one of forty, then the year.
// The categories, the axis' labels, the bars' value labels and the pie's texts all move; the
// window shows each chart as it is drawn anew, nothing of it left at its old place.
TEST_F(StatsViewTest, PressesThatChangeTheLayoutLeaveNothingOfTheOldCharts)
{
    for (int g = 0; g < 3; ++g) {
        const QByteArray reason = QByteArray("事由").append(QByteArray::number(g));
        add("收入", reason.constData(), "爸爸", 50 + g, "5", "2010");
        add("收入", reason.constData(), "爸爸", 45678.5 + g, "6", "2010");
        add("支出", reason.constData(), "妈妈", 3456.5 * g, "6", "2010");
    }
    for (int g = 0; g < 40; ++g) {
        const QByteArray reason = QByteArray("事由").append(QByteArray::number(g));
        add("收入", reason.constData(), "爸爸", 12345.5 + g, "7", "2010");
        add("支出", reason.constData(), "妈妈", 870.5 * g, "7", "2010");
    }
    showExposed();
    trigger("action月统计");
    month->setText(s("5月"));
    press("按钮2");
    shownpixels::settle();
    EXPECT_EQ(shownpixels::stalePixels(*bar), 0) << "three small groups";
    EXPECT_EQ(shownpixels::stalePixels(*pie), 0) << "three small groups";

    step(monthSpin, true);
    press("按钮2");
    EXPECT_EQ(shownpixels::stalePixels(*bar), 0) << "three large groups";
    EXPECT_EQ(shownpixels::stalePixels(*pie), 0) << "three large groups";

    step(monthSpin, true);
    press("按钮2");
    ASSERT_EQ(bar->categoryCount(), 40);
    EXPECT_EQ(shownpixels::stalePixels(*bar), 0) << "forty groups";
    EXPECT_EQ(shownpixels::stalePixels(*pie), 0) << "forty groups";

    trigger("action年统计");
    press("按钮1");
    ASSERT_EQ(bar->categoryCount(), 12);
    EXPECT_EQ(shownpixels::stalePixels(*bar), 0) << "the year";
    EXPECT_EQ(shownpixels::stalePixels(*pie), 0) << "the year";
}

// Image 1 marks the totals row that is not overspent: a red tick, nothing yellow or like a
// warning sign.
TEST_F(StatsViewTest, TheNoWarningMarkIsARedTick)
{
    add("收入", "工资", "爸爸", 100, "6", "2010");
    trigger("action月统计");
    press("按钮2");
    list->flush();
    const int totals = list->rowCount() - 1;
    ASSERT_EQ(list->cellImage(totals, 5), 1);
    const toolkit::ReportModel* model = list->reportModel();
    const QImage mark = model->data(model->index(totals, 5), Qt::DecorationRole).value<QPixmap>().toImage();
    ASSERT_FALSE(mark.isNull());

    // Red: strong and alone; yellow: red and green strong, blue weak.
    auto count = [&](const QRect& area, auto kind) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = QColor::fromRgba(mark.pixel(x, y));
                n += c.alpha() > 128 && kind(c);
            }
        return n;
    };
    auto red = [](const QColor& c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; };
    auto yellow = [](const QColor& c) { return c.red() > 150 && c.green() > 120 && c.blue() < 110; };
    const QRect whole = mark.rect();
    const int w = whole.width(), h = whole.height();
    EXPECT_EQ(count(whole, yellow), 0);
    EXPECT_GE(count(whole, red), w * h / 12);
    // A tick: ink at its foot left of the middle and at its tip upper right, none in the upper
    // left where a cross, a triangle or a ring would have some.
    EXPECT_GT(count(QRect(w / 4, h / 2, w / 4, h / 2), red), 0);
    EXPECT_GT(count(QRect(w * 3 / 4, 0, w / 4, h / 3), red), 0);
    EXPECT_EQ(count(QRect(0, 0, w / 3, h / 3), red), 0);
}

// The yearly bar chart as its spot in the form gives it: every bar carries its value in a label
// of its own, drawn whole inside the plot, touching no other label and no bar.
TEST_F(StatsViewTest, YearBarsCarryEveryValueReadably)
{
    const double incomes[12] = {0, 0, 0, 0, 0, 8000, 0, 0, 0, 0, 0, 10000};
    const double expenses[12] = {300, 600, 900, 1200, 1500, 6000, 2100, 2400, 2700, 3000, 391, 2500};
    for (int m = 0; m < 12; ++m) {
        const QByteArray month = QByteArray::number(m + 1);
        if (incomes[m] > 0)
            add("收入", "工资", "爸爸", incomes[m], month.constData(), "2010");
        add("支出", "菜", "妈妈", expenses[m], month.constData(), "2010");
    }
    showExposed();
    trigger("action年统计");
    press("按钮1");
    QApplication::processEvents();
    QApplication::processEvents();

    // The texts drawn inside the plot, where only the bars' labels stand.
    struct Label {
        QString text;
        QRectF rect;
    };
    QList<Label> labels;
    const QRectF plot = bar->chart()->plotArea();
    for (QGraphicsItem* item : bar->findChild<QChartView*>()->scene()->items()) {
        QString text;
        if (auto* tight = dynamic_cast<toolkit::TightTextItem*>(item))
            text = tight->text();
        else if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            text = simple->text();
        else if (auto* rich = dynamic_cast<QGraphicsTextItem*>(item))
            text = rich->toPlainText();
        const QRectF rect = item->sceneBoundingRect();
        if (item->isVisible() && !text.isEmpty() && plot.contains(rect.center()))
            labels << Label{text, rect};
    }

    auto* series = qobject_cast<QBarSeries*>(bar->chart()->series().value(0));
    ASSERT_NE(series, nullptr);
    const double width = series->barWidth();
    auto at = [&](double x, double value) { return bar->chart()->mapToPosition(QPointF(x, value), series); };
    QList<QRectF> bars;
    for (int m = 0; m < 12; ++m)
        for (int set : {0, 1}) {
            const double value = set == 0 ? incomes[m] : expenses[m];
            const double left = m - width / 2.0 + set * width / 2.0;
            bars << QRectF(at(left, value), at(left + width / 2.0, 0.0)).normalized();
        }
    const QImage shot = bar->grab().toImage();
    QList<QRectF> found;
    for (int m = 0; m < 12; ++m)
        for (int set : {0, 1}) {
            const double value = set == 0 ? incomes[m] : expenses[m];
            const QRectF& column = bars[m * 2 + set];
            SCOPED_TRACE(QStringLiteral("%1 bar %2: %3").arg(m + 1).arg(set).arg(value).toStdString());
            QList<QRectF> mine;
            for (const Label& label : labels)
                if (label.text == QString::number(value) && label.rect.center().x() >= column.left() &&
                    label.rect.center().x() <= column.right())
                    mine << label.rect;
            ASSERT_EQ(mine.size(), 1) << "no label of its own";
            const QRectF rect = mine.first();
            EXPECT_TRUE(plot.contains(rect)) << "cut at the plot's edge";
            for (const QRectF& other : bars)
                EXPECT_FALSE(rect.intersects(other)) << "drawn over a bar";
            for (const QRectF& other : found)
                EXPECT_FALSE(rect.intersects(other)) << "drawn over another label";
            found << rect;
            int ink = 0;
            const QRect pixels = rect.toAlignedRect();
            for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                for (int x = pixels.left(); x <= pixels.right(); ++x)
                    ink += qGray(shot.pixel(x, y)) < 200;
            EXPECT_GE(ink, 5) << "not to be seen";
        }
}

} // namespace
