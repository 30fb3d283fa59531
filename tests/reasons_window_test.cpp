/*
 * Drives the reasons dialog through its widgets over a test book whose income table starts with 工资
 * and 奖金 and whose expense table starts with 伙食 and 水电. Each test gets a fresh entry window, and
 * the dialog is built as its child, taking its kind from the entry window's page tab and its
 * starting text from the entry window's combo box. Helpers reach the dialog's edit box, tree and
 * two buttons by object name. The checks compare four things after each action: the messages the
 * fixture captured, the table rows in rowid order, the tree's node texts and the edit box.
 */
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "WindowFixture.h"
#include "ledger/AddEntryWindow.h"
#include "ledger/ReasonsWindow.h"
#include "toolkit/Combo.h"

namespace {

class ReasonsWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Rows go in in this order, so rowid order is 工资 then 奖金, and every expected list below
        // starts from that order.
        for (const char* r : {"工资", "奖金"})
            exec(QStringLiteral("INSERT INTO 收入表 (项目) VALUES (?)"), {QString::fromUtf8(r)});
        for (const char* r : {"伙食", "水电"})
            exec(QStringLiteral("INSERT INTO 支出表 (项目) VALUES (?)"), {QString::fromUtf8(r)});
        entry = std::make_unique<AddEntryWindow>();
    }
    void TearDown() override
    {
        // The entry window is destroyed before the base fixture tears down, the reverse of the
        // order SetUp built them in.
        entry.reset();
        WindowFixture::TearDown();
    }

    QStringList stored(const char* table)
    {
        QStringList out;
        // The table name is spliced in with arg because a bound parameter cannot name a table;
        // only fixed literals reach it. ORDER BY rowid puts newly added reasons last.
        for (const QVariantList& row : query(QStringLiteral("SELECT 项目 FROM %1 ORDER BY rowid").arg(QString::fromUtf8(table))))
            out << row.at(0).toString();
        return out;
    }

    // The window as the entry window's "…" button opens it, on the given page.
    std::unique_ptr<ReasonsWindow> open(int page = 0)
    {
        // The page is set before the dialog is built, and the tests read the label and tree of
        // that page straight after construction: page 0 gives the income table, page 1 the expense
        // table.
        unit<QTabWidget>(entry.get(), "高级选择夹1")->setCurrentIndex(page);
        // The returned pointer owns the dialog even though the entry window is its parent;
        // releasing it deletes the dialog, and Qt removes a deleted child from its parent.
        return std::make_unique<ReasonsWindow>(entry.get());
    }

    void type(ReasonsWindow* window, const QString& text) { unit<QLineEdit>(window, "编辑框1")->setText(text); }
    QString edited(ReasonsWindow* window) { return unit<QLineEdit>(window, "编辑框1")->text(); }
    QTreeWidget* tree(ReasonsWindow* window) { return unit<QTreeWidget>(window, "树型框1"); }
    void add(ReasonsWindow* window) { unit<QPushButton>(window, "按钮1")->click(); }
    void remove(ReasonsWindow* window) { unit<QPushButton>(window, "按钮3")->click(); }

    std::unique_ptr<AddEntryWindow> entry;
};

