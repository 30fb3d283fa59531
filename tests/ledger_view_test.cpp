#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTest>

#include "MainWindowFixture.h"
#include "app/App.h"
#include "app/MainWindow.h"
#include "store/Book.h"
#include "toolkit/ReportList.h"
#include "toolkit/ReportModel.h"

namespace {

class LedgerViewTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        list = main->findChild<toolkit::ReportList*>(QStringLiteral("超级列表框1"));
        editAction = main->findChild<QAction*>(QStringLiteral("action修改收支"));
        ASSERT_NE(list, nullptr);
        ASSERT_NE(editAction, nullptr);
    }

    void TearDown() override
    {
        LedgerView::setKeySlice(0);
        MainWindowFixture::TearDown();
    }

    // A ledger row; a null QVariant leaves the field without a value.
    qint64 addEntry(const QVariant& date, const QVariant& reason, const QVariant& amount,
                    const QVariant& remark = QStringLiteral("备注"), const QVariant& kind = QStringLiteral("支出"))
    {
        exec(QStringLiteral("INSERT INTO 收支表 (收支, 日期, 事由, 支配人员, 受益范围, 金额, 计划, 补充说明) "
                            "VALUES (?, ?, ?, '张三', '家  庭', ?, '否', ?)"),
             {kind, date, reason, amount, remark});
        return query(QStringLiteral("SELECT max(编号) FROM 收支表")).at(0).at(0).toLongLong();
    }

    // The button "明细浏览", then the rows as the view shows them.
    // The press, and the keys and the check it reads between events after it.
    void pressLedgerButton()
    {
        main->findChild<QAction*>(QStringLiteral("tool明细浏览"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!main->ledgerView().isReading(), 20000);
        list->flush();
    }

    // n entries whose reasons r1 … rn are also their order by date, typed in the opposite order.
    void entriesInReverse(int n)
    {
        exec(QStringLiteral(
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                 "INSERT INTO 收支表 (收支, 日期, 事由, 金额) "
                 "SELECT '支出', strftime('%Y-%m-%dT00:00:00', '2060-01-01', '-' || i || ' days'), 'r' || (%1 + 1 - i), i "
                 "FROM n")
                 .arg(n));
    }

    // The hidden keys of the rows, as numbers.
    QList<qint64> listedKeys() const
    {
        QList<qint64> keys;
        for (int r = 0; r < list->rowCount(); ++r)
            keys << list->cellText(r, 0).toLongLong();
        return keys;
    }

    QList<qint64> storedKeysByDate()
    {
        QList<qint64> keys;
        for (const auto& row : query(QStringLiteral("SELECT 编号 FROM 收支表 ORDER BY 日期, 编号")))
            keys << row.at(0).toLongLong();
        return keys;
    }

    // 3,000 entries, every third deleted but the first and last: the estimate (3,000) stands
    // above the 2,001 entries. Their keys by date.
    QList<qint64> entriesAboveTheirEstimate()
    {
        entriesInReverse(3000);
        exec(QStringLiteral("DELETE FROM 收支表 WHERE 编号 % 3 = 0 AND 编号 > (SELECT min(编号) FROM 收支表) "
                            "AND 编号 < (SELECT max(编号) FROM 收支表)"));
        return storedKeysByDate();
    }

    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->cellText(r, c);
        return cells;
    }

    toolkit::ReportList* list = nullptr;
    QAction* editAction = nullptr;
};

// The columns and place come from the main window's form, tested there; the view only fills rows.
TEST_F(LedgerViewTest, ColumnsKeepTheirTitlesAndWidths)
{
    const auto form = [this] {
        QStringList out{QStringLiteral("at %1,%2").arg(list->x()).arg(list->y())};
        for (int c = 0; c < list->columnCount(); ++c)
            out << QStringLiteral("%1 %2").arg(list->columnTitle(c)).arg(list->columnWidth(c));
        return out;
    };
    const QStringList asCreated = form();
    ASSERT_GT(asCreated.size(), 1);
    addEntry(QStringLiteral("2010-06-15T00:00:00"), QStringLiteral("一个相当长的事由，比列宽更宽"), 12.5);
    pressLedgerButton();
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(form(), asCreated);
}

