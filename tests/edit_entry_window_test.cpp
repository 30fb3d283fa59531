/*
 * Checks EditEntryWindow, which is opened on the current row of MainWindow's ledger: how it fills
 * its form from the 收支表 row whose key the ledger gives it, and how 按钮1 rewrites that same row.
 * Rows are inserted with addEntry, ledgerOn shows the ledger with that row current, and only then
 * is the window built from main.ledgerView().currentKey(). Each test depends on that order.
 * Results are read back with kRowsSql or narrower queries and compared field by field, while
 * messages holds the success and failure texts.
 */
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstring>
#include <limits>

#include "frame/Session.h"
#include "WindowFixture.h"
#include "app/MainWindow.h"
#include "ledger/EditEntryWindow.h"
#include "toolkit/Combo.h"
#include "toolkit/ReportList.h"
#include "toolkit/TabStrip.h"

namespace {

// Shown after each successful press of 按钮1; kEditFailed is shown after each failed one.
const QString kEdited = QStringLiteral("收支情况修改成功。");
const QString kEditFailed = QStringLiteral("收支情况修改失败。");

// Selects the key and the ten fields a rewrite touches, in key order, so whole rows can be
// compared before and after.
const QString kRowsSql = QStringLiteral(
    "SELECT 编号, 收支, 日期, 事由, 支配人员, 金额, 受益范围, 计划, 补充说明, 月份, 年份 FROM 收支表 ORDER BY 编号");

class EditEntryWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Sets the same operator name that addEntry stores as 支配人员.
        frame::setCurrentOperator(QStringLiteral("张三"));
    }

    // One entry as the entry window stores it; returns its 编号.
    qint64 addEntry(const QString& kind, const QString& date, const QString& reason, double amount,
                    const QString& remark = QStringLiteral("备注"))
    {
        // Month and year come from the first ten characters of the date, e.g. 2011-02-03T10:20:30
        // gives 月份 "2" and 年份 "2011", as strings without leading zeros.
        const QDate d = QDate::fromString(date.left(10), Qt::ISODate);
        exec(QStringLiteral("INSERT INTO 收支表 (收支, 日期, 事由, 支配人员, 金额, 受益范围, 计划, 补充说明, 月份, 年份) "
                            "VALUES (?, ?, ?, '张三', ?, '家  庭', '是', ?, ?, ?)"),
             {kind, date, reason, amount, remark, QString::number(d.month()), QString::number(d.year())});
        // max(编号) is taken as the key of the row just inserted.
        return query(QStringLiteral("SELECT max(编号) FROM 收支表")).at(0).at(0).toLongLong();
    }

    // The ledger view shown with the row of the given 编号 current.
    toolkit::ReportList* ledgerOn(MainWindow& main, qint64 number)
    {
        // Shows and flushes the ledger, then scans column 0 for the key's text and makes that row
        // current; if no row matches, the current row is left as it was.
        main.showLedger();
        auto* list = main.findChild<toolkit::ReportList*>(QStringLiteral("超级列表框1"));
        list->flush();
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->cellText(row, 0) == QString::number(number))
                list->setCurrentRow(row);
        return list;
    }
};

TEST_F(EditEntryWindowTest, ShowsTheEntryOnThePageItsKindNames)
{
    struct Case {
        const char* kind;  // null: a missing value
        int page;
    };
    // Only the exact text 支出 selects page 1; an empty text, another word, a leading blank and a
    // null value all fall back to page 0.
    const Case cases[] = {{"支出", 1}, {"收入", 0}, {"", 0}, {"其他", 0}, {" 支出", 0}, {nullptr, 0}};
    MainWindow main;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind ? c.kind : "(null)");
        // Each row is added with a null kind and its 收支 set afterwards, so the null case stores a
        // real SQL null.
        const qint64 number = addEntry(QString(), QStringLiteral("2010-06-15T00:00:00"), QStringLiteral("事"), 1);
        exec(QStringLiteral("UPDATE 收支表 SET 收支 = ? WHERE 编号 = ?"),
             {c.kind ? QVariant(QString::fromUtf8(c.kind)) : QVariant(), number});
        ledgerOn(main, number);
        EditEntryWindow window(main.ledgerView().currentKey(), &main);
        EXPECT_EQ(unit<QTabWidget>(&window, "高级选择夹1")->currentIndex(), c.page);
    }
}

