// Date boxes and their calendars: month and day names in Chinese whatever the system's locale,
// while the date box's own text keeps its plain form "2010年12月5日".
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QLocale>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>

#include "WindowFixture.h"
#include "ledger/AddEntryWindow.h"
#include "ledger/EditEntryWindow.h"
#include "money/BankOpWindow.h"
#include "money/LoanWindow.h"
#include "money/TradeWindow.h"
#include "toolkit/Shell.h"

namespace {

class DateBoxesTest : public WindowFixture {
protected:
    void TearDown() override
    {
        QLocale::setDefault(saved);
        WindowFixture::TearDown();
    }
    const QLocale saved;
};

QStringList sorted(QStringList texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST_F(DateBoxesTest, CalendarsNameMonthsAndDaysInChineseUnderAnEnglishSystem)
{
    // A machine whose own locale is English, as the program starts on it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    toolkit::Shell::setUpApplication(*qApp);

    const QStringList months{"一月", "二月", "三月", "四月", "五月", "六月",
                             "七月", "八月", "九月", "十月", "十一月", "十二月"};
    const QStringList days{"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
    const QList<QPair<const char*, std::function<std::unique_ptr<QDialog>()>>> windows{
        {"AddEntryWindow", [] { return std::make_unique<AddEntryWindow>(); }},
        {"EditEntryWindow", [] { return std::make_unique<EditEntryWindow>(QString(), nullptr); }},
        {"BankOpWindow", [] { return std::make_unique<BankOpWindow>(BankOpWindow::Mode::Deposit); }},
        {"LoanWindow", [] { return std::make_unique<LoanWindow>(LoanWindow::Mode::Lend, QString(), [] {}); }},
        {"TradeWindow", [] { return std::make_unique<TradeWindow>(QStringLiteral("股票")); }},
    };
    for (const auto& [name, open] : windows) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QDialog> window = open();
        window->show();
        auto* box = unit<QDateEdit>(window.get(), "日期框1");
        ASSERT_NE(box, nullptr);
        box->setDate(QDate(2010, 12, 5));
        EXPECT_EQ(box->text(), QStringLiteral("2010年12月5日"));

        // The user opens the calendar with the box's arrow.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
        QCalendarWidget* calendar = box->calendarWidget();
        ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->isVisible(); }));
        auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->text(), QStringLiteral("十二月"));
        QStringList monthItems;
        for (const QAction* item : month->menu()->actions())
            monthItems << item->text();
        EXPECT_EQ(monthItems, months);
        auto* grid = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(grid, nullptr);
        QStringList header;
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            header << grid->model()->data(grid->model()->index(0, column)).toString();
        // Which day the week starts on is the locale's; every one of the seven is named in Chinese.
        EXPECT_EQ(sorted(header), sorted(days));
        EXPECT_EQ(box->text(), QStringLiteral("2010年12月5日"));
        calendar->window()->close();
    }
}

} // namespace
