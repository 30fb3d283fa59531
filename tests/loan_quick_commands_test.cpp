// 借款 > 快捷 over the bank overview's loans list: 标记已还, 标记未还 and 修改, from the menu bar
// and from the pop-up over the list, through the main window.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "MainWindowFixture.h"
#include "app/MainWindow.h"
#include "toolkit/ReportList.h"

namespace {

using toolkit::ReportList;

class LoanQuickCommandsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        showExposed();
        loans = child<ReportList>("超级列表框3");
        quick = child<QMenu>("menu快捷");
    }

    qint64 addLoan(const QString& person, const QVariant& repaid, const QString& kind = QStringLiteral("借出"))
    {
        exec(QStringLiteral("INSERT INTO 借款 (姓名, 日期, 备注, 金额, 进出) VALUES (?, '2010-06-15T00:00:00', ?, 100, ?)"),
             {person, repaid, kind});
        return query(QStringLiteral("SELECT max(编号) FROM 借款")).at(0).at(0).toLongLong();
    }
    // Every loan as stored, 编号 order.
    QList<QVariantList> stored()
    {
        return query(QStringLiteral("SELECT 编号, 姓名, 日期, 备注, 金额, 进出 FROM 借款 ORDER BY 编号"));
    }

    QAction* item(const char* name) { return child<QAction>(name); }
    QStringList repaidColumn()
    {
        QStringList texts;
        for (int r = 0; r < loans->rowCount(); ++r)
            texts << loans->cellText(r, 4);
        return texts;
    }

    ReportList* loans = nullptr;
    QMenu* quick = nullptr;
};

TEST_F(LoanQuickCommandsTest, QuickIsEnabledOnlyWhileTheOverviewIsShown)
{
    QAction* whole = quick->menuAction();
    EXPECT_FALSE(whole->isEnabled());
    const QList<std::pair<const char*, std::function<void()>>> leaving{
        {"返回", [&] { item("tool返回")->trigger(); }},
        {"明细浏览", [&] { main->showLedger(); }},
        {"月统计", [&] { item("action月统计")->trigger(); }},
        {"收支走势", [&] { item("action收支走势")->trigger(); }},
    };
    for (const auto& [name, leave] : leaving) {
        SCOPED_TRACE(name);
        pressBankOverview();
        EXPECT_TRUE(whole->isEnabled());
        // The detail keeps the overview's lists and commands.
        QTest::mouseClick(child<QPushButton>("按钮6"), Qt::LeftButton);
        EXPECT_TRUE(whole->isEnabled());
        leave();
        EXPECT_FALSE(whole->isEnabled());
    }
}

TEST_F(LoanQuickCommandsTest, MarksTheCurrentLoanOnlyAndTheRebuiltListShowsIt)
{
    const qint64 first = addLoan(QStringLiteral("李四"), QStringLiteral("否"));
    const qint64 second = addLoan(QStringLiteral("O'Neil"), QString());
    addLoan(QStringLiteral("王五"), QStringLiteral("是"), QStringLiteral("借入"));
    pressBankOverview();
    ASSERT_EQ(repaidColumn(), (QStringList{QStringLiteral("否"), QString(), QStringLiteral("是")}));

    // Row, command, what the loans list shows after the rebuild.
    const struct {
        int row;
        const char* command;
        QStringList after;
    } steps[] = {
        {0, "action标记已还", {QStringLiteral("是"), QString(), QStringLiteral("是")}},
        {0, "action标记已还", {QStringLiteral("是"), QString(), QStringLiteral("是")}},
        {1, "action标记已还", {QStringLiteral("是"), QStringLiteral("是"), QStringLiteral("是")}},
        {0, "action标记未还", {QStringLiteral("否"), QStringLiteral("是"), QStringLiteral("是")}},
        {2, "action标记未还", {QStringLiteral("否"), QStringLiteral("是"), QStringLiteral("否")}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.command) + " on row " + std::to_string(step.row));
        const QList<QVariantList> before = stored();
        pick(loans, step.row);
        messages.clear();
        item(step.command)->trigger();
        loans->flush();
        EXPECT_EQ(messages, QStringList{QStringLiteral("标记成功。")});
        EXPECT_EQ(repaidColumn(), step.after);
        // Only 备注 of that loan changed.
        const QList<QVariantList> after = stored();
        ASSERT_EQ(after.size(), before.size());
        for (int r = 0; r < after.size(); ++r) {
            QVariantList expected = before[r];
            if (r == step.row)
                expected[3] = step.after[r];
            EXPECT_EQ(after[r], expected) << r;
        }
        // The rebuild leaves 快捷 enabled and no loan current.
        EXPECT_TRUE(quick->menuAction()->isEnabled());
        EXPECT_EQ(loans->currentRow(), -1);
    }
    EXPECT_EQ(stored().at(0).at(0).toLongLong(), first);
    EXPECT_EQ(stored().at(1).at(0).toLongLong(), second);
}

