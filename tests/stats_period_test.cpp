/*
 * Tests the step rules for the period texts, then the same rules through the main window's year
 * and month spinners. steppedMonth reads the number in each text, steps the month and carries any
 * wrap into the year. steppedYear does the same for a year alone. digitsOf gives the bare number
 * that the conditions use.
 */
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "MainWindowFixture.h"
#include "app/MainWindow.h"
#include "stats/Period.h"
#include "toolkit/Spinner.h"

namespace {

// A period as typed, a step direction, and the texts expected after the step.
struct MonthStep {
    const char* year;
    const char* month;
    int direction;
    const char* yearAfter;
    const char* monthAfter;
};

TEST(PeriodStep, MonthWrapsByValueAndCarriesTheYear)
{
    // Out-of-range months wrap by their value: 15 stepped either way lands past 12, so it becomes
    // 1月 of the next year. A text with no digits, such as 六月, counts as 0, so a step down gives -1
    // and wraps to 12月 of the year before.
    const MonthStep cases[] = {
        {"2010年", "6月", 1, "2010年", "7月"},
        {"2010年", "6月", -1, "2010年", "5月"},
        {"2010年", "12月", 1, "2011年", "1月"},
        {"2010年", "1月", -1, "2009年", "12月"},
        // The wrap looks at the value, not the direction.
        {"2010年", "15月", 1, "2011年", "1月"},
        {"2010年", "15月", -1, "2011年", "1月"},
        {"2010年", "0月", 1, "2010年", "1月"},
        {"2010年", "-3月", 1, "2009年", "12月"},
        // Whatever follows a number is lost on a step; a text without one counts as 0.
        {"2010年度", "12月", 1, "2011年", "1月"},
        {"2010年", "六月", 1, "2010年", "1月"},
        {"2010年", "六月", -1, "2009年", "12月"},
        {"0年", "1月", -1, "-1年", "12月"},
    };
    for (const MonthStep& c : cases) {
        const stats::Period after =
            stats::steppedMonth({QString::fromUtf8(c.year), QString::fromUtf8(c.month)}, c.direction);
        EXPECT_EQ(after.year, QString::fromUtf8(c.yearAfter)) << c.year << c.month << c.direction;
        EXPECT_EQ(after.month, QString::fromUtf8(c.monthAfter)) << c.year << c.month << c.direction;
    }
}

// Both 0 and 7 step up, like 1. An empty year counts as 0, so a step down gives -1年, and the year
// has no digit limit.
TEST(PeriodStep, YearHasNoBoundsAndAnyDirectionButMinusOneIsUp)
{
    const struct {
        const char* year;
        int direction;
        const char* after;
    } cases[] = {
        {"2010年", 1, "2011年"}, {"2010年", -1, "2009年"}, {"2010年", 7, "2011年"}, {"2010年", 0, "2011年"},
        {"1年", -1, "0年"},      {"0年", -1, "-1年"},      {"2010年度", 1, "2011年"}, {"", -1, "-1年"},
        {"99999999年", 1, "100000000年"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stats::steppedYear(QString::fromUtf8(c.year), c.direction), QString::fromUtf8(c.after))
            << c.year << " " << c.direction;
}

// The number is read as a value, so 06 comes out as 6, and a text with no digits comes out as 0.
TEST(PeriodStep, ConditionsTakeTheDigitsAlone)
{
    EXPECT_EQ(stats::digitsOf(QStringLiteral("2010年")), QStringLiteral("2010"));
    EXPECT_EQ(stats::digitsOf(QStringLiteral("6月")), QStringLiteral("6"));
    EXPECT_EQ(stats::digitsOf(QStringLiteral("06月")), QStringLiteral("6"));
    EXPECT_EQ(stats::digitsOf(QStringLiteral("月")), QStringLiteral("0"));
}

// The spinners of the main window as a person clicks them.
class PeriodSelectorsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        year = child<QLineEdit>("编辑框1");
        month = child<QLineEdit>("编辑框2");
        yearSpin = child<toolkit::Spinner>("调节器1");
        monthSpin = child<toolkit::Spinner>("调节器2");
        // The window must be shown for its spinners to be shown and clicked.
        main->show();
        // The spinners are panels; a shown one takes clicks.
        yearSpin->show();
        monthSpin->show();
    }
    static void step(toolkit::Spinner* spinner, bool up)
    {
        QTest::mouseClick(up ? spinner->upButton() : spinner->downButton(), Qt::LeftButton);
    }

    QLineEdit* year = nullptr;
    QLineEdit* month = nullptr;
    toolkit::Spinner* yearSpin = nullptr;
    toolkit::Spinner* monthSpin = nullptr;
};

// The form starts at 2010年6月. Six steps up reach 12月 in the same year, and one more wraps to 1月 of
// 2011. Year steps leave the month as it is.
TEST_F(PeriodSelectorsTest, StartAtTheFormsTextsAndStepWithTheSpinners)
{
    EXPECT_EQ(year->text(), QStringLiteral("2010年"));
    EXPECT_EQ(month->text(), QStringLiteral("6月"));

    for (int i = 0; i < 6; ++i)
        step(monthSpin, true);
    EXPECT_EQ(month->text(), QStringLiteral("12月"));
    EXPECT_EQ(year->text(), QStringLiteral("2010年"));
    step(monthSpin, true);
    EXPECT_EQ(month->text(), QStringLiteral("1月"));
    EXPECT_EQ(year->text(), QStringLiteral("2011年"));
    step(monthSpin, false);
    EXPECT_EQ(month->text(), QStringLiteral("12月"));
    EXPECT_EQ(year->text(), QStringLiteral("2010年"));

    step(yearSpin, false);
    step(yearSpin, false);
    EXPECT_EQ(year->text(), QStringLiteral("2008年"));
    step(yearSpin, true);
    EXPECT_EQ(year->text(), QStringLiteral("2009年"));
    EXPECT_EQ(month->text(), QStringLiteral("12月"));
}

TEST_F(PeriodSelectorsTest, ATypedMonthWrapsWhicheverWayItIsStepped)
{
    // A typed 15月 stepped down still goes past 12, so it wraps up to 1月 and carries the year.
    month->setText(QStringLiteral("15月"));
    step(monthSpin, false);
    EXPECT_EQ(month->text(), QStringLiteral("1月"));
    EXPECT_EQ(year->text(), QStringLiteral("2011年"));
}

} // namespace