TEST_F(LedgerViewTest, RowsComeInDateOrderWithRunningNumbersAndTheirOwnKeys)
{
    const qint64 may3 = addEntry(QStringLiteral("2010-05-03T00:00:00"), QStringLiteral("三号"), 3.0);
    const qint64 may1 = addEntry(QStringLiteral("2010-05-01T00:00:00"), QStringLiteral("一号"), 1.0);
    const qint64 may2 = addEntry(QStringLiteral("2010-05-02T00:00:00"), QStringLiteral("二号"), 2.0);
    pressLedgerButton();

    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_FALSE(list->isHidden());
    EXPECT_TRUE(editAction->isEnabled());
    EXPECT_EQ(list->currentRow(), -1);
    const QList<QPair<qint64, QString>> expected{{may1, QStringLiteral("一号")},
                                                 {may2, QStringLiteral("二号")},
                                                 {may3, QStringLiteral("三号")}};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(list->cellText(r, 0), QString::number(expected[r].first));
        EXPECT_EQ(list->cellText(r, 1), QString::number(r + 1));
        EXPECT_EQ(list->cellText(r, 4), expected[r].second);
    }

    // A new entry takes its date place and renumbers the rows after it, at the next press only.
    const qint64 may2Later = addEntry(QStringLiteral("2010-05-02T18:00:00"), QStringLiteral("二号晚"), 5.0);
    EXPECT_EQ(list->rowCount(), 3);
    pressLedgerButton();
    ASSERT_EQ(list->rowCount(), 4);
    EXPECT_EQ(list->cellText(2, 0), QString::number(may2Later));
    EXPECT_EQ(list->cellText(2, 1), QStringLiteral("3"));
    EXPECT_EQ(list->cellText(3, 0), QString::number(may3));
    EXPECT_EQ(list->cellText(3, 1), QStringLiteral("4"));
}

TEST_F(LedgerViewTest, CellsShowEachRowsOwnValuesInTheirColumns)
{
    const qint64 a = addEntry(QStringLiteral("2010-06-01T00:00:00"), QStringLiteral("工资"), 12.5, QStringLiteral("六月"),
                              QStringLiteral("收入"));
    const qint64 b = addEntry(QStringLiteral("2010-06-02T13:45:10"), QVariant(), double(0.1f), QVariant());
    const qint64 c = addEntry(QStringLiteral("2010-06-03T00:00:00"), QString(), QVariant(), QString());
    const qint64 d = addEntry(QVariant(), QStringLiteral("无日期"), 16777216.0, QStringLiteral("末行"));
    pressLedgerButton();
    ASSERT_EQ(list->rowCount(), 4);

    // A missing date sorts first.
    const QList<QStringList> expected{
        {QString::number(d), QStringLiteral("1"), QStringLiteral("支出"), QString(), QStringLiteral("无日期"),
         QStringLiteral("张三"), QStringLiteral("家  庭"), QStringLiteral("16777216"), QStringLiteral("否"),
         QStringLiteral("末行")},
        {QString::number(a), QStringLiteral("2"), QStringLiteral("收入"), QStringLiteral("2010年6月1日"),
         QStringLiteral("工资"), QStringLiteral("张三"), QStringLiteral("家  庭"), QStringLiteral("12.5"),
         QStringLiteral("否"), QStringLiteral("六月")},
        // The time of day is not shown; missing texts are empty cells, not the row above's.
        {QString::number(b), QStringLiteral("3"), QStringLiteral("支出"), QStringLiteral("2010年6月2日"), QString(),
         QStringLiteral("张三"), QStringLiteral("家  庭"), QStringLiteral("0.1"), QStringLiteral("否"), QString()},
        // A missing amount is an empty cell as well.
        {QString::number(c), QStringLiteral("4"), QStringLiteral("支出"), QStringLiteral("2010年6月3日"), QString(),
         QStringLiteral("张三"), QStringLiteral("家  庭"), QString(), QStringLiteral("否"), QString()},
    };
    for (int r = 0; r < expected.size(); ++r)
        EXPECT_EQ(row(r), expected[r]) << r;
}