TEST_F(LoanQuickCommandsTest, WithoutACurrentLoanOrWithARefusedSaveTheMarkFailsAndTheListIsRebuilt)
{
    addLoan(QStringLiteral("李四"), QStringLiteral("否"));
    pressBankOverview();
    const QList<QVariantList> before = stored();

    // Nothing picked: the rebuild shows a loan added meanwhile, so the overview was built again.
    addLoan(QStringLiteral("赵六"), QStringLiteral("否"));
    item("action标记已还")->trigger();
    loans->flush();
    EXPECT_EQ(messages, QStringList{QStringLiteral("标记失败。")});
    EXPECT_EQ(loans->rowCount(), 2);
    EXPECT_EQ(stored().mid(0, 1), before);

    // The loan deleted after it was listed: its key finds nothing, and no other loan is touched.
    pick(loans, 0);
    exec(QStringLiteral("DELETE FROM 借款 WHERE 姓名 = '李四'"));
    const QList<QVariantList> remaining = stored();
    messages.clear();
    item("action标记已还")->trigger();
    EXPECT_EQ(messages, QStringList{QStringLiteral("标记失败。")});
    EXPECT_EQ(stored(), remaining);

    // A save the book refuses.
    pressBankOverview();
    pick(loans, 0);
    ASSERT_TRUE(book.refuseWrites(QStringLiteral("借款"), QStringLiteral("UPDATE")));
    messages.clear();
    item("action标记已还")->trigger();
    EXPECT_EQ(messages, QStringList{QStringLiteral("标记失败。")});
    ASSERT_TRUE(book.allowWrites(QStringLiteral("借款"), QStringLiteral("UPDATE")));
    EXPECT_EQ(stored(), remaining);
    loans->flush();
    EXPECT_EQ(repaidColumn(), QStringList{QStringLiteral("否")});
}

TEST_F(LoanQuickCommandsTest, AfterTheDetailTheBankFilterDoesNotReachTheLoans)
{
    exec(QStringLiteral("INSERT INTO 银行 (银行) VALUES ('工商银行')"));
    exec(QStringLiteral("INSERT INTO 存贷 (银行, 日期, 备注, 金额, 存贷) VALUES ('工商银行', '2010-06-15T00:00:00', '', 5, '存款')"));
    addLoan(QStringLiteral("李四"), QStringLiteral("否"));
    pressBankOverview();
    QTest::mouseClick(child<QPushButton>("按钮6"), Qt::LeftButton);
    pick(loans, 0);
    item("action标记已还")->trigger();
    EXPECT_EQ(messages, QStringList{QStringLiteral("标记成功。")});
    EXPECT_EQ(stored().at(0).at(3).toString(), QStringLiteral("是"));
}

// Activating a loan pops 快捷 up over the list; what is chosen there runs once the activation is
// over, so the rebuild of the list never pulls the activated row from under it.
TEST_F(LoanQuickCommandsTest, ThePopUpOverTheListRunsTheChosenCommandOnThatLoan)
{
    addLoan(QStringLiteral("李四"), QStringLiteral("否"));
    const qint64 borrowed = addLoan(QStringLiteral("王五"), QStringLiteral("否"), QStringLiteral("借入"));
    pressBankOverview();

    auto activate = [&](int row) {
        pick(loans, row);
        QTest::keyClick(loans, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return quick->isVisible(); }));
    };
    auto choose = [&](const char* name) {
        QAction* chosen = item(name);
        QTest::mouseClick(quick, Qt::LeftButton, {}, quick->actionGeometry(chosen).center());
        QTest::qWait(0);
    };

    activate(1);
    QStringList offered;
    for (QAction* a : quick->actions())
        offered << a->text();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("修改"), QStringLiteral("标记已还"), QStringLiteral("标记未还")}));
    choose("action标记已还");
    EXPECT_EQ(messages, QStringList{QStringLiteral("标记成功。")});
    loans->flush();
    EXPECT_EQ(repaidColumn(), (QStringList{QStringLiteral("否"), QStringLiteral("是")}));

    // 修改 there opens the loan in edit mode; its cancel builds the overview again.
    QString title;
    onWindow = [&](QWidget* loaded) {
        title = unit<QLabel>(loaded, "透明标签1")->text();
        exec(QStringLiteral("UPDATE 借款 SET 姓名 = '王五五' WHERE 编号 = ?"), {borrowed});
        loaded->show();
        click(loaded, "按钮5");
    };
    activate(1);
    choose("action修改");
    EXPECT_EQ(title, QStringLiteral("借入款修改"));
    loans->flush();
    EXPECT_EQ(loans->cellText(1, 2), QStringLiteral("王五五"));
}

} // namespace
