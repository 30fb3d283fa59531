/*
 * Tests the window that adds income and expense rows to 收支表, on the fixture's copy of the book
 * with two reasons in 收入表 and three in 支出表. Each test fills the window's boxes directly or through
 * toolkit helpers and clicks 按钮1. It then reads the stored row back with raw SQL and compares the
 * message texts the fixture recorded. Cases cover the page switch between the two reason tables,
 * how typed amounts become single-precision numbers, month and year texts, refused saves, a
 * missing book, and opening from the main window's menu and tool bar.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <limits>

#include "frame/Session.h"
#include "WindowFixture.h"
#include "app/App.h"
#include "app/MainWindow.h"
#include "ledger/AddEntryWindow.h"
#include "ledger/EntryForm.h"
#include "ledger/ReasonsWindow.h"
#include "toolkit/Combo.h"
#include "toolkit/TabStrip.h"

namespace {

// The two message texts a click on 按钮1 can raise, compared against the recorded list.
const QString kAdded = QStringLiteral("收支情况添加成功。");
const QString kAddFailed = QStringLiteral("收支情况添加失败。");

// The ten stored fields of every ledger row (编号 first), in 编号 order.
const QString kRowsSql = QStringLiteral(
    "SELECT 编号, 收支, 日期, 事由, 支配人员, 金额, 受益范围, 计划, 补充说明, 月份, 年份 FROM 收支表 ORDER BY 编号");

// Seeds the reason tables so the income page lists two items and the expense page three, in
// insertion order.
class AddEntryWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        // Base setup runs first, so the book copy is checked and the handlers are installed before
        // rows are added.
        WindowFixture::SetUp();
        for (const char* r : {"工资", "奖金"})
            exec(QStringLiteral("INSERT INTO 收入表 (项目) VALUES (?)"), {QString::fromUtf8(r)});
        for (const char* r : {"伙食", "水电", "交通"})
            exec(QStringLiteral("INSERT INTO 支出表 (项目) VALUES (?)"), {QString::fromUtf8(r)});
    }

    // count(*) gives one row with one value, read as an int.
    int rowCount() { return query(QStringLiteral("SELECT count(*) FROM 收支表")).at(0).at(0).toInt(); }
};

// A fresh window is on page 0, whose short caption 收入 is the kind it stores. All four boxes are
// editable and start with index -1 and no text.
TEST_F(AddEntryWindowTest, OpensOnIncomeWithTheFormsTextsAndNothingChosen)
{
    AddEntryWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("增加收支"));
    EXPECT_EQ(window.pos(), QPoint(50, 50));
    EXPECT_EQ(window.size(), QSize(330, 228));
    auto* tabs = unit<QTabWidget>(&window, "高级选择夹1");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("新增收入"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("新增支出"));
    EXPECT_EQ(toolkit::tabCaption(tabs, 0), QStringLiteral("收入"));
    EXPECT_EQ(toolkit::tabCaption(tabs, 1), QStringLiteral("支出"));
    EXPECT_EQ(window.kindText(), QStringLiteral("收入"));
    EXPECT_EQ(unit<QPushButton>(&window, "按钮3")->text(), QStringLiteral("…"));

    auto* reasons = unit<QComboBox>(&window, "组合框1");
    EXPECT_EQ(itemTexts(reasons), (QStringList{QStringLiteral("工资"), QStringLiteral("奖金")}));
    EXPECT_EQ(itemTexts(unit<QComboBox>(&window, "组合框4")), (QStringList{QStringLiteral("是"), QStringLiteral("否")}));
    // SCOPED_TRACE tags each failure in the loop with the box's name.
    for (const char* name : {"组合框1", "组合框2", "组合框3", "组合框4"}) {
        SCOPED_TRACE(name);
        auto* box = unit<QComboBox>(&window, name);
        EXPECT_TRUE(box->isEditable());
        EXPECT_EQ(box->currentIndex(), -1);
        EXPECT_EQ(box->currentText(), QString());
    }
    EXPECT_TRUE(messages.isEmpty());
}

// 组合框2 lists the operator rows in table order; 组合框3 lists the same rows after the fixed item 家  庭,
// two blanks kept.
TEST_F(AddEntryWindowTest, MembersAndBeneficiariesFollowTheOperatorTable)
{
    struct Case {
        const char* name;
        QStringList operators;
    };
    const QList<Case> cases{
        {"only the exit-record row", {}},
        {"two operators", {QStringLiteral("张三"), QStringLiteral("李四")}},
        {"table order, not sorted", {QStringLiteral("王五"), QStringLiteral("O'Brien"), QStringLiteral("阿大")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only rowid 1 stays, and neither box lists it, so the first case expects an empty 组合框2.
        exec(QStringLiteral("DELETE FROM 用户 WHERE rowid > 1"));
        for (const QString& name : c.operators)
            addOperator(name, QStringLiteral("pw"));
        // A new window in each case reads the table as it now stands.
        AddEntryWindow window;
        EXPECT_EQ(itemTexts(unit<QComboBox>(&window, "组合框2")), c.operators);
        EXPECT_EQ(itemTexts(unit<QComboBox>(&window, "组合框3")), QStringList{QStringLiteral("家  庭")} + c.operators);
    }
}

// With nothing typed, 事由 and 补充说明 are stored as empty text, not NULL, as typeof shows. The amount
// is stored as 0, and month and year come from the date.
TEST_F(AddEntryWindowTest, OkWithNothingTypedStoresIncomeWithEmptyTextsAndTheDate)
{
    AddEntryWindow window;
    unit<QDateEdit>(&window, "日期框1")->setDate(QDate(2010, 6, 15));
    unit<QPushButton>(&window, "按钮1")->click();

    EXPECT_EQ(messages, QStringList{kAdded});
    const auto rows = query(QStringLiteral(
        "SELECT 收支, 日期, 事由, typeof(事由), 支配人员, 受益范围, 计划, 补充说明, typeof(补充说明), 金额, 月份, 年份 "
        "FROM 收支表"));
    ASSERT_EQ(rows.size(), 1);
    const QVariantList& r = rows[0];
    EXPECT_EQ(r[0].toString(), QStringLiteral("收入"));
    // The date is stored as ISO text with a zero time.
    EXPECT_EQ(r[1].toString(), QStringLiteral("2010-06-15T00:00:00"));
    EXPECT_EQ(r[2].toString(), QString());
    EXPECT_EQ(r[3].toString(), QStringLiteral("text"));  // the empty text, not a missing value
    EXPECT_EQ(r[4].toString(), QString());
    EXPECT_EQ(r[5].toString(), QString());
    EXPECT_EQ(r[6].toString(), QString());
    EXPECT_EQ(r[7].toString(), QString());
    EXPECT_EQ(r[8].toString(), QStringLiteral("text"));
    EXPECT_EQ(r[9].toDouble(), 0.0);
    // The month has no leading zero: the sixth month stores 6, not 06.
    EXPECT_EQ(r[10].toString(), QStringLiteral("6"));
    EXPECT_EQ(r[11].toString(), QStringLiteral("2010"));
    // The boxes stay as they were for the next entry.
    EXPECT_EQ(unit<QDateEdit>(&window, "日期框1")->date(), QDate(2010, 6, 15));
}

// Every text is stored as typed: a reason not in the table, blanks around a name, quotes and a
// line break. Only the leading number of the amount text is read, so 88.25元 stores 88.25.
TEST_F(AddEntryWindowTest, StoresEveryBoxAsTypedAndKeepsTheBoxes)
{
    addOperator(QStringLiteral("张三"), QStringLiteral("pw"));
    AddEntryWindow window;
    unit<QDateEdit>(&window, "日期框1")->setDate(QDate(2012, 3, 9));
    toolkit::setComboText(unit<QComboBox>(&window, "组合框1"), QStringLiteral("不在表里的事由"));
    toolkit::setComboText(unit<QComboBox>(&window, "组合框2"), QStringLiteral(" 张三 "));
    unit<QLineEdit>(&window, "编辑框1")->setText(QStringLiteral("88.25元"));
    toolkit::setComboText(unit<QComboBox>(&window, "组合框3"), QStringLiteral("家  庭"));
    toolkit::setComboText(unit<QComboBox>(&window, "组合框4"), QStringLiteral("否"));
    unit<QPlainTextEdit>(&window, "编辑框2")->setPlainText(QStringLiteral("两行\n说明 'x'"));
    unit<QPushButton>(&window, "按钮1")->click();

    EXPECT_EQ(messages, QStringList{kAdded});
    const auto rows = query(kRowsSql);
    ASSERT_EQ(rows.size(), 1);
    const QVariantList& r = rows[0];
    EXPECT_EQ(r[1].toString(), QStringLiteral("收入"));
    EXPECT_EQ(r[2].toString(), QStringLiteral("2012-03-09T00:00:00"));
    EXPECT_EQ(r[3].toString(), QStringLiteral("不在表里的事由"));
    // The blanks around the name are kept; nothing is trimmed.
    EXPECT_EQ(r[4].toString(), QStringLiteral(" 张三 "));
    EXPECT_EQ(r[5].toDouble(), 88.25);
    EXPECT_EQ(r[6].toString(), QStringLiteral("家  庭"));
    EXPECT_EQ(r[7].toString(), QStringLiteral("否"));
    EXPECT_EQ(r[8].toString(), QStringLiteral("两行\n说明 'x'"));
    EXPECT_EQ(r[9].toString(), QStringLiteral("3"));
    EXPECT_EQ(r[10].toString(), QStringLiteral("2012"));

    // After OK the boxes keep their contents for the next entry.
    EXPECT_EQ(toolkit::comboText(unit<QComboBox>(&window, "组合框1")), QStringLiteral("不在表里的事由"));
    EXPECT_EQ(unit<QLineEdit>(&window, "编辑框1")->text(), QStringLiteral("88.25元"));
    EXPECT_EQ(unit<QPlainTextEdit>(&window, "编辑框2")->toPlainText(), QStringLiteral("两行\n说明 'x'"));
}

TEST_F(AddEntryWindowTest, MonthAndYearTextsFollowTheDateWithoutLeadingZeros)
{
    struct Case {
        QDate date;
        const char* stored;
        const char* month;
        const char* year;
    };
    // Month ends, a leap day and a one-digit month, each stored with an unpadded month text and a
    // four-digit year.
    const Case cases[] = {
        {QDate(2011, 1, 1), "2011-01-01T00:00:00", "1", "2011"},
        {QDate(2011, 1, 31), "2011-01-31T00:00:00", "1", "2011"},
        {QDate(2010, 12, 31), "2010-12-31T00:00:00", "12", "2010"},
        {QDate(2009, 9, 5), "2009-09-05T00:00:00", "9", "2009"},
        {QDate(2000, 2, 29), "2000-02-29T00:00:00", "2", "2000"},
    };
    // One window serves all cases; the ledger is emptied before each click, so each case reads
    // exactly one row.
    AddEntryWindow window;
    auto* date = unit<QDateEdit>(&window, "日期框1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        exec(QStringLiteral("DELETE FROM 收支表"));
        date->setDate(c.date);
        unit<QPushButton>(&window, "按钮1")->click();
        const auto rows = query(QStringLiteral("SELECT 日期, 月份, 年份 FROM 收支表"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][0].toString(), QString::fromUtf8(c.stored));
        EXPECT_EQ(rows[0][1].toString(), QString::fromUtf8(c.month));
        EXPECT_EQ(rows[0][2].toString(), QString::fromUtf8(c.year));
    }
}

// The amount is the number at the start of the text, or 0 when the text starts with no digit,
// rounded to float. Example: 16777217 lies past 2^24, where floats step by 2, so it rounds to
// 16777216. 16777219 sits halfway between 16777218 and 16777220 and rounds to the even mantissa,
// 16777220.
TEST_F(AddEntryWindowTest, AmountsAreReadAsNumbersAndRoundedToSinglePrecision)
{
    struct Case {
        const char* typed;
        float stored;
    };
    const Case cases[] = {
        {"12.5", 12.5f},
        {"abc", 0.0f},
        {"", 0.0f},
        {"元12", 0.0f},
        {"16777217", 16777216.0f},  // one past what a float holds exactly: the nearest is kept
        {"16777219", 16777220.0f},
        {"0.1", 0.1f},
        {"123456.789", 123456.789f},
        {"3.14abc", 3.14f},
        {"-7.25", -7.25f},
        {"1e3", 1.0f},  // no exponent: the number stops before "e"
    };
    AddEntryWindow window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        exec(QStringLiteral("DELETE FROM 收支表"));
        // Cleared in each case so the check sees only this click's message.
        messages.clear();
        unit<QLineEdit>(&window, "编辑框1")->setText(QString::fromUtf8(c.typed));
        unit<QPushButton>(&window, "按钮1")->click();
        EXPECT_EQ(messages, QStringList{kAdded});
        const auto rows = query(QStringLiteral("SELECT 金额 FROM 收支表"));
        ASSERT_EQ(rows.size(), 1);
        // Stored exactly as the single-precision value, widened.
        EXPECT_EQ(rows[0][0].toDouble(), double(c.stored));
    }
}

// An amount no finite float holds is not stored as an infinity: the entry fails and the box
// keeps the text for the user to mend.
TEST_F(AddEntryWindowTest, AnAmountBeyondAFloatFailsAndStoresNothing)
{
    // forty is 1 followed by 39 zeros, above the largest float of about 3.4e38. The texts also
    // include its negative, a number just above the largest float and 400 nines.
    const QString forty = QStringLiteral("1") + QString(39, QLatin1Char('0'));
    AddEntryWindow window;
    auto* amount = unit<QLineEdit>(&window, "编辑框1");
    for (const QString& typed : {forty, QStringLiteral("-") + forty, QStringLiteral("340282356779733661637539395458142568448"),
                                 QString(400, QLatin1Char('9'))}) {
        SCOPED_TRACE(typed.left(50).toStdString());
        messages.clear();
        amount->setText(typed);
        unit<QPushButton>(&window, "按钮1")->click();
        EXPECT_EQ(messages, QStringList{kAddFailed});
        EXPECT_EQ(rowCount(), 0);
        // The typed text stays in the box after the failure.
        EXPECT_EQ(amount->text(), typed);
    }
    // The largest float is still an amount, and so is a mended one.
    struct Case {
        const char* typed;
        float stored;
    };
    // 3.4028235e38 rounds to the largest finite float and is stored; 12.5 then shows that the same
    // window stores again after the failures.
    for (const Case& c : {Case{"340282350000000000000000000000000000000", std::numeric_limits<float>::max()},
                          Case{"12.5", 12.5f}}) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        // Emptied so the one-row check counts only this case's row.
        exec(QStringLiteral("DELETE FROM 收支表"));
        amount->setText(QString::fromUtf8(c.typed));
        unit<QPushButton>(&window, "按钮1")->click();
        EXPECT_EQ(messages, QStringList{kAdded});
        const auto rows = query(QStringLiteral("SELECT 金额 FROM 收支表"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][0].toDouble(), double(c.stored));
    }
}

// The reason list follows the page, 收入表 on page 0 and 支出表 on page 1. The typed text survives each
// switch with no item selected, and the stored kind is the current page's short caption.
TEST_F(AddEntryWindowTest, PageChangeSwitchesReasonTableAndKindButKeepsTheText)
{
    AddEntryWindow window;
    auto* tabs = unit<QTabWidget>(&window, "高级选择夹1");
    auto* reasons = unit<QComboBox>(&window, "组合框1");
    toolkit::setComboText(reasons, QStringLiteral("手填"));

    struct Step {
        int page;
        const char* kind;
        QStringList items;
    };
    const Step steps[] = {
        {1, "支出", {QStringLiteral("伙食"), QStringLiteral("水电"), QStringLiteral("交通")}},
        {0, "收入", {QStringLiteral("工资"), QStringLiteral("奖金")}},
        {1, "支出", {QStringLiteral("伙食"), QStringLiteral("水电"), QStringLiteral("交通")}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.kind);
        tabs->setCurrentIndex(s.page);
        EXPECT_EQ(window.kindText(), QString::fromUtf8(s.kind));
        EXPECT_EQ(itemTexts(reasons), s.items);
        EXPECT_EQ(toolkit::comboText(reasons), QStringLiteral("手填"));
        // Index -1: the kept text is not matched to an item of the new list.
        EXPECT_EQ(reasons->currentIndex(), -1);
        exec(QStringLiteral("DELETE FROM 收支表"));
        unit<QPushButton>(&window, "按钮1")->click();
        const auto rows = query(QStringLiteral("SELECT 收支, 事由 FROM 收支表"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][0].toString(), QString::fromUtf8(s.kind));
        EXPECT_EQ(rows[0][1].toString(), QStringLiteral("手填"));
    }
}

// An empty reason table gives an empty list, yet a typed reason is still stored.
TEST_F(AddEntryWindowTest, AnEmptyReasonTableLeavesNoItemsAndATypedReasonIsStored)
{
    exec(QStringLiteral("DELETE FROM 收入表"));
    AddEntryWindow window;
    auto* reasons = unit<QComboBox>(&window, "组合框1");
    EXPECT_EQ(reasons->count(), 0);
    toolkit::setComboText(reasons, QStringLiteral("稿费"));
    unit<QPushButton>(&window, "按钮1")->click();
    EXPECT_EQ(messages, QStringList{kAdded});
    EXPECT_EQ(query(QStringLiteral("SELECT 事由 FROM 收支表")).value(0).value(0).toString(), QStringLiteral("稿费"));
}

// reasonTable maps only the exact texts 收入 and 支出 to their tables. Anything else, even a table's
// name or a text with a leading blank, gives an empty text.
TEST_F(AddEntryWindowTest, OnlyTheTwoReasonTablesAreEverOpened)
{
    struct Case {
        const char* kind;
        const char* table;
    };
    for (const Case& c : {Case{"收入", "收入表"}, Case{"支出", "支出表"}, Case{"收支", ""}, Case{"", ""},
                          Case{"用户", ""}, Case{"收入表", ""}, Case{" 收入", ""}}) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(reasonTable(QString::fromUtf8(c.kind)), QString::fromUtf8(c.table));
    }

    // A page whose short text names another table reads and writes no reasons through it.
    exec(QStringLiteral("INSERT INTO 收支表 (收支, 事由) VALUES ('收入', '旧')"));
    // The row inserted above lets any write through the wrong table show in the final count.
    AddEntryWindow window;
    auto* tabs = unit<QTabWidget>(&window, "高级选择夹1");
    // Page 1's short caption becomes 收支, which reasonTable maps to no table, so the list comes up
    // empty.
    toolkit::setPageTexts(tabs, 1, QStringLiteral("新增支出"), QStringLiteral("收支"));
    tabs->setCurrentIndex(1);
    EXPECT_EQ(unit<QComboBox>(&window, "组合框1")->count(), 0);
    toolkit::setComboText(unit<QComboBox>(&window, "组合框1"), QStringLiteral("新事由"));
    // A ReasonsWindow over this entry window; its add must leave 收支表 as it was.
    ReasonsWindow reasons(&window);
    reasons.onAddClicked();
    // Still only the row inserted before the window was built.
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM 收支表")).at(0).at(0).toInt(), 1);
}

// Two clicks with no change in between store two rows that are equal in every field but 编号.
TEST_F(AddEntryWindowTest, TwoOksStoreTwoEqualRowsWithDifferentNumbers)
{
    AddEntryWindow window;
    unit<QDateEdit>(&window, "日期框1")->setDate(QDate(2010, 5, 1));
    toolkit::setComboText(unit<QComboBox>(&window, "组合框1"), QStringLiteral("工资"));
    unit<QLineEdit>(&window, "编辑框1")->setText(QStringLiteral("100"));
    unit<QPushButton>(&window, "按钮1")->click();
    unit<QPushButton>(&window, "按钮1")->click();

    EXPECT_EQ(messages, (QStringList{kAdded, kAdded}));
    const auto rows = query(kRowsSql);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_NE(rows[0][0], rows[1][0]);
    // mid(1) drops 编号 and compares the remaining ten fields.
    EXPECT_EQ(rows[0].mid(1), rows[1].mid(1));
}

// A book whose ledger table refuses the entry: the failure text, no row, and after the book is
// mended a further OK stores exactly one row.
TEST_F(AddEntryWindowTest, ARefusedEntryShowsTheFailureTextAndLeavesNoRow)
{
    // fullTable is the ledger with every field the window writes; each mend step drops the broken
    // table and recreates it from this.
    const QString fullTable = QStringLiteral(
        "CREATE TABLE 收支表 (编号 INTEGER PRIMARY KEY AUTOINCREMENT, 收支 TEXT, 日期 DATETIME, 事由 TEXT, "
        "支配人员 TEXT, 受益范围 TEXT, 金额 REAL, 计划 TEXT, 补充说明 TEXT, 月份 TEXT, 年份 TEXT)");
    using Change = std::function<bool(testbook::TempBook&)>;
    // run turns an SQL text into a Change that executes it on the given book and reports success.
    const auto run = [](const QString& sql) -> Change { return [sql](testbook::TempBook& b) { return b.exec(sql); }; };
    struct Case {
        const char* name;
        Change breakBook;
        Change mendBook;
    };
    // Each case breaks the book one way: a middle field missing, inserts refused, or the last
    // field missing.
    const QList<Case> cases{
        {"a field the chain writes is missing",
         run(QStringLiteral("DROP TABLE 收支表; "
                            "CREATE TABLE 收支表 (编号 INTEGER PRIMARY KEY AUTOINCREMENT, 收支 TEXT, 日期 DATETIME, "
                            "事由 TEXT, 支配人员 TEXT, 受益范围 TEXT, 金额 REAL, 计划 TEXT, 月份 TEXT, 年份 TEXT)")),
         run(QStringLiteral("DROP TABLE 收支表; ") + fullTable)},
        {"the save is refused",
         [](testbook::TempBook& b) { return b.refuseWrites(QStringLiteral("收支表"), QStringLiteral("INSERT")); },
         [](testbook::TempBook& b) { return b.allowWrites(QStringLiteral("收支表"), QStringLiteral("INSERT")); }},
        {"the last field is missing",
         run(QStringLiteral("DROP TABLE 收支表; "
                            "CREATE TABLE 收支表 (编号 INTEGER PRIMARY KEY AUTOINCREMENT, 收支 TEXT, 日期 DATETIME, "
                            "事由 TEXT, 支配人员 TEXT, 受益范围 TEXT, 金额 REAL, 计划 TEXT, 补充说明 TEXT, 月份 TEXT)")),
         run(QStringLiteral("DROP TABLE 收支表; ") + fullTable)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        ASSERT_TRUE(c.breakBook(book));
        AddEntryWindow window;
        toolkit::setComboText(unit<QComboBox>(&window, "组合框1"), QStringLiteral("奖金"));
        unit<QPushButton>(&window, "按钮1")->click();
        // A single failure text and no row, so nothing partial is left behind.
        EXPECT_EQ(messages, QStringList{kAddFailed});
        EXPECT_EQ(rowCount(), 0);

        // Mended in place; the same open window then stores on its next click.
        ASSERT_TRUE(c.mendBook(book));
        unit<QLineEdit>(&window, "编辑框1")->setText(QStringLiteral("5"));
        unit<QPushButton>(&window, "按钮1")->click();
        EXPECT_EQ(messages, (QStringList{kAddFailed, kAdded}));
        const auto rows = query(QStringLiteral("SELECT 事由, 金额 FROM 收支表"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][0].toString(), QStringLiteral("奖金"));
        EXPECT_EQ(rows[0][1].toDouble(), 5.0);
        // Emptied so the next case starts with no rows in the restored table.
        exec(QStringLiteral("DELETE FROM 收支表"));
    }
}

// With the book file gone, both pages list no reasons and 组合框3 holds only 家  庭, and OK reports
// failure.
TEST_F(AddEntryWindowTest, WithoutTheBookTheBoxesStayEmptyAndOkFails)
{
    // Removes the fixture's copy, which bookPath names.
    ASSERT_TRUE(QFile::remove(bookPath()));
    AddEntryWindow window;
    EXPECT_EQ(unit<QComboBox>(&window, "组合框1")->count(), 0);
    EXPECT_EQ(unit<QComboBox>(&window, "组合框2")->count(), 0);
    EXPECT_EQ(itemTexts(unit<QComboBox>(&window, "组合框3")), QStringList{QStringLiteral("家  庭")});
    unit<QTabWidget>(&window, "高级选择夹1")->setCurrentIndex(1);
    EXPECT_EQ(unit<QComboBox>(&window, "组合框1")->count(), 0);
    unit<QPushButton>(&window, "按钮1")->click();
    EXPECT_EQ(messages, QStringList{kAddFailed});
}

// The reason list is read when the window is built and on a page change, not when the reasons
// window edits the table. The handler drives the reasons window: it sees the typed 利息, adds it,
// deletes 奖金 and cancels.
TEST_F(AddEntryWindowTest, ReasonsChangedMeanwhileShowOnlyAfterAPageChange)
{
    AddEntryWindow window;
    auto* reasons = unit<QComboBox>(&window, "组合框1");
    toolkit::setComboText(reasons, QStringLiteral("利息"));
    QStringList seenInReasonsWindow;
    onWindow = [&](QWidget* loaded) {
        auto* dialog = qobject_cast<ReasonsWindow*>(loaded);
        ASSERT_NE(dialog, nullptr);
        seenInReasonsWindow << unit<QLineEdit>(dialog, "编辑框1")->text();
        dialog->onAddClicked();  // adds 利息
        unit<QLineEdit>(dialog, "编辑框1")->setText(QStringLiteral("奖金"));
        dialog->onDeleteClicked();
        dialog->onCancel();
    };
    unit<QPushButton>(&window, "按钮3")->click();
    EXPECT_EQ(loadedWindows, QStringList{QStringLiteral("ReasonsWindow")});
    EXPECT_EQ(seenInReasonsWindow, QStringList{QStringLiteral("利息")});
    // Only the deletion raised a message; the add raised none.
    EXPECT_EQ(messages, QStringList{QStringLiteral("删除奖金成功！")});

    // The box still lists what it had.
    EXPECT_EQ(itemTexts(reasons), (QStringList{QStringLiteral("工资"), QStringLiteral("奖金")}));
    EXPECT_EQ(toolkit::comboText(reasons), QStringLiteral("利息"));

    auto* tabs = unit<QTabWidget>(&window, "高级选择夹1");
    // Switching away and back reloads 收入表, so 奖金 is gone and 利息 is listed.
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(0);
    EXPECT_EQ(itemTexts(reasons), (QStringList{QStringLiteral("工资"), QStringLiteral("利息")}));

    // A new window reads the changed table at once.
    AddEntryWindow again;
    EXPECT_EQ(itemTexts(unit<QComboBox>(&again, "组合框1")), (QStringList{QStringLiteral("工资"), QStringLiteral("利息")}));
}

// The 新增收支 menu action and the tool bar action each hide the ledger list and every panel and
// disable 修改收支 before the add window shows, and each opens it on income.
TEST_F(AddEntryWindowTest, OpensFromTheMenuAndTheToolBarWithAnEmptyViewArea)
{
    frame::setCurrentOperator(QStringLiteral("张三"));
    MainWindow main;
    main.showLedger();
    // These are checked from inside the handler while the add window is loaded.
    auto* ledgerList = main.findChild<QWidget*>(QStringLiteral("超级列表框1"));
    auto* editAction = main.findChild<QAction*>(QStringLiteral("action修改收支"));
    ASSERT_NE(ledgerList, nullptr);
    ASSERT_NE(editAction, nullptr);

    struct Case {
        const char* name;
        const char* action;
    };
    for (const Case& c : {Case{"menu", "action新增收支"}, Case{"tool bar", "tool增加收支"}}) {
        SCOPED_TRACE(c.name);
        // Shows the ledger again, so each case starts with the list visible.
        main.showLedger();
        ASSERT_FALSE(ledgerList->isHidden());
        QStringList seen;
        onWindow = [&](QWidget* loaded) {
            auto* entry = qobject_cast<AddEntryWindow*>(loaded);
            ASSERT_NE(entry, nullptr);
            // The view area is emptied before the window shows.
            EXPECT_TRUE(ledgerList->isHidden());
            EXPECT_FALSE(editAction->isEnabled());
            for (QWidget* panel : main.panels())
                EXPECT_TRUE(panel->isHidden()) << panel->objectName().toStdString();
            // The case name is typed as the reason, which tells the two stored rows apart.
            toolkit::setComboText(unit<QComboBox>(entry, "组合框1"), QString::fromUtf8(c.name));
            unit<QPushButton>(entry, "按钮1")->click();
            seen << entry->kindText();
            entry->onCancel();
        };
        auto* action = main.findChild<QAction*>(QString::fromUtf8(c.action));
        ASSERT_NE(action, nullptr);
        action->trigger();
        EXPECT_EQ(seen, QStringList{QStringLiteral("收入")});
        // The list stays hidden after the add window is gone.
        EXPECT_TRUE(ledgerList->isHidden());
    }
    EXPECT_EQ(messages, (QStringList{kAdded, kAdded}));
    const auto rows = query(QStringLiteral("SELECT 事由 FROM 收支表 ORDER BY 编号"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("menu"));
    EXPECT_EQ(rows[1][0].toString(), QStringLiteral("tool bar"));
}

// Apostrophes are stored as typed. The reason inserted with a doubled quote lists with a single
// quote at index 2, after the two seeded items. Index 1 of 组合框3 is the operator, after 家  庭.
TEST_F(AddEntryWindowTest, NamesWithApostrophesAreStoredLikeAnyOther)
{
    addOperator(QStringLiteral("O'Brien"), QStringLiteral("pw"));
    exec(QStringLiteral("INSERT INTO 收入表 (项目) VALUES ('妈妈''s 红包')"));
    AddEntryWindow window;
    EXPECT_EQ(unit<QComboBox>(&window, "组合框1")->itemText(2), QStringLiteral("妈妈's 红包"));
    unit<QComboBox>(&window, "组合框1")->setCurrentIndex(2);
    unit<QComboBox>(&window, "组合框2")->setCurrentIndex(0);
    unit<QComboBox>(&window, "组合框3")->setCurrentIndex(1);
    unit<QPushButton>(&window, "按钮1")->click();
    EXPECT_EQ(messages, QStringList{kAdded});
    const auto rows = query(QStringLiteral("SELECT 事由, 支配人员, 受益范围 FROM 收支表"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QVariantList{QStringLiteral("妈妈's 红包"), QStringLiteral("O'Brien"), QStringLiteral("O'Brien")}));
}

} // namespace