TEST_F(LedgerViewTest, PressingTwiceGivesTheSameRows)
{
    for (int day = 1; day <= 5; ++day)
        addEntry(QStringLiteral("2010-07-%1T00:00:00").arg(day, 2, 10, QLatin1Char('0')), QStringLiteral("事"), day);
    pressLedgerButton();
    QList<QStringList> first;
    for (int r = 0; r < list->rowCount(); ++r)
        first << row(r);
    list->setCurrentRow(2);
    pressLedgerButton();
    ASSERT_EQ(list->rowCount(), 5);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(row(r), first[r]);
    // No row is made current by the command.
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_EQ(list->model()->rowCount(), 5);
}

TEST_F(LedgerViewTest, AnEmptyLedgerIsAVisibleEmptyList)
{
    pressLedgerButton();
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_TRUE(editAction->isEnabled());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(LedgerViewTest, OtherViewsAndReturnDisableTheEditItem)
{
    addEntry(QStringLiteral("2010-07-01T00:00:00"), QStringLiteral("事"), 1);
    onWindow = [](QWidget* loaded) { loaded->close(); };
    for (const char* other : {"tool返回", "action新增收支", "tool增加收支"}) {
        SCOPED_TRACE(other);
        pressLedgerButton();
        EXPECT_TRUE(editAction->isEnabled());
        main->findChild<QAction*>(QString::fromUtf8(other))->trigger();
        EXPECT_FALSE(editAction->isEnabled());
        EXPECT_TRUE(list->isHidden());
        // Hiding keeps the rows.
        EXPECT_EQ(list->rowCount(), 1);
    }
}

TEST_F(LedgerViewTest, WithoutTheBookNothingIsReported)
{
    addEntry(QStringLiteral("2010-07-01T00:00:00"), QStringLiteral("事"), 1);
    pressLedgerButton();
    ASSERT_EQ(list->rowCount(), 1);
    ASSERT_TRUE(QFile::remove(bookPath()));
    pressLedgerButton();
    EXPECT_FALSE(list->isHidden());
    EXPECT_TRUE(editAction->isEnabled());
    EXPECT_TRUE(messages.isEmpty());
}

// 修改收支 works on the row the user picked. After every fill no row is current, also when the
// list gets focus (as it does when the main window is active again), so the edit fails plainly.
TEST_F(LedgerViewTest, AFillLeavesNoRowCurrentEvenWhenTheListGetsFocus)
{
    for (int day = 1; day <= 5; ++day)
        addEntry(QStringLiteral("2010-07-0%1T00:00:00").arg(day), QStringLiteral("事%1").arg(day), day);
    const QString allSql =
        QStringLiteral("SELECT 编号, 收支, 日期, 事由, 支配人员, 受益范围, 金额, 计划, 补充说明 FROM 收支表 ORDER BY 编号");
    const auto before = query(allSql);
    main->resize(800, 500);
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));

    QStringList edited;
    onWindow = [&](QWidget* loaded) {
        edited << unit<QComboBox>(loaded, "组合框1")->currentText();
        unit<QPushButton>(loaded, "按钮1")->click();
        loaded->close();
    };
    auto focusList = [&] {
        list->clearFocus();
        list->setFocus(Qt::ActiveWindowFocusReason);
        ASSERT_TRUE(list->hasFocus());
    };

    pressLedgerButton();
    focusList();
    EXPECT_EQ(list->currentRow(), -1);
    editAction->trigger();

    const QPoint third = list->cellRect(2, 4).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(list->currentRow(), 2);
    editAction->trigger();

    pressLedgerButton();
    focusList();
    EXPECT_EQ(list->currentRow(), -1);
    editAction->trigger();

    EXPECT_EQ(edited, (QStringList{QString(), QStringLiteral("事3"), QString()}));
    EXPECT_EQ(messages, (QStringList{QStringLiteral("收支情况修改失败。"), QStringLiteral("收支情况修改成功。"),
                                     QStringLiteral("收支情况修改失败。")}));
    EXPECT_EQ(query(allSql), before);
}

