// The bank overview (tool-bar 银行、投资) and the bank detail (明 细), through the main window.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "ListTooltip.h"
#include "MainWindowFixture.h"
#include "app/MainWindow.h"
#include "toolkit/ReportList.h"

namespace {

using toolkit::ReportList;

// Shows the main window and looks up its three report lists and the bank selector once. The
// overview and the detail reuse these same widgets, and the detail rewrites the balance list in
// place.
class BankOverviewTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        main->show();
        balances = child<ReportList>("超级列表框2");
        loans = child<ReportList>("超级列表框3");
        trades = child<ReportList>("超级列表框4");
        selector = child<QComboBox>("组合框1");
    }

    // Clicks the 明 细 button with the mouse. Asserting visibility first makes a test fail if it
    // presses the detail before the overview has shown its panels.
    void pressDetail()
    {
        auto* button = child<QPushButton>("按钮6");
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Writes one 存贷 row directly with bound values. A row without an explicit date gets 2010-06-15
    // at midnight, which the detail shows as 2010年6月15日.
    void addOperation(const QString& bank, const QString& kind, double amount, const QString& remark = QString(),
                      const QString& date = QStringLiteral("2010-06-15T00:00:00"))
    {
        exec(QStringLiteral("INSERT INTO 存贷 (银行, 日期, 备注, 金额, 存贷) VALUES (?, ?, ?, ?, ?)"),
             {bank, date, remark, amount, kind});
    }
    void addBank(const QString& bank) { exec(QStringLiteral("INSERT INTO 银行 (银行) VALUES (?)"), {bank}); }

    // Reads every column, hidden ones included, so each line starts with the empty text of column
    // 0.
    static QStringList row(const ReportList* list, int r)
    {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->cellText(r, c);
        return cells;
    }
    static QList<QStringList> rows(const ReportList* list)
    {
        QList<QStringList> all;
        for (int r = 0; r < list->rowCount(); ++r)
            all << row(list, r);
        return all;
    }
    // Each column as "title width", for comparison with kOverviewColumns and kDetailColumns.
    static QStringList columns(const ReportList* list)
    {
        QStringList out;
        for (int c = 0; c < list->columnCount(); ++c)
            out << QStringLiteral("%1 %2").arg(list->columnTitle(c)).arg(list->columnWidth(c));
        return out;
    }

    ReportList* balances = nullptr;
    ReportList* loans = nullptr;
    ReportList* trades = nullptr;
    QComboBox* selector = nullptr;
};

// A line of the balance list: hidden column 0, number, bank, deposit, loan, remark.
QStringList line(const char* number, const char* bank, const char* deposit, const char* loan, const char* remark = "")
{
    return {QString(), QString::fromUtf8(number), QString::fromUtf8(bank), QString::fromUtf8(deposit),
            QString::fromUtf8(loan), QString::fromUtf8(remark)};
}

// A line of the detail: hidden column 0, number, bank, kind, amount, date, remark.
QStringList detail(const char* number, const char* bank, const char* kind, const char* amount, const char* date = "",
                   const char* remark = "")
{
    return {QString(),
            QString::fromUtf8(number),
            QString::fromUtf8(bank),
            QString::fromUtf8(kind),
            QString::fromUtf8(amount),
            QString::fromUtf8(date),
            QString::fromUtf8(remark)};
}

// The overview's six columns. The first, 50 wide, is the hidden one.
const QStringList kOverviewColumns{QStringLiteral("ID 50"),       QStringLiteral("ID 40"),
                                   QStringLiteral("银  行 140"),  QStringLiteral("现有存款 90"),
                                   QStringLiteral("现有贷款 90"), QStringLiteral("备注 72")};
// Seven columns, one more than the overview. Apart from the first column, every width differs from
// the overview's width at the same position.
const QStringList kDetailColumns{QStringLiteral("ID 50"),     QStringLiteral("ID 32"),       QStringLiteral("银  行 114"),
                                 QStringLiteral("存贷 50"),   QStringLiteral("金额 74"),     QStringLiteral("日   期 110"),
                                 QStringLiteral("备注 53")};