TEST_F(EditEntryWindowTest, FillsTheFormFromTheRowFound)
{
    // Rows on both sides of the target show the form is filled from the matching key, not from the
    // first or last row.
    addEntry(QStringLiteral("收入"), QStringLiteral("2010-01-01T00:00:00"), QStringLiteral("别的"), 1);
    // 12.5f is exact in float, so the box shows 12.5; the apostrophe and the line break show the
    // reason and remark load unchanged.
    const qint64 number = addEntry(QStringLiteral("支出"), QStringLiteral("2011-02-03T10:20:30"),
                                   QStringLiteral("O'Neil 的书"), double(12.5f), QStringLiteral("第一行\n第二行"));
    addEntry(QStringLiteral("收入"), QStringLiteral("2012-01-01T00:00:00"), QStringLiteral("又一个"), 2);
    MainWindow main;
    ledgerOn(main, number);
    EditEntryWindow window(main.ledgerView().currentKey(), &main);

    EXPECT_EQ(window.windowTitle(), QStringLiteral("修改收支"));
    EXPECT_EQ(window.pos(), QPoint(50, 50));
    EXPECT_EQ(window.size(), QSize(330, 228));
    // The edit window has no 按钮3.
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("按钮3")), nullptr);
    auto* tabs = unit<QTabWidget>(&window, "高级选择夹1");
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("修改收入"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("修改支出"));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(toolkit::comboText(unit<QComboBox>(&window, "组合框1")), QStringLiteral("O'Neil 的书"));
    EXPECT_EQ(toolkit::comboText(unit<QComboBox>(&window, "组合框2")), QStringLiteral("张三"));
    EXPECT_EQ(unit<QLineEdit>(&window, "编辑框1")->text(), QStringLiteral("12.5"));
    EXPECT_EQ(toolkit::comboText(unit<QComboBox>(&window, "组合框3")), QStringLiteral("家  庭"));
    EXPECT_EQ(toolkit::comboText(unit<QComboBox>(&window, "组合框4")), QStringLiteral("是"));
    EXPECT_EQ(unit<QPlainTextEdit>(&window, "编辑框2")->toPlainText(), QStringLiteral("第一行\n第二行"));
    EXPECT_EQ(unit<QDateEdit>(&window, "日期框1")->date(), QDate(2011, 2, 3));
    // No box has items: the user types every text.
    for (const char* name : {"组合框1", "组合框2", "组合框3", "组合框4"})
        EXPECT_EQ(unit<QComboBox>(&window, name)->count(), 0) << name;
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(EditEntryWindowTest, OkRewritesTheTenFieldsOfTheSameRow)
{
    const qint64 first = addEntry(QStringLiteral("收入"), QStringLiteral("2010-06-15T00:00:00"), QStringLiteral("工资"), 100);
    const qint64 number = addEntry(QStringLiteral("收入"), QStringLiteral("2010-06-20T00:00:00"), QStringLiteral("奖金"), 50);
    const auto before = query(kRowsSql);
    MainWindow main;
    ledgerOn(main, number);
    EditEntryWindow window(main.ledgerView().currentKey(), &main);

    unit<QTabWidget>(&window, "高级选择夹1")->setCurrentIndex(1);
    unit<QDateEdit>(&window, "日期框1")->setDate(QDate(2011, 1, 31));
    toolkit::setComboText(unit<QComboBox>(&window, "组合框1"), QStringLiteral("伙食"));
    toolkit::setComboText(unit<QComboBox>(&window, "组合框2"), QStringLiteral("李四"));
    // 16777217 is 2^24+1, the first integer a float cannot hold; the expected 16777216.0 shows
    // that the typed amount passes through float before it is stored.
    unit<QLineEdit>(&window, "编辑框1")->setText(QStringLiteral("16777217"));
    toolkit::setComboText(unit<QComboBox>(&window, "组合框3"), QStringLiteral("李四"));
    toolkit::setComboText(unit<QComboBox>(&window, "组合框4"), QStringLiteral("否"));
    unit<QPlainTextEdit>(&window, "编辑框2")->setPlainText(QString());
    unit<QPushButton>(&window, "按钮1")->click();

    EXPECT_EQ(messages, QStringList{kEdited});
    const auto rows = query(kRowsSql);
    ASSERT_EQ(rows.size(), 2);
    // The other row must be untouched.
    EXPECT_EQ(rows[0], before[0]);
    EXPECT_EQ(rows[0][0].toLongLong(), first);
    const QVariantList expected{number,
                                QStringLiteral("支出"),
                                QStringLiteral("2011-01-31T00:00:00"),
                                QStringLiteral("伙食"),
                                QStringLiteral("李四"),
                                16777216.0,
                                QStringLiteral("李四"),
                                QStringLiteral("否"),
                                QString(),
                                QStringLiteral("1"),
                                QStringLiteral("2011")};
    ASSERT_EQ(rows[1].size(), expected.size());
    // Compared as strings, so a field read back as a number or as text with the same content still
    // matches.
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rows[1][i].toString(), expected[i].toString()) << i;

    // Pressed again, the same row is rewritten; no row is added.
    unit<QLineEdit>(&window, "编辑框1")->setText(QStringLiteral("7"));
    unit<QPushButton>(&window, "按钮1")->click();
    EXPECT_EQ(messages, (QStringList{kEdited, kEdited}));
    const auto again = query(kRowsSql);
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again[1][0].toLongLong(), number);
    EXPECT_EQ(again[1][5].toDouble(), 7.0);
    // The form is left as it was.
    EXPECT_EQ(toolkit::comboText(unit<QComboBox>(&window, "组合框1")), QStringLiteral("伙食"));
}