// A ledger that cannot be read whole is said to be so, never listed in part or as empty.
TEST_F(LedgerViewTest, ADamagedPageIsReportedInsteadOfAPartOfTheLedger)
{
    exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO 收支表 (收支, 日期, 事由, 金额) "
        "SELECT '支出', strftime('%Y-%m-%dT00:00:00', '2010-01-01', (i * 7919 % 2000) || ' days'), 'r' || i, i FROM n"));
    ASSERT_TRUE(book.damagePage(book.pageCount() / 2));
    pressLedgerButton();
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_EQ(messages, QStringList{store::unreadableBookText()});
}

TEST_F(LedgerViewTest, ABookLockedPastTheBusyTimeoutIsReportedAndListedOnceReleased)
{
    const testbook::ShortBusyTimeout shortWaits;
    addEntry(QStringLiteral("2010-07-01T00:00:00"), QStringLiteral("事"), 1);
    pressLedgerButton();
    ASSERT_EQ(list->rowCount(), 1);
    ASSERT_TRUE(book.lock());
    pressLedgerButton();
    ASSERT_TRUE(book.unlock());
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_EQ(messages, QStringList{store::unreadableBookText()});

    pressLedgerButton();
    EXPECT_EQ(list->rowCount(), 1);
    EXPECT_EQ(messages.size(), 1);
}

// Scrolling, choosing and activating stay ordinary at a size that asks for a model behind the list.
TEST_F(LedgerViewTest, ALargeLedgerScrollsAndActivatesTheRowChosen)
{
    exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO 收支表 (收支, 日期, 事由, 金额) "
        "SELECT '支出', strftime('%Y-%m-%dT00:00:00', '2060-01-01', '-' || i || ' days'), 'r' || i, i FROM n"));
    main->resize(800, 500);
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    pressLedgerButton();
    QApplication::processEvents();
    ASSERT_EQ(list->rowCount(), 20000);
    // Shown on an active window, the list still has no current row until the user picks one.
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_EQ(list->cellText(0, 4), QStringLiteral("r20000"));

    list->scrollToBottom();
    QApplication::processEvents();
    const int last = 19999;
    const QPoint at = list->cellRect(last, 4).center();
    ASSERT_TRUE(list->viewport()->rect().contains(at));
    EXPECT_EQ(list->rowAt(at), last);

    QStringList edited;
    onWindow = [&](QWidget* loaded) {
        if (auto* box = loaded->findChild<QComboBox*>(QStringLiteral("组合框1")))
            edited << box->currentText();
    };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(list->currentRow(), last);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(loadedWindows, QStringList{QStringLiteral("EditEntryWindow")});
    // The last entry by date.
    EXPECT_EQ(list->cellText(last, 4), QStringLiteral("r1"));
    EXPECT_EQ(edited, QStringList{QStringLiteral("r1")});
    EXPECT_EQ(list->cellText(last, 1), QString::number(last + 1));
}

} // namespace