TEST_F(BankOverviewTest, ShowsItsNinePanelsTitlesAndColumnsAndEnablesTheQuickCommands)
{
    // 快捷 is checked through its menu action, whose enabled state stands for the whole menu.
    QAction* quick = child<QMenu>("menu快捷")->menuAction();
    QAction* editEntry = child<QAction>("action修改收支");
    // The ledger view enables 修改收支 first, so seeing it disabled afterwards shows that the overview
    // turned it off.
    main->showLedger();
    ASSERT_TRUE(editEntry->isEnabled());
    pressBankOverview();

    // Nine panels in this order: three headings, the three lists, the selector label, the selector
    // and the detail button.
    EXPECT_EQ(shownPanels(), (QStringList{QStringLiteral("透明标签1"), QStringLiteral("透明标签4"),
                                          QStringLiteral("透明标签5"), QStringLiteral("超级列表框2"),
                                          QStringLiteral("超级列表框3"), QStringLiteral("超级列表框4"),
                                          QStringLiteral("透明标签2"), QStringLiteral("组合框1"), QStringLiteral("按钮6")}));
    EXPECT_EQ(child<QLabel>("透明标签1")->text(), QStringLiteral("银 行 存 贷 列 表"));
    EXPECT_EQ(child<QLabel>("透明标签2")->text(), QStringLiteral("选择银行："));
    EXPECT_EQ(child<QLabel>("透明标签4")->text(), QStringLiteral("借 款 统 计"));
    EXPECT_EQ(child<QLabel>("透明标签5")->text(), QStringLiteral("交 易 统 计"));
    EXPECT_EQ(child<QPushButton>("按钮6")->text(), QStringLiteral("明 细"));
    EXPECT_EQ(columns(balances), kOverviewColumns);
    // The views move nothing.
    EXPECT_EQ(balances->geometry(), QRect(-50, 96, 487, 289));
    EXPECT_EQ(loans->geometry(), QRect(440, 96, 360, 168));
    EXPECT_EQ(trades->geometry(), QRect(440, 288, 264, 144));
    EXPECT_EQ(selector->geometry(), QRect(144, 400, 152, 20));
    EXPECT_EQ(child<QPushButton>("按钮6")->geometry(), QRect(336, 400, 48, 24));

    // 快捷 as a whole: enabled here, disabled again with the panels.
    EXPECT_TRUE(quick->isEnabled());
    EXPECT_FALSE(editEntry->isEnabled());
    // Returning hides every panel and disables 快捷 again.
    child<QAction>("tool返回")->trigger();
    EXPECT_FALSE(quick->isEnabled());
    for (QWidget* p : main->panels())
        EXPECT_TRUE(p->isHidden()) << p->objectName().toStdString();
    EXPECT_TRUE(messages.isEmpty());
    // Showing the overview produces neither a message nor a separate window.
    EXPECT_TRUE(loadedWindows.isEmpty());
}

