/*
 * Tests the trade-entry window, both opened from the main window's menu actions and built
 * directly. When a menu opens the window, the fixture's onWindow callback receives it. The test
 * fills the boxes and clicks buttons inside that callback, while the window is still open. Each
 * test then compares the fixture's collected messages with kDone or kFailed and reads the 交易 table
 * back through rows(). Together the tests cover the menu marks, the form's layout, how typed text
 * is stored, repeated presses on one window, a book missing at creation, every way of closing, and
 * the bank overview listing a recorded trade.
 */
#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "MainWindowFixture.h"
#include "app/MainWindow.h"
#include "money/TradeWindow.h"
#include "toolkit/ReportList.h"

namespace {

// kDone and kFailed are the only two messages an OK press reports. A press that ends early reports
// nothing at all.
const QString kDone = QStringLiteral("交易成功。");
const QString kFailed = QStringLiteral("交易失败。");
// typeof(备注) lets a test tell an empty remark stored as text from a NULL one. Ordering by rowid
// returns rows in the order they were inserted.
const QString kRowsSql = QStringLiteral("SELECT 项目, 日期, 备注, typeof(备注), 金额 FROM 交易 ORDER BY rowid");
// These are the three menu actions whose checked state checkedMarks reads. While a trade window is
// open only its own action may be checked, and none once it closes.
const QStringList kMarks{"action投资", "action股票", "action基金"};

class TradeWindowTest : public MainWindowFixture {
protected:
    // Each row holds item, date, remark, the remark's storage type and amount, in that order.
    // Index 4 is the amount.
    QList<QVariantList> rows() { return query(kRowsSql); }