namespace {

// The press reads what the first screen and End need and paints at once: from then on the list is
// the whole ledger, its last row the last entry by date, and the keys between follow.
TEST_F(LedgerViewTest, ThePressShowsTheFirstScreenAndTheWholeLedgersExtentAtOnce)
{
    entriesInReverse(5000);
    main->resize(800, 500);
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));

    main->findChild<QAction*>(QStringLiteral("tool明细浏览"))->trigger();
    ASSERT_TRUE(main->ledgerView().isReading());
    EXPECT_EQ(list->model()->rowCount(), 5000);
    EXPECT_EQ(list->cellText(0, 4), QStringLiteral("r1"));
    EXPECT_EQ(list->cellText(4999, 4), QStringLiteral("r5000"));
    EXPECT_EQ(list->cellText(4999, 1), QStringLiteral("5000"));
    EXPECT_EQ(list->cellText(2500, 0), QString()) << "the press read keys it did not need";

    // End while the keys are read: the last entry, in sight.
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->currentRow(), 4999);
    QApplication::processEvents();
    EXPECT_TRUE(list->viewport()->rect().contains(list->cellRect(4999, 4).center()));

    QTRY_VERIFY_WITH_TIMEOUT(!main->ledgerView().isReading(), 20000);
    EXPECT_EQ(list->rowCount(), 5000);
    EXPECT_EQ(list->cellText(2500, 4), QStringLiteral("r2501"));
    EXPECT_EQ(list->cellText(2500, 1), QStringLiteral("2501"));
    EXPECT_EQ(list->cellText(4999, 4), QStringLiteral("r5000"));
    EXPECT_EQ(list->currentRow(), 4999);
    EXPECT_EQ(listedKeys(), storedKeysByDate());
    EXPECT_TRUE(messages.isEmpty());
}

// Deleted entries leave the estimate above the count: the last rows read at the press stand at
// its end until every key is read, then the list holds exactly the entries, numbered anew.
TEST_F(LedgerViewTest, TheEstimatedEndIsCorrectedOnceEveryKeyIsRead)
{
    const QList<qint64> expected = entriesAboveTheirEstimate();
    ASSERT_EQ(expected.size(), 2001);
    LedgerView::setKeySlice(100);
    main->findChild<QAction*>(QStringLiteral("tool明细浏览"))->trigger();
    ASSERT_TRUE(main->ledgerView().isReading());
    EXPECT_EQ(list->rowCount(), 3000);
    EXPECT_EQ(list->cellText(2999, 0), QString::number(expected.last()));
    EXPECT_EQ(list->cellText(2999, 4), QStringLiteral("r3000"));

    QTRY_VERIFY_WITH_TIMEOUT(!main->ledgerView().isReading(), 20000);
    EXPECT_EQ(list->rowCount(), 2001);
    EXPECT_EQ(list->model()->rowCount(), 2001);
    EXPECT_EQ(listedKeys(), expected);
    EXPECT_EQ(list->cellText(2000, 1), QStringLiteral("2001"));
    EXPECT_EQ(list->cellText(2000, 4), QStringLiteral("r3000"));
}

// A row picked while the keys are read is still its entry once the estimate is corrected, whether
// it stood among the last entries, which move to the true end, or among the first ones; 修改收支
// opens that entry.
TEST_F(LedgerViewTest, ARowPickedBeforeTheEndIsCorrectedStaysOnItsEntry)
{
    const QList<qint64> expected = entriesAboveTheirEstimate();
    ASSERT_EQ(expected.size(), 2001);
    LedgerView::setKeySlice(100);
    QStringList edited;
    onWindow = [&](QWidget* loaded) {
        edited << unit<QComboBox>(loaded, "组合框1")->currentText();
        loaded->close();
    };
    // The second-to-last row, the last one, and one of the first screen.
    for (const auto& [picked, entry] : {std::pair{2998, 1999}, std::pair{2999, 2000}, std::pair{3, 3}}) {
        SCOPED_TRACE(picked);
        main->findChild<QAction*>(QStringLiteral("tool明细浏览"))->trigger();
        ASSERT_TRUE(main->ledgerView().isReading());
        ASSERT_EQ(list->rowCount(), 3000);
        list->setCurrentRow(picked);
        const QString key = list->cellText(picked, 0);
        ASSERT_EQ(key, QString::number(expected[entry]));

        QTRY_VERIFY_WITH_TIMEOUT(!main->ledgerView().isReading(), 20000);
        ASSERT_EQ(list->rowCount(), 2001);
        EXPECT_EQ(list->currentRow(), entry);
        EXPECT_EQ(main->ledgerView().currentKey(), key);
        // The row marked is the current one.
        const QModelIndexList marked = list->selectionModel()->selectedRows(0);
        ASSERT_EQ(marked.size(), 1);
        EXPECT_EQ(list->reportModel()->windowBase() + marked.at(0).row(), entry);

        edited.clear();
        editAction->trigger();
        EXPECT_EQ(edited, QStringList{query(QStringLiteral("SELECT 事由 FROM 收支表 WHERE 编号=?"), {key}).at(0).at(0).toString()});
    }
}