TEST_F(EditEntryWindowTest, ADateInAnotherMonthMovesMonthAndYear)
{
    struct Case {
        QDate date;
        const char* month;
        const char* year;
    };
    const qint64 number = addEntry(QStringLiteral("支出"), QStringLiteral("2010-06-15T00:00:00"), QStringLiteral("伙食"), 3);
    MainWindow main;
    ledgerOn(main, number);
    EditEntryWindow window(main.ledgerView().currentKey(), &main);
    // Each chosen date rewrites 日期 as its ISO date with T00:00:00, and 月份 and 年份 without leading
    // zeros, e.g. 2011-01-09 gives "1" and "2011". The same window is used for all three presses.
    for (const Case& c : {Case{QDate(2010, 12, 1), "12", "2010"}, Case{QDate(2011, 1, 9), "1", "2011"},
                          Case{QDate(2009, 7, 31), "7", "2009"}}) {
        SCOPED_TRACE(c.month);
        unit<QDateEdit>(&window, "日期框1")->setDate(c.date);
        unit<QPushButton>(&window, "按钮1")->click();
        const auto rows = query(QStringLiteral("SELECT 日期, 月份, 年份 FROM 收支表 WHERE 编号 = ?"), {number});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][0].toString(), c.date.toString(Qt::ISODate) + QStringLiteral("T00:00:00"));
        EXPECT_EQ(rows[0][1].toString(), QString::fromUtf8(c.month));
        EXPECT_EQ(rows[0][2].toString(), QString::fromUtf8(c.year));
    }
}

// An OK that changes nothing keeps the stored amount exactly, whatever its shortest text.
TEST_F(EditEntryWindowTest, AnUnchangedOkKeepsTheAmountBitForBit)
{
    // Values span the float range: the smallest subnormal 7e-45f, the smallest normal
    // 1.17549435e-38f, values near the largest 3.4e38f, negatives and zero, each inserted as its
    // exact double.
    const float amounts[] = {0.1f,     123456.789f, 1e-3f,   16777216.0f, 0.3f,     -2.675f, 99999.99f,
                             3.4e38f,  1e20f,       1e-7f,   1.17549435e-38f, 7e-45f, 1234567.9f, 0.0f,
                             7.03853069e-26f};  // the last one: the shortest float digits read through a double miss it
    MainWindow main;
    for (const float amount : amounts) {
        SCOPED_TRACE(amount);
        const qint64 number =
            addEntry(QStringLiteral("收入"), QStringLiteral("2010-06-15T00:00:00"), QStringLiteral("工资"), double(amount));
        ledgerOn(main, number);
        messages.clear();
        EditEntryWindow window(main.ledgerView().currentKey(), &main);
        unit<QPushButton>(&window, "按钮1")->click();
        EXPECT_EQ(messages, QStringList{kEdited});
        const double stored =
            query(QStringLiteral("SELECT 金额 FROM 收支表 WHERE 编号 = ?"), {number}).at(0).at(0).toDouble();
        // The stored double is narrowed back to float and compared byte for byte, and the double
        // is compared too. The amount text the window shows must therefore read back to the same
        // float.
        const float back = float(stored);
        EXPECT_EQ(std::memcmp(&back, &amount, sizeof amount), 0)
            << unit<QLineEdit>(&window, "编辑框1")->text().toStdString();
        EXPECT_EQ(stored, double(amount));
    }
}