    // Fills the three boxes the user types in.
    static void fill(QWidget* window, const QString& item, const QString& amount, const QString& remark = QString())
    {
        // 编辑框3 takes the item, 编辑框1 the amount and 编辑框2 the remark. The date box is left to each
        // test.
        unit<QLineEdit>(window, "编辑框3")->setText(item);
        unit<QLineEdit>(window, "编辑框1")->setText(amount);
        unit<QLineEdit>(window, "编辑框2")->setText(remark);
    }
};

TEST_F(TradeWindowTest, EachMenuItemPresetsItsItemAndChecksOnlyItself)
{
    struct Case {
        const char* command;
        const char* item;
    };
    const Case cases[] = {{"action股票", "股票"}, {"action投资", "投资"}, {"action基金", "基金"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QStringList marksWhileOpen;
        QString item;
        QString title;
        // The marks, item and title are captured here because the window is gone once trigger
        // returns, as the empty mark list after it shows.
        onWindow = [&](QWidget* loaded) {
            ASSERT_NE(qobject_cast<TradeWindow*>(loaded), nullptr);
            marksWhileOpen = checkedMarks(kMarks);
            item = unit<QLineEdit>(loaded, "编辑框3")->text();
            title = unit<QLabel>(loaded, "透明标签1")->text();
            // 按钮4 closes the window without saving. That is why no message is expected.
            click(loaded, "按钮4");
        };
        child<QAction>(c.command)->trigger();
        EXPECT_EQ(marksWhileOpen, QStringList{QString::fromUtf8(c.command)});
        EXPECT_EQ(item, QString::fromUtf8(c.item));
        EXPECT_EQ(title, QStringLiteral("资金交易维护"));
        EXPECT_TRUE(checkedMarks(kMarks).isEmpty());
    }
    // Each case loads exactly one window, so three cases load three.
    EXPECT_EQ(loadedWindows.size(), 3);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TradeWindowTest, TheFormHasTheStoredUnitsAndOnlyOneOkAnswers)
{
    TradeWindow window(QStringLiteral("投资"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("交  易"));
    EXPECT_EQ(window.pos(), QPoint(50, 50));
    EXPECT_EQ(window.size(), QSize(223, 223));
    const QList<QPair<const char*, const char*>> labels{{"透明标签1", "资金交易维护"}, {"透明标签2", "交易项目："},
                                                        {"透明标签3", "交易金额："}, {"透明标签4", "交易日期："},
                                                        {"透明标签5", "备    注："}};
    for (const auto& [name, text] : labels)
        EXPECT_EQ(unit<QLabel>(&window, name)->text(), QString::fromUtf8(text)) << name;
    for (const char* name : {"按钮1", "按钮2", "按钮4"}) {
        auto* button = unit<QPushButton>(&window, name);
        EXPECT_FALSE(button->isHidden()) << name;
        EXPECT_TRUE(button->isEnabled()) << name;
        // No button takes part in default-button handling. A click is the only way any of them
        // acts.
        EXPECT_FALSE(button->autoDefault()) << name;
        EXPECT_FALSE(button->isDefault()) << name;
    }
    // Every unit where the form puts it, the second OK on the spot of the first.
    const struct {
        const char* name;
        QRect place;
    } places[] = {
        {"透明标签1", {8, 8, 136, 32}},  {"透明标签2", {16, 46, 72, 26}}, {"透明标签3", {16, 72, 72, 24}},
        {"透明标签4", {16, 98, 72, 24}}, {"透明标签5", {16, 128, 72, 20}}, {"编辑框3", {96, 48, 112, 24}},
        {"编辑框1", {96, 72, 112, 24}},  {"日期框1", {96, 98, 112, 24}},  {"编辑框2", {96, 124, 112, 24}},
        {"按钮1", {24, 160, 56, 24}},    {"按钮2", {24, 160, 56, 24}},    {"按钮4", {128, 160, 56, 24}},
    };
    for (const auto& p : places)
        EXPECT_EQ(unit<QWidget>(&window, p.name)->geometry(), p.place) << p.name;
    auto* ok = unit<QPushButton>(&window, "按钮1");
    auto* second = unit<QPushButton>(&window, "按钮2");
    // Both buttons read as OK and share one rectangle. Only which one receives the click decides
    // whether anything happens.
    EXPECT_EQ(second->text(), QStringLiteral("确  定"));
    // A click on the shared spot reaches the OK with the handler.
    EXPECT_EQ(window.childAt(ok->geometry().center()), ok);

    fill(&window, QStringLiteral("投资"), QStringLiteral("5"));
    // A click sent straight to the second OK must do nothing: no message and no stored row.
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(rows().isEmpty());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{kDone});
}

// Each case is opened through the stock menu. The amount goes through a single-precision
// conversion: "12.5元" keeps its leading number 12.5, "abc" gives 0, and 16777217 (2^24 + 1) cannot
// be held in a float and rounds to 16777216.
TEST_F(TradeWindowTest, OkStoresTheTradeAsTypedAndKeepsTheBoxes)
{
    struct Case {
        const char* item;
        const char* amount;
        const char* remark;
        double stored;
    };
    const Case cases[] = {
        {"国债", "12.5元", "", 12.5},
        {"O'Neil 基金", "abc", "第一笔 'x'", 0.0},
        {"股票", "-30", "卖出", -30.0},
        {"基金", "16777217", "", 16777216.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The table and the messages are cleared per case, so each case sees only its own single
        // row and single message.
        exec(QStringLiteral("DELETE FROM 交易"));
        messages.clear();
        onWindow = [&](QWidget* loaded) {
            fill(loaded, QString::fromUtf8(c.item), QString::fromUtf8(c.amount), QString::fromUtf8(c.remark));
            // The stored date is expected as the picked day at midnight, in ISO text form.
            unit<QDateEdit>(loaded, "日期框1")->setDate(QDate(2010, 6, 15));
            click(loaded, "按钮1");
            // After a successful OK the item and amount boxes keep what was typed. They are not
            // cleared for the next trade.
            EXPECT_EQ(unit<QLineEdit>(loaded, "编辑框3")->text(), QString::fromUtf8(c.item));
            EXPECT_EQ(unit<QLineEdit>(loaded, "编辑框1")->text(), QString::fromUtf8(c.amount));
        };
        main->onStockMenu();
        EXPECT_EQ(messages, QStringList{kDone});
        const QList<QVariantList> expected{{QString::fromUtf8(c.item), QStringLiteral("2010-06-15T00:00:00"),
                                            QString::fromUtf8(c.remark), QStringLiteral("text"), c.stored}};
        EXPECT_EQ(rows(), expected);
    }
}

// Every OK adds its row on the one record set opened at creation; a press that ends early or
// fails leaves its row unsaved, and only the rows of successful presses are ever stored.
TEST_F(TradeWindowTest, RepeatedPressesStoreOnlyTheSavedRows)
{
    // The window is built directly, so every press below works on the one record set this window
    // opened.
    TradeWindow window(QStringLiteral("基金"));
    unit<QDateEdit>(&window, "日期框1")->setDate(QDate(2010, 6, 15));
    struct Press {
        const char* name;
        QString item;
        QString amount;
        std::function<void()> before;
        QStringList messages;  // what the press says
        int rows;              // rows stored after it
    };
    // This is 1 followed by 39 zeros, i.e. 1e39. It is above the largest float (about 3.4e38), so
    // the conversion fails and the press reports kFailed.
    const QString tooLarge = QStringLiteral("1") + QString(39, QLatin1Char('0'));
    const QList<Press> presses{
        {"no amount", QStringLiteral("基金"), QString(), {}, {}, 0},
        {"no item", QString(), QStringLiteral("5"), {}, {}, 0},
        {"both", QStringLiteral("基金"), QStringLiteral("5"), {}, {kDone}, 1},
        {"the same again", QStringLiteral("基金"), QStringLiteral("5"), {}, {kDone}, 2},
        {"beyond a float", QStringLiteral("基金"), tooLarge, {}, {kFailed}, 2},
        {"the infinity's text", QStringLiteral("基金"), QStringLiteral("-inf"), {}, {kFailed}, 2},
        {"save refused", QStringLiteral("基金"), QStringLiteral("6"),
         [&] { ASSERT_TRUE(book.refuseWrites(QStringLiteral("交易"), QStringLiteral("INSERT"))); }, {kFailed}, 2},
        {"allowed again", QStringLiteral("基金"), QStringLiteral("7"),
         [&] { ASSERT_TRUE(book.allowWrites(QStringLiteral("交易"), QStringLiteral("INSERT"))); }, {kDone}, 3},
        {"no amount after a save", QStringLiteral("基金"), QString(), {}, {}, 3},
        {"both after that", QStringLiteral("基金"), QStringLiteral("8"), {}, {kDone}, 4},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        messages.clear();
        // Only the two write-permission cases have a before step. It runs ahead of the fill, so
        // the refusal or permission is in force for that press.
        if (p.before)
            p.before();
        fill(&window, p.item, p.amount);
        click(&window, "按钮1");
        EXPECT_EQ(messages, p.messages);
        EXPECT_EQ(rows().size(), p.rows);
    }
    QList<double> amounts;
    for (const QVariantList& r : rows())
        amounts << r[4].toDouble();
    // The refused amount 6 never shows up, even after writes are allowed again. A failed press
    // leaves nothing behind for a later success to save.
    EXPECT_EQ(amounts, (QList<double>{5, 5, 7, 8}));
}

// The book is opened once, when the window is created: with no table then, every OK ends at the
// add without a word, even after the file is back.
TEST_F(TradeWindowTest, ABookThatCouldNotBeOpenedAtCreationEndsEveryOkSilently)
{
    // The book is renamed away only while the window is constructed, then put back before any
    // press.
    const QString away = bookPath() + QStringLiteral(".away");
    ASSERT_TRUE(QFile::rename(bookPath(), away));
    TradeWindow window(QStringLiteral("投资"));
    ASSERT_TRUE(QFile::rename(away, bookPath()));
    fill(&window, QStringLiteral("投资"), QStringLiteral("5"));
    click(&window, "按钮1");
    // The second press shows that restoring the file does not help a window that found no book at
    // creation.
    click(&window, "按钮1");
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(TradeWindowTest, TheMarksAreClearedHoweverTheWindowCloses)
{
    const QList<QPair<const char*, std::function<void(QWidget*)>>> closings{
        {"取  消", [](QWidget* w) { click(w, "按钮4"); }},
        {"close box", [](QWidget* w) { w->close(); }},
        {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"OK, then the close box",
         [](QWidget* w) {
             // Only the amount is set. The item preset by the fund menu completes the trade, which
             // is the single kDone expected at the end.
             unit<QLineEdit>(w, "编辑框1")->setText(QStringLiteral("1"));
             click(w, "按钮1");
             w->close();
         }},
    };
    for (const auto& [name, close] : closings) {
        SCOPED_TRACE(name);
        onWindow = [&](QWidget* loaded) {
            // The window is shown first, so that isVisible turning false proves the closing path
            // really hid it.
            loaded->show();
            close(loaded);
            EXPECT_FALSE(loaded->isVisible());
        };
        main->onFundMenu();
        EXPECT_TRUE(checkedMarks(kMarks).isEmpty());
    }
    // Of the four closings only the OK one stores a trade, so exactly one success message
    // accumulates over the loop.
    EXPECT_EQ(messages, QStringList{kDone});
}

// A trade recorded through the menu is listed by the bank overview the next time it is built.
TEST_F(TradeWindowTest, TheOverviewListsTheTradesRecorded)
{
    onWindow = [&](QWidget* loaded) {
        fill(loaded, QStringLiteral("股票"), QStringLiteral("1234.5"), QStringLiteral("O'Neil 基金"));
        unit<QDateEdit>(loaded, "日期框1")->setDate(QDate(2010, 6, 15));
        click(loaded, "按钮1");
        click(loaded, "按钮4");
    };
    child<QAction>("action股票")->trigger();
    ASSERT_EQ(messages, QStringList{kDone});
    // The overview is built after the trade is stored. 超级列表框4 is then expected to hold that one
    // trade.
    pressBankOverview();
    auto* trades = child<toolkit::ReportList>("超级列表框4");
    ASSERT_EQ(trades->rowCount(), 1);
    QStringList cells;
    for (int c = 0; c < trades->columnCount(); ++c)
        cells << trades->cellText(0, c);
    // The cells are item, amount, date in the list's own form, and remark. The remark's apostrophe
    // is shown unchanged.
    EXPECT_EQ(cells, (QStringList{QStringLiteral("股票"), QStringLiteral("1234.5"), QStringLiteral("2010年6月15日"),
                                  QStringLiteral("O'Neil 基金")}));
}

} // namespace