// Another view's press that finds the book gone closes the main window's connection while the
// ledger's keys are still read: the reading stops, and the list, hidden now, holds none of the
// rows it was lent, which are freed with the reading.
TEST_F(LedgerViewTest, AConnectionClosedUnderTheReadingLeavesTheListNoRowsOfIt)
{
    entriesInReverse(3000);
    LedgerView::setKeySlice(100);
    main->findChild<QAction*>(QStringLiteral("tool明细浏览"))->trigger();
    ASSERT_TRUE(main->ledgerView().isReading());
    ASSERT_TRUE(QFile::remove(bookPath()));
    main->findChild<QAction*>(QStringLiteral("action年统计"))->trigger();
    child<QPushButton>("按钮1")->click();

    QTRY_VERIFY_WITH_TIMEOUT(!main->ledgerView().isReading(), 20000);
    QApplication::processEvents();
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_EQ(list->model()->rowCount(), 0);
    for (int r : {0, 1500, 2999})
        EXPECT_EQ(list->cellText(r, 4), QString()) << r;
    EXPECT_EQ(main->ledgerView().currentKey(), QString());
    EXPECT_TRUE(messages.isEmpty());
}

// The keys are the ledger of one moment after the press: an entry redated while they are read is
// listed once, and the save, which runs on the thread that reads them, neither waits on them nor
// fails.
TEST_F(LedgerViewTest, AnEntryRedatedWhileTheKeysAreReadIsListedOnceAndSaved)
{
    for (int day = 1; day <= 10; ++day)
        addEntry(QStringLiteral("2010-07-%1T00:00:00").arg(day, 2, 10, QLatin1Char('0')), QStringLiteral("事%1").arg(day),
                 day);
    const QList<qint64> before = storedKeysByDate();
    LedgerView::setKeySlice(2);
    main->findChild<QAction*>(QStringLiteral("tool明细浏览"))->trigger();
    ASSERT_TRUE(main->ledgerView().isReading());

    list->setCurrentRow(0);
    onWindow = [](QWidget* loaded) {
        unit<QDateEdit>(loaded, "日期框1")->setDate(QDate(2030, 1, 1));
        unit<QPushButton>(loaded, "按钮1")->click();
        loaded->close();
    };
    editAction->trigger();
    EXPECT_EQ(messages, QStringList{QStringLiteral("收支情况修改成功。")});
    EXPECT_EQ(query(QStringLiteral("SELECT 日期 FROM 收支表 WHERE 编号=?"), {before.first()}).at(0).at(0).toString(),
              QStringLiteral("2030-01-01T00:00:00"));

    QTRY_VERIFY_WITH_TIMEOUT(!main->ledgerView().isReading(), 20000);
    EXPECT_EQ(listedKeys(), before);
    // The next press lists the ledger as it is now.
    pressLedgerButton();
    EXPECT_EQ(listedKeys(), storedKeysByDate());
    EXPECT_EQ(list->cellText(9, 0), QString::number(before.first()));
}

// Every press opens the list at its first row, wherever the last one was left.
TEST_F(LedgerViewTest, EveryPressOpensTheListAtItsFirstRow)
{
    entriesInReverse(3000);
    main->resize(800, 500);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    for (const char* left : {"after Page Down", "at the end"}) {
        SCOPED_TRACE(left);
        pressLedgerButton();
        list->setFocus();
        list->setCurrentRow(0);
        QTest::keyClick(list, left == std::string("at the end") ? Qt::Key_End : Qt::Key_PageDown);
        QApplication::processEvents();
        ASSERT_NE(list->rowAt(QPoint(5, 5)), 0);
        pressLedgerButton();
        QApplication::processEvents();
        EXPECT_EQ(list->rowAt(QPoint(5, 5)), 0);
    }
}

} // namespace