// Both pages are run in turn, and the second iteration runs against the tables as the first left
// them.
TEST_F(ReasonsWindowTest, ListsTheTableOfTheEntryWindowsKind)
{
    struct Case {
        int page;
        const char* label;
        const char* table;
        QStringList reasons;
    };
    const Case cases[] = {
        {0, "新增收入", "收入表", {QStringLiteral("工资"), QStringLiteral("奖金")}},
        {1, "新增支出", "支出表", {QStringLiteral("伙食"), QStringLiteral("水电")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each iteration builds a new dialog, so its tree is read afresh from the table.
        auto window = open(c.page);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("事由增减"));
        EXPECT_EQ(window->size(), QSize(204, 337));
        EXPECT_EQ(unit<QLabel>(window.get(), "透明标签1")->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(nodeTexts(tree(window.get())), c.reasons);

        // Adds and deletes work on that table alone.
        type(window.get(), QStringLiteral("新的"));
        add(window.get());
        // The new reason comes back last because stored() orders by rowid.
        EXPECT_EQ(stored(c.table), c.reasons + QStringList{QStringLiteral("新的")});
        // Typing the first reason's name is enough for delete to find it, without choosing a node.
        type(window.get(), c.reasons.first());
        remove(window.get());
        EXPECT_EQ(stored(c.table), c.reasons.mid(1) + QStringList{QStringLiteral("新的")});
    }
    // After both iterations each table has lost only its own first reason and gained only its own
    // 新的, so neither page wrote to the other's table.
    EXPECT_EQ(stored("收入表"), (QStringList{QStringLiteral("奖金"), QStringLiteral("新的")}));
    EXPECT_EQ(stored("支出表"), (QStringList{QStringLiteral("水电"), QStringLiteral("新的")}));
}

TEST_F(ReasonsWindowTest, TheEditBoxStartsWithTheEntryWindowsReasonText)
{
    // The three texts cover empty, a reason in the table and one not in it; the box copies each
    // one, and no message is raised even for the unknown one.
    for (const QString& text : {QString(), QStringLiteral("奖金"), QStringLiteral("表里没有")}) {
        SCOPED_TRACE(text.toStdString());
        toolkit::setComboText(unit<QComboBox>(entry.get(), "组合框1"), text);
        auto window = open();
        EXPECT_EQ(edited(window.get()), text);
    }
    EXPECT_TRUE(messages.isEmpty());
}

// Checks made inside the hook run while the entry window's button click is still in progress, so
// the test only reads what they recorded after the click returns.
TEST_F(ReasonsWindowTest, OpensFromTheEntryWindowsButtonAsAModalWindow)
{
    toolkit::setComboText(unit<QComboBox>(entry.get(), "组合框1"), QStringLiteral("水电"));
    // Page 1 is chosen so the dialog must show the expense label.
    unit<QTabWidget>(entry.get(), "高级选择夹1")->setCurrentIndex(1);
    QStringList seen;
    onWindow = [&](QWidget* loaded) {
        auto* window = qobject_cast<ReasonsWindow*>(loaded);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->parentWidget(), entry.get());
        seen << unit<QLabel>(window, "透明标签1")->text() << edited(window);
        unit<QPushButton>(window, "按钮2")->click();
    };
    unit<QPushButton>(entry.get(), "按钮3")->click();
    // Exactly one window is loaded by the click, and it is the reasons dialog.
    EXPECT_EQ(loadedWindows, QStringList{QStringLiteral("ReasonsWindow")});
    EXPECT_EQ(seen, (QStringList{QStringLiteral("新增支出"), QStringLiteral("水电")}));
    // The entry window is left as it was.
    EXPECT_EQ(toolkit::comboText(unit<QComboBox>(entry.get(), "组合框1")), QStringLiteral("水电"));
}

// Each step: what is typed (or the node chosen), the button, then the texts shown, the table, the
// tree and the edit box afterwards.
TEST_F(ReasonsWindowTest, AddAndDeleteFollowTheirTable)
{
    // The steps share one dialog and one table, so each one starts from the state the previous
    // step left; reordering them changes every expected list after the move.
    enum Button { Add, Delete };
    struct Step {
        const char* name;
        QString typed;
        Button button;
        QStringList messages;
        QStringList table;
        QString editBox;
    };
    const QString 工资 = QStringLiteral("工资"), 奖金 = QStringLiteral("奖金"), 利息 = QStringLiteral("利息");
    // A reason containing an apostrophe and double quotes must be stored, found as a duplicate and
    // deleted exactly as typed.
    const QString quoted = QStringLiteral("妈妈's \"红包\"");
    const QList<Step> steps{
        {"empty add does nothing", QString(), Add, {}, {工资, 奖金}, QString()},
        {"a new reason is stored", 利息, Add, {}, {工资, 奖金, 利息}, 利息},
        {"a duplicate is refused", 奖金, Add, {QStringLiteral("你已经添加奖金！")}, {工资, 奖金, 利息}, 奖金},
        {"no near matches", QStringLiteral("奖金 "), Add, {}, {工资, 奖金, 利息, QStringLiteral("奖金 ")},
         QStringLiteral("奖金 ")},
        {"delete by name", 奖金, Delete, {QStringLiteral("删除奖金成功！")}, {工资, 利息, QStringLiteral("奖金 ")},
         QString()},
        {"delete it again", 奖金, Delete, {QStringLiteral("查找奖金失败！")}, {工资, 利息, QStringLiteral("奖金 ")},
         奖金},
        {"delete the empty reason", QString(), Delete, {QStringLiteral("查找失败！")},
         {工资, 利息, QStringLiteral("奖金 ")}, QString()},
        {"an apostrophe is stored", quoted, Add, {}, {工资, 利息, QStringLiteral("奖金 "), quoted}, quoted},
        {"found as a duplicate", quoted, Add, {QStringLiteral("你已经添加") + quoted + QStringLiteral("！")},
         {工资, 利息, QStringLiteral("奖金 "), quoted}, quoted},
        {"and deleted", quoted, Delete, {QStringLiteral("删除") + quoted + QStringLiteral("成功！")},
         {工资, 利息, QStringLiteral("奖金 ")}, QString()},
        {"re-added after deleting", 奖金, Add, {}, {工资, 利息, QStringLiteral("奖金 "), 奖金}, 奖金},
    };
    // A ledger row naming 奖金 is inserted first, so the final check can show that deleting the
    // reason leaves the ledger row alone.
    exec(QStringLiteral("INSERT INTO 收支表 (收支, 事由) VALUES ('收入', '奖金')"));
    auto window = open();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Messages are cleared per step so each step is compared against its own messages only.
        messages.clear();
        type(window.get(), s.typed);
        // After a successful delete the edit box is emptied; after a failed lookup it keeps the
        // typed text. An empty name gives a lookup message that has no name in it.
        s.button == Add ? add(window.get()) : remove(window.get());
        EXPECT_EQ(messages, s.messages);
        // The table and the tree are compared against the same list, so the tree is rebuilt in
        // rowid order after every change.
        EXPECT_EQ(stored("收入表"), s.table);
        EXPECT_EQ(nodeTexts(tree(window.get())), s.table);
        EXPECT_EQ(edited(window.get()), s.editBox);
    }
    // A deleted reason stays in the ledger rows that name it.
    EXPECT_EQ(query(QStringLiteral("SELECT 事由 FROM 收支表")).value(0).value(0).toString(), 奖金);
    // Every step worked on the income page, so the expense table must be unchanged.
    EXPECT_EQ(stored("支出表"), (QStringList{QStringLiteral("伙食"), QStringLiteral("水电")}));
}