// A row that holds an infinite amount (stored before amounts were checked) shows it, and OK
// fails until the user types a real amount: it never becomes 0 on the way.
TEST_F(EditEntryWindowTest, AnInfiniteAmountIsNeverRewrittenAsZero)
{
    const QString rowSql = QStringLiteral("SELECT 事由, 金额 FROM 收支表 WHERE 编号 = ?");
    MainWindow main;
    for (const double stored : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(stored);
        const qint64 number = addEntry(QStringLiteral("支出"), QStringLiteral("2010-06-15T00:00:00"), QStringLiteral("伙食"), stored);
        const auto before = query(rowSql, {number});
        ASSERT_EQ(before.value(0).value(1).toDouble(), stored);
        ledgerOn(main, number);
        messages.clear();
        EditEntryWindow window(main.ledgerView().currentKey(), &main);
        auto* amount = unit<QLineEdit>(&window, "编辑框1");
        // The reason is changed so that any write that got through would show in the row.
        toolkit::setComboText(unit<QComboBox>(&window, "组合框1"), QStringLiteral("改了"));

        // Each infinity is tried twice: with the text the box shows for it, and with 1 followed by
        // 39 zeros, i.e. 1e39, beyond the largest float. Both must fail and leave the row as it
        // was.
        for (const QString& typed : {amount->text(), QStringLiteral("1") + QString(39, QLatin1Char('0'))}) {
            amount->setText(typed);
            unit<QPushButton>(&window, "按钮1")->click();
            // value(size-1) gives the last message, or an empty string if there is none.
            EXPECT_EQ(messages.value(messages.size() - 1), kEditFailed) << typed.toStdString();
            EXPECT_EQ(query(rowSql, {number}), before);
        }
        // A real amount then succeeds, and the changed reason is written with it.
        amount->setText(QStringLiteral("12"));
        unit<QPushButton>(&window, "按钮1")->click();
        EXPECT_EQ(messages, (QStringList{kEditFailed, kEditFailed, kEdited}));
        EXPECT_EQ(query(rowSql, {number}), (QList<QVariantList>{{QStringLiteral("改了"), 12.0}}));
    }
}

// An OK that leaves the date box alone writes back the date fields exactly as they were loaded;
// a date chosen afterwards is written as the add window writes it.
TEST_F(EditEntryWindowTest, AnUnchangedDateBoxKeepsTheStoredDateFields)
{
    struct Case {
        const char* name;
        QVariant date;
        const char* month;
        const char* year;
    };
    // Each row stores 日期, 月份 and 年份 as given, including a null date and a month and year that
    // disagree with the date. Two presses with the date box untouched must leave all three as
    // loaded, while the reason change is still written.
    const Case cases[] = {
        {"a time of day", QStringLiteral("2011-02-03T10:20:30"), "2", "2011"},
        {"no date at all", QVariant(), "5", "2009"},
        {"month and year that do not follow the date", QStringLiteral("2010-06-15T00:00:00"), "1", "1999"},
        {"the last second of a year", QStringLiteral("2012-12-31T23:59:59"), "12", "2012"},
    };
    const QString dateSql = QStringLiteral("SELECT 日期, 月份, 年份 FROM 收支表 WHERE 编号 = ?");
    MainWindow main;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("INSERT INTO 收支表 (收支, 日期, 事由, 金额, 月份, 年份) VALUES ('收入', ?, '工资', 5, ?, ?)"),
             {c.date, QString::fromUtf8(c.month), QString::fromUtf8(c.year)});
        const qint64 number = query(QStringLiteral("SELECT max(编号) FROM 收支表")).at(0).at(0).toLongLong();
        const auto before = query(dateSql, {number});
        ledgerOn(main, number);
        messages.clear();
        EditEntryWindow window(main.ledgerView().currentKey(), &main);
        toolkit::setComboText(unit<QComboBox>(&window, "组合框1"), QStringLiteral("奖金"));
        unit<QPushButton>(&window, "按钮1")->click();
        unit<QPushButton>(&window, "按钮1")->click();
        EXPECT_EQ(messages, (QStringList{kEdited, kEdited}));
        EXPECT_EQ(query(dateSql, {number}), before);
        EXPECT_EQ(query(QStringLiteral("SELECT 事由 FROM 收支表 WHERE 编号 = ?"), {number}).at(0).at(0).toString(),
                  QStringLiteral("奖金"));

        // Once a date is chosen, all three fields are rewritten from it: 2013-04-05 gives
        // T00:00:00, "4" and "2013".
        unit<QDateEdit>(&window, "日期框1")->setDate(QDate(2013, 4, 5));
        unit<QPushButton>(&window, "按钮1")->click();
        EXPECT_EQ(query(dateSql, {number}),
                  (QList<QVariantList>{{QStringLiteral("2013-04-05T00:00:00"), QStringLiteral("4"), QStringLiteral("2013")}}));
    }
}