TEST_F(BankOverviewTest, OneLinePerBankInBinaryOrderWithTheTotalsLine)
{
    // One 存贷 row, as the case gives it.
    struct Operation {
        const char* bank;
        const char* kind;
        double amount;
        const char* remark;
    };
    struct Case {
        const char* name;
        QList<Operation> operations;  // in table order
        QList<QStringList> lines;
    };
    // Lines are numbered from 1. The totals line takes the next number and has 合计 as its remark;
    // with nothing booked, the first line is all empty and the totals line is still numbered 2. A
    // deposit adds, a withdrawal subtracts (100 − 30 = 70), and a loan goes to the loan column.
    // Banks sort bytewise: "A", then "A ", "B", "a", "b", since uppercase ASCII precedes lowercase
    // and a shorter prefix comes first.
    const QList<Case> cases{
        {"nothing booked", {}, {line("", "", "", ""), line("2", "", "0", "0", "合计")}},
        {"one bank",
         {{"A", "存款", 100, ""}, {"A", "取款", 30, ""}, {"A", "贷款", 500, ""}},
         {line("1", "A", "70", "500"), line("2", "", "70", "500", "合计")}},
        {"two banks",
         {{"B", "取款", 20, ""}, {"A", "存款", 100, ""}},
         {line("1", "A", "100", "0"), line("2", "B", "-20", "0"), line("3", "", "80", "0", "合计")}},
        {"rows of one bank apart in the table; the last remark given",
         {{"工商银行", "存款", 10, "第一"}, {"农业银行", "存款", 1, ""}, {"工商银行", "存款", 20, ""},
          {"工商银行", "取款", 5, "第二"}, {"工商银行", "存款", 1, ""}},
         // UTF-8 order: 农 (E5 86 9C) before 工 (E5 B7 A5).
         {line("1", "农业银行", "1", "0"), line("2", "工商银行", "26", "0", "第二"), line("3", "", "27", "0", "合计")}},
        {"names differing in case or a blank, and a quote",
         {{"b", "存款", 1, ""}, {"B", "存款", 2, ""}, {"a", "存款", 4, ""}, {"A ", "存款", 8, ""}, {"A", "存款", 16, ""},
          {"x' or '1'='1", "存款", 32, ""}},
         {line("1", "A", "16", "0"), line("2", "A ", "8", "0"), line("3", "B", "2", "0"), line("4", "a", "4", "0"),
          line("5", "b", "1", "0"), line("6", "x' or '1'='1", "32", "0"), line("7", "", "63", "0", "合计")}},
        // The bank after one with a loan keeps none of its figures, whatever kind its first row is.
        {"a bank's first row of another kind, or a withdrawal of nothing",
         {{"A", "存款", 100, ""}, {"A", "贷款", 50, ""}, {"B", "转账", 10, ""}, {"B", "存款", 5, ""}, {"C", "取款", 0, ""}},
         {line("1", "A", "100", "50"), line("2", "B", "5", "0"), line("3", "C", "0", "0"),
          line("4", "", "105", "50", "合计")}},
        {"cents in single precision",
         QList<Operation>(100, Operation{"A", "存款", 0.01, ""}),
         {line("1", "A", "0.99999934", "0"), line("2", "", "0.99999934", "0", "合计")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty 存贷. Pressing the overview again rebuilds the lines from
        // that state.
        exec(QStringLiteral("DELETE FROM 存贷"));
        for (const Operation& o : c.operations)
            addOperation(QString::fromUtf8(o.bank), QString::fromUtf8(o.kind), double(float(o.amount)),
                         QString::fromUtf8(o.remark));
        pressBankOverview();
        EXPECT_EQ(rows(balances), c.lines);
    }
}

TEST_F(BankOverviewTest, LoansAndTradesAreListedInTableOrderWithTheLoanKeyOutOfSight)
{
    // 编号 17 and 23 are the loan keys shown in the hidden sixth column. The doubled quote in
    // O''Brien is SQL escaping and reads back as O'Brien.
    exec(QStringLiteral("INSERT INTO 借款 (编号, 姓名, 日期, 备注, 金额, 进出) VALUES "
                        "(17, '李四', '2010-06-01T09:30:00', '否', 12.5, '借出'), "
                        "(23, 'O''Brien', '2011-01-02T00:00:00', '是', 100, '借入')"));
    exec(QStringLiteral("INSERT INTO 交易 (项目, 日期, 备注, 金额) VALUES "
                        "('股票', '2010-07-08T00:00:00', '买入', 1000.25), ('基金', '2012-12-31T23:59:00', '', -3)"));
    pressBankOverview();
    // Loan lines read kind, amount, name, date, remark and key. Dates show as year 年 month 月 day
    // 日, without time or leading zeros, and 12.5 shows without trailing zeros.
    EXPECT_EQ(rows(loans), (QList<QStringList>{
                               {QStringLiteral("借出"), QStringLiteral("12.5"), QStringLiteral("李四"),
                                QStringLiteral("2010年6月1日"), QStringLiteral("否"), QStringLiteral("17")},
                               {QStringLiteral("借入"), QStringLiteral("100"), QStringLiteral("O'Brien"),
                                QStringLiteral("2011年1月2日"), QStringLiteral("是"), QStringLiteral("23")}}));
    EXPECT_TRUE(loans->isColumnHidden(5));
    // Trade lines read item, amount, date and remark. 1000.25 and -3 keep their exact text, and an
    // empty remark stays empty.
    EXPECT_EQ(rows(trades), (QList<QStringList>{{QStringLiteral("股票"), QStringLiteral("1000.25"),
                                                 QStringLiteral("2010年7月8日"), QStringLiteral("买入")},
                                                {QStringLiteral("基金"), QStringLiteral("-3"),
                                                 QStringLiteral("2012年12月31日"), QString()}}));
    // Pressed again, the lists are rebuilt, not extended.
    exec(QStringLiteral("UPDATE 借款 SET 备注='是' WHERE 编号=17"));
    pressBankOverview();
    // There are still two rows after the second press, now with the changed remark.
    ASSERT_EQ(loans->rowCount(), 2);
    EXPECT_EQ(loans->cellText(0, 4), QStringLiteral("是"));
    EXPECT_EQ(trades->rowCount(), 2);
}

TEST_F(BankOverviewTest, TheSelectorOffersTheBanksInTableOrderWithTheFirstChosen)
{
    for (const char* bank : {"工商银行", "O'Brien银行", "农业银行"})
        addBank(QString::fromUtf8(bank));
    pressBankOverview();
    // The selector follows the order of 银行 without sorting and keeps the quote in O'Brien银行.
    EXPECT_EQ(itemTexts(selector), (QStringList{QStringLiteral("工商银行"), QStringLiteral("O'Brien银行"),
                                                QStringLiteral("农业银行")}));
    EXPECT_EQ(selector->currentIndex(), 0);
    EXPECT_EQ(selector->currentText(), QStringLiteral("工商银行"));
    // A bank of 银行 without operations has no line.
    EXPECT_EQ(rows(balances), (QList<QStringList>{line("", "", "", ""), line("2", "", "0", "0", "合计")}));

    // chooseItem selects as a user would. A new overview then resets the choice to the first bank
    // instead of keeping 农业银行, and it does not append a second copy of the three names.
    chooseItem(selector, 2);
    ASSERT_EQ(selector->currentText(), QStringLiteral("农业银行"));
    pressBankOverview();
    EXPECT_EQ(selector->currentText(), QStringLiteral("工商银行"));
    EXPECT_EQ(selector->count(), 3);

    // Without banks the selector is empty, also of the bank chosen before.
    exec(QStringLiteral("DELETE FROM 银行"));
    pressBankOverview();
    EXPECT_EQ(selector->count(), 0);
    EXPECT_TRUE(selector->currentText().isEmpty());
}

TEST_F(BankOverviewTest, TheDetailListsTheSelectedBanksRowsWithItsTwoTotals)
{
    // "A" and "AB" share a prefix, so the detail of A shows that the filter matches the whole
    // name. 空行 has no rows at all.
    addBank(QStringLiteral("A"));
    addBank(QStringLiteral("AB"));
    addBank(QStringLiteral("空行"));
    // A's rows are a 100 deposit, a 30 withdrawal, a 500 loan and 9 of 转账, each with its own date.
    // The first keeps a time of 13:45, which the detail drops.
    addOperation(QStringLiteral("A"), QStringLiteral("存款"), 100, QStringLiteral("工资"),
                 QStringLiteral("2010-06-15T13:45:00"));
    addOperation(QStringLiteral("AB"), QStringLiteral("存款"), 7);
    addOperation(QStringLiteral("A"), QStringLiteral("取款"), 30, QString(), QStringLiteral("2010-07-01T00:00:00"));
    addOperation(QStringLiteral("A"), QStringLiteral("贷款"), 500, QStringLiteral("房贷"),
                 QStringLiteral("2011-01-02T00:00:00"));
    addOperation(QStringLiteral("A"), QStringLiteral("转账"), 9, QString(), QStringLiteral("2011-01-03T00:00:00"));
    pressBankOverview();
    // After the overview, the first bank of 银行 is chosen, so the detail below is A's.
    ASSERT_EQ(selector->currentText(), QStringLiteral("A"));
    pressDetail();

    EXPECT_EQ(columns(balances), kDetailColumns);
    // 合计存款 is 100 − 30 = 70 and 合计贷款 is 500; the 转账 row adds to neither. The totals take the next
    // numbers, 5 and 6, and leave the kind and date empty.
    const QList<QStringList> expected{
        detail("1", "A", "存款", "100", "2010年6月15日", "工资"),
        detail("2", "A", "取款", "30", "2010年7月1日"),
        detail("3", "A", "贷款", "500", "2011年1月2日", "房贷"),
        // Listed, but of no kind that counts.
        detail("4", "A", "转账", "9", "2011年1月3日"),
        detail("5", "合计存款", "", "70"),
        detail("6", "合计贷款", "", "500"),
    };
    EXPECT_EQ(rows(balances), expected);
    // Everything else stays as the overview left it.
    EXPECT_EQ(child<QLabel>("透明标签1")->text(), QStringLiteral("银 行 存 贷 列 表"));
    EXPECT_TRUE(child<QMenu>("menu快捷")->menuAction()->isEnabled());

    // A second press finds the seventh column and adds no eighth.
    pressDetail();
    EXPECT_EQ(columns(balances), kDetailColumns);
    EXPECT_EQ(rows(balances), expected);

    // A bank without operations: only the two totals, numbered 1 and 2.
    chooseItem(selector, 2);
    pressDetail();
    EXPECT_EQ(rows(balances), (QList<QStringList>{detail("1", "合计存款", "", "0"), detail("2", "合计贷款", "", "0")}));

    // Choosing the overview again brings back six columns and the balances.
    pressBankOverview();
    EXPECT_EQ(columns(balances), kOverviewColumns);
    // Back in the overview, A's remark is 房贷, the last non-empty remark among its rows, since the
    // later 转账 row has none. AB adds 7, giving totals of 77 and 500.
    EXPECT_EQ(rows(balances), (QList<QStringList>{line("1", "A", "70", "500", "房贷"), line("2", "AB", "7", "0"),
                                                  line("3", "", "77", "500", "合计")}));
    EXPECT_TRUE(messages.isEmpty());
}

// The detail keeps its columns' widths; a figure or a date they cut short shows itself whole as
// the cell's tooltip, and a cell that fits shows none.
TEST_F(BankOverviewTest, DetailCellsCutShortShowTheirWholeTextAsTooltip)
{
    addBank(QStringLiteral("工商银行"));
    // A withdrawal of 1000000.5 makes the deposit total -1000000.5, which is too wide for the
    // 74-wide amount column. The date is too wide for the 110-wide date column.
    addOperation(QStringLiteral("工商银行"), QStringLiteral("取款"), 1000000.5, QString(),
                 QStringLiteral("2026-12-31T00:00:00"));
    pressBankOverview();
    pressDetail();
    ASSERT_EQ(rows(balances).at(1), detail("2", "合计存款", "", "-1000000.5"));
    // Cell (1,4), the total's figure, and cell (0,5), the row's date, are cut short, so their
    // tooltips carry the whole text. Cell (1,1), the number 2, and cell (0,3), the kind 取款, fit
    // and have no tooltip.
    EXPECT_EQ(tooltipAt(*balances, 1, 4), QStringLiteral("-1000000.5"));
    EXPECT_EQ(tooltipAt(*balances, 0, 5), QStringLiteral("2026年12月31日"));
    EXPECT_EQ(tooltipAt(*balances, 1, 1), QString());
    EXPECT_EQ(tooltipAt(*balances, 0, 3), QString());
}

// Names are bound into the filter: a quote filters its own bank and no other.
TEST_F(BankOverviewTest, TheDetailOfANameWithAQuoteShowsExactlyItsRows)
{
    // Were this name pasted into the filter's SQL instead of bound, its quotes would form a
    // condition that every row meets.
    const QString quoted = QStringLiteral("x' or '1'='1");
    addBank(quoted);
    addBank(QStringLiteral("O'Brien银行"));
    // 工商银行 has a row but is not in 银行, so it never appears in the selector. The quoted name is
    // added first and is therefore the one chosen.
    addOperation(QStringLiteral("工商银行"), QStringLiteral("存款"), 1);
    addOperation(quoted, QStringLiteral("存款"), 2);
    addOperation(QStringLiteral("O'Brien银行"), QStringLiteral("贷款"), 4);
    pressBankOverview();
    pressDetail();
    EXPECT_EQ(rows(balances), (QList<QStringList>{detail("1", "x' or '1'='1", "存款", "2", "2010年6月15日"),
                                                  detail("2", "合计存款", "", "2"), detail("3", "合计贷款", "", "0")}));
    // Item 1 is O'Brien银行, whose only row is a loan, so 合计存款 is 0 and 合计贷款 is 4.
    chooseItem(selector, 1);
    pressDetail();
    EXPECT_EQ(rows(balances), (QList<QStringList>{detail("1", "O'Brien银行", "贷款", "4", "2010年6月15日"),
                                                  detail("2", "合计存款", "", "0"), detail("3", "合计贷款", "", "4")}));
}

// The detail leaves its bank's filter on the main window's record set; the overview opens the
// book again, which clears it, so each of its three lists comes whole again, also the lists of
// tables without a bank field.
TEST_F(BankOverviewTest, AfterADetailTheOverviewListsWholeTablesAgain)
{
    addBank(QStringLiteral("A"));
    addBank(QStringLiteral("B"));
    addOperation(QStringLiteral("A"), QStringLiteral("存款"), 1);
    addOperation(QStringLiteral("B"), QStringLiteral("存款"), 2);
    // 借款 and 交易 each get one row naming A and one naming something else. Two rows in each list
    // after the detail show that neither list was narrowed to bank A.
    exec(QStringLiteral("INSERT INTO 借款 (姓名, 金额, 进出) VALUES ('A', 3, '借出'), ('李四', 4, '借入')"));
    exec(QStringLiteral("INSERT INTO 交易 (项目, 金额) VALUES ('A', 5), ('股票', 6)"));
    pressBankOverview();
    pressDetail();
    // The detail of A holds only A's row, so the filter was in place before the next overview.
    ASSERT_EQ(rows(balances), (QList<QStringList>{detail("1", "A", "存款", "1", "2010年6月15日"),
                                                  detail("2", "合计存款", "", "1"), detail("3", "合计贷款", "", "0")}));

    pressBankOverview();
    EXPECT_EQ(rows(balances), (QList<QStringList>{line("1", "A", "1", "0"), line("2", "B", "2", "0"),
                                                  line("3", "", "3", "0", "合计")}));
    EXPECT_EQ(loans->rowCount(), 2);
    EXPECT_EQ(trades->rowCount(), 2);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(BankOverviewTest, WithoutTheBookNothingIsReportedAndTheDetailShowsTwoEmptyTotals)
{
    addBank(QStringLiteral("A"));
    addOperation(QStringLiteral("A"), QStringLiteral("存款"), 1);
    // The raw handle is closed so the book's file can be removed before the overview tries to open
    // it.
    book.closeRaw();
    ASSERT_TRUE(QFile::remove(bookPath()));
    pressBankOverview();
    EXPECT_EQ(selector->count(), 0);
    EXPECT_EQ(loans->rowCount(), 0);
    EXPECT_EQ(trades->rowCount(), 0);
    // With no book, the balance list still shows the empty first line and a totals line of 0 and 0
    // numbered 2, as for an empty 存贷.
    EXPECT_EQ(rows(balances), (QList<QStringList>{line("", "", "", ""), line("2", "", "0", "0", "合计")}));
    pressDetail();
    // With no bank chosen and no book, the detail shows only the two zero totals, numbered 1 and
    // 2.
    EXPECT_EQ(rows(balances), (QList<QStringList>{detail("1", "合计存款", "", "0"), detail("2", "合计贷款", "", "0")}));
    EXPECT_TRUE(messages.isEmpty());
    // Neither view shows a message, and neither creates the book file again.
    EXPECT_FALSE(QFile::exists(bookPath()));
}

} // namespace