TEST_F(ReasonsWindowTest, OpensWithNoNodeMarkedAndTypingInTheEditBox)
{
    toolkit::setComboText(unit<QComboBox>(entry.get(), "组合框1"), QStringLiteral("利息"));
    auto window = open();
    // The window has to be shown and active before focusWidget can report the edit box.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), unit<QLineEdit>(window.get(), "编辑框1"));
    // No node is current or selected, which is why the combo text 利息 stays in the box instead of
    // being replaced by a node's text.
    EXPECT_EQ(tree(window.get())->currentItem(), nullptr);
    EXPECT_TRUE(tree(window.get())->selectedItems().isEmpty());
    EXPECT_EQ(edited(window.get()), QStringLiteral("利息"));
}

TEST_F(ReasonsWindowTest, ChoosingANodePutsItInTheEditBox)
{
    auto window = open();
    QTreeWidget* reasons = tree(window.get());
    window->show();
    // visualItemRect is only meaningful once the window is laid out and exposed, so the click
    // waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QRect second = reasons->visualItemRect(reasons->topLevelItem(1));
    QTest::mouseClick(reasons->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(edited(window.get()), QStringLiteral("奖金"));

    // Offered again it is a duplicate; deleted it goes.
    add(window.get());
    EXPECT_EQ(messages, QStringList{QStringLiteral("你已经添加奖金！")});
    // Making a node current in code fills the edit box just as the mouse click did.
    reasons->setCurrentItem(reasons->topLevelItem(0));
    EXPECT_EQ(edited(window.get()), QStringLiteral("工资"));
    remove(window.get());
    EXPECT_EQ(messages, (QStringList{QStringLiteral("你已经添加奖金！"), QStringLiteral("删除工资成功！")}));
    EXPECT_EQ(nodeTexts(reasons), QStringList{QStringLiteral("奖金")});
    // Rebuilding the tree chooses nothing, so the emptied box stays empty.
    EXPECT_EQ(edited(window.get()), QString());
}

TEST_F(ReasonsWindowTest, ARefusedDeleteSaysSoAndKeepsTheReason)
{
    // The fixture makes DELETE on the income table fail; the dialog reports 删除工资失败, keeps the row
    // and the node, and leaves the typed name in the box.
    ASSERT_TRUE(book.refuseWrites(QStringLiteral("收入表"), QStringLiteral("DELETE")));
    auto window = open();
    type(window.get(), QStringLiteral("工资"));
    remove(window.get());
    EXPECT_EQ(messages, QStringList{QStringLiteral("删除工资失败！")});
    EXPECT_EQ(stored("收入表"), (QStringList{QStringLiteral("工资"), QStringLiteral("奖金")}));
    EXPECT_EQ(nodeTexts(tree(window.get())), (QStringList{QStringLiteral("工资"), QStringLiteral("奖金")}));
    EXPECT_EQ(edited(window.get()), QStringLiteral("工资"));
}

TEST_F(ReasonsWindowTest, AnAddWhoseWriteFailsLeavesNoEmptyRow)
{
    // A reason table without its field: nothing can be written into it.
    exec(QStringLiteral("DROP TABLE 收入表"));
    // The recreated table lacks the 项目 column, so the tree reads nothing and an add writes no row
    // and shows no message.
    exec(QStringLiteral("CREATE TABLE 收入表 (名称 TEXT)"));
    auto window = open();
    EXPECT_TRUE(nodeTexts(tree(window.get())).isEmpty());
    type(window.get(), QStringLiteral("利息"));
    add(window.get());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM 收入表")).at(0).at(0).toInt(), 0);
}

TEST_F(ReasonsWindowTest, WithoutTheBookTheTreeIsEmptyAndDeleteFindsNothing)
{
    // The entry window is released before the book file is removed, and rebuilt afterwards so it
    // starts with no book.
    entry.reset();
    ASSERT_TRUE(QFile::remove(bookPath()));
    entry = std::make_unique<AddEntryWindow>();
    auto window = open();
    // Without a book the label still reads as the income page, page 0.
    EXPECT_EQ(unit<QLabel>(window.get(), "透明标签1")->text(), QStringLiteral("新增收入"));
    EXPECT_TRUE(nodeTexts(tree(window.get())).isEmpty());
    type(window.get(), QStringLiteral("工资"));
    add(window.get());
    EXPECT_TRUE(messages.isEmpty());
    remove(window.get());
    // Add stays silent, but delete reports that the lookup failed.
    EXPECT_EQ(messages, QStringList{QStringLiteral("查找工资失败！")});
}

} // namespace