TEST_F(EditEntryWindowTest, WithNoCurrentRowItFailsPlainlyAndChangesNothing)
{
    addEntry(QStringLiteral("支出"), QStringLiteral("2010-06-15T00:00:00"), QStringLiteral("伙食"), 3);
    const auto before = query(kRowsSql);
    MainWindow main;
    struct Case {
        const char* name;
        std::function<void(toolkit::ReportList*)> prepare;
    };
    // The three cases leave currentKey with nothing to load: no ledger shown, a ledger with no
    // current row, and a current row whose entry was deleted after it was chosen. They run in
    // order on the same main window.
    const QList<Case> cases{
        {"the list never filled", [](toolkit::ReportList*) {}},
        {"filled, no row chosen", [&](toolkit::ReportList*) { main.showLedger(); }},
        {"the row's entry deleted meanwhile",
         [&](toolkit::ReportList* list) {
             main.showLedger();
             list->setCurrentRow(0);
             exec(QStringLiteral("DELETE FROM 收支表"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        c.prepare(main.findChild<toolkit::ReportList*>(QStringLiteral("超级列表框1")));
        EditEntryWindow window(main.ledgerView().currentKey(), &main);
        for (const char* name : {"组合框1", "组合框2", "组合框3", "组合框4"})
            EXPECT_EQ(toolkit::comboText(unit<QComboBox>(&window, name)), QString()) << name;
        EXPECT_EQ(unit<QLineEdit>(&window, "编辑框1")->text(), QString());
        EXPECT_EQ(unit<QPlainTextEdit>(&window, "编辑框2")->toPlainText(), QString());
        EXPECT_EQ(unit<QTabWidget>(&window, "高级选择夹1")->currentIndex(), 0);
        toolkit::setComboText(unit<QComboBox>(&window, "组合框1"), QStringLiteral("不该写入"));
        // Both presses must fail, and the reason typed into the empty form must not be written
        // anywhere.
        unit<QPushButton>(&window, "按钮1")->click();
        unit<QPushButton>(&window, "按钮1")->click();
        EXPECT_EQ(messages, (QStringList{kEditFailed, kEditFailed}));
        const auto now = query(kRowsSql);
        if (now.isEmpty())
            continue;  // deleted by the case itself
        EXPECT_EQ(now, before);
    }
}

TEST_F(EditEntryWindowTest, ARefusedRewriteShowsTheFailureTextAndKeepsTheRow)
{
    const qint64 number = addEntry(QStringLiteral("收入"), QStringLiteral("2010-06-15T00:00:00"), QStringLiteral("工资"), 100);
    const auto before = query(kRowsSql);
    // UPDATE is refused on 收支表 before the window opens; allowWrites later lets the same window,
    // with the form as typed, succeed.
    ASSERT_TRUE(book.refuseWrites(QStringLiteral("收支表"), QStringLiteral("UPDATE")));
    MainWindow main;
    ledgerOn(main, number);
    EditEntryWindow window(main.ledgerView().currentKey(), &main);
    toolkit::setComboText(unit<QComboBox>(&window, "组合框1"), QStringLiteral("奖金"));
    unit<QPushButton>(&window, "按钮1")->click();
    EXPECT_EQ(messages, QStringList{kEditFailed});
    EXPECT_EQ(query(kRowsSql), before);

    ASSERT_TRUE(book.allowWrites(QStringLiteral("收支表"), QStringLiteral("UPDATE")));
    unit<QPushButton>(&window, "按钮1")->click();
    EXPECT_EQ(messages, (QStringList{kEditFailed, kEdited}));
    EXPECT_EQ(query(QStringLiteral("SELECT 事由 FROM 收支表")).at(0).at(0).toString(), QStringLiteral("奖金"));
}

TEST_F(EditEntryWindowTest, OpensFromTheMenuAndFromAnActivatedRow)
{
    // Rows are inserted out of date order. The expected texts show that the ledger lists them by
    // date: row 0 is 一号, row 1 二号, row 2 三号.
    addEntry(QStringLiteral("收入"), QStringLiteral("2010-06-03T00:00:00"), QStringLiteral("三号"), 3);
    addEntry(QStringLiteral("收入"), QStringLiteral("2010-06-01T00:00:00"), QStringLiteral("一号"), 1);
    addEntry(QStringLiteral("支出"), QStringLiteral("2010-06-02T00:00:00"), QStringLiteral("二号"), 2);
    MainWindow main;
    main.resize(800, 500);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    auto* editAction = unit<QAction>(&main, "action修改收支");
    auto* list = unit<toolkit::ReportList>(&main, "超级列表框1");

    QStringList shown;
    // Every EditEntryWindow reported through onWindow is recorded by its reason and closed with
    // onCancel, so each opening path adds one name to shown.
    onWindow = [&](QWidget* loaded) {
        auto* edit = qobject_cast<EditEntryWindow*>(loaded);
        ASSERT_NE(edit, nullptr);
        shown << toolkit::comboText(unit<QComboBox>(edit, "组合框1"));
        // The ledger stays behind the dialog.
        EXPECT_FALSE(list->isHidden());
        edit->onCancel();
    };

    // Outside the ledger view the menu item is disabled.
    EXPECT_FALSE(editAction->isEnabled());
    // Triggering tool明细浏览 shows the ledger, which enables action修改收支.
    unit<QAction>(&main, "tool明细浏览")->trigger();
    EXPECT_TRUE(editAction->isEnabled());
    list->flush();
    QApplication::processEvents();

    list->setCurrentRow(1);
    editAction->trigger();
    EXPECT_EQ(shown, QStringList{QStringLiteral("二号")});

    // A click, then a double click on the third row.
    const QModelIndex third = list->model()->index(2, 2);
    // Column 2 of row 2 is clicked to make the row current, then double-clicked to activate it.
    const QPoint at = list->visualRect(third).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("二号"), QStringLiteral("三号")}));
    EXPECT_EQ(list->currentRow(), 2);

    // Enter on the current row activates it as well.
    list->setCurrentRow(0);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("二号"), QStringLiteral("三号"), QStringLiteral("一号")}));
    // One window is loaded for each of the three opening paths.
    EXPECT_EQ(loadedWindows.size(), 3);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(EditEntryWindowTest, TheLedgerShowsAnEditOnlyWhenShownAgain)
{
    const qint64 number = addEntry(QStringLiteral("收入"), QStringLiteral("2010-06-15T00:00:00"), QStringLiteral("工资"), 100);
    MainWindow main;
    auto* list = ledgerOn(main, number);
    // The loaded window changes the reason, presses OK and closes, all inside onEditEntryMenu.
    onWindow = [&](QWidget* loaded) {
        auto* edit = qobject_cast<EditEntryWindow*>(loaded);
        ASSERT_NE(edit, nullptr);
        toolkit::setComboText(unit<QComboBox>(edit, "组合框1"), QStringLiteral("年终奖"));
        unit<QPushButton>(edit, "按钮1")->click();
        edit->onCancel();
    };
    main.onEditEntryMenu();
    EXPECT_EQ(messages, QStringList{kEdited});
    // The open list still shows its old cell in column 4 until showLedger and flush rebuild it.
    EXPECT_EQ(list->cellText(0, 4), QStringLiteral("工资"));
    main.showLedger();
    list->flush();
    EXPECT_EQ(list->cellText(0, 4), QStringLiteral("年终奖"));
}

} // namespace
