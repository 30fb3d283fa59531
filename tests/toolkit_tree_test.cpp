/*
 * Checks the tree helpers. prepareTree hides the header. addTreeItem adds childless top-level
 * nodes in call order. treeItemText and currentTreeText read a node's text and give empty text for
 * null or when no node is chosen. onTreeSelectionChanged calls its handler for clicks only, not
 * when nodes are filled in or cleared.
 */
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "toolkit/Tree.h"

using namespace toolkit;

namespace {
void fill(QTreeWidget& tree, const QStringList& texts)
{
    for (const QString& t : texts)
        addTreeItem(&tree, t);
}

// Clicks the centre of the node's row on the viewport, which is the widget that takes clicks on
// items.
void clickNode(QTreeWidget& tree, int index)
{
    const QRect rect = tree.visualItemRect(tree.topLevelItem(index));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, rect.center());
}
} // namespace

TEST(ToolkitTree, NodesAreTopLevelInOrder)
{
    QTreeWidget tree;
    prepareTree(&tree);
    EXPECT_TRUE(tree.isHeaderHidden());
    fill(tree, {"工资", "奖金", "利息"});
    ASSERT_EQ(tree.topLevelItemCount(), 3);
    EXPECT_EQ(treeItemText(tree.topLevelItem(1)), QStringLiteral("奖金"));
    EXPECT_EQ(tree.topLevelItem(1)->childCount(), 0);
    EXPECT_EQ(currentTreeText(&tree), QString());
    // A null item reads as empty text.
    EXPECT_EQ(treeItemText(nullptr), QString());
}

TEST(ToolkitTree, OnlyAUsersChoiceRaisesTheHandler)
{
    QTreeWidget tree;
    prepareTree(&tree);
    tree.resize(200, 200);
    QStringList seen;
    QObject context;
    onTreeSelectionChanged(&tree, &context, [&] { seen << currentTreeText(&tree); });

    fill(tree, {"工资", "奖金", "利息"});
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    EXPECT_TRUE(seen.isEmpty());

    // The second node is chosen, so the handler sees its text once.
    clickNode(tree, 1);
    EXPECT_EQ(seen, QStringList{"奖金"});
    EXPECT_EQ(currentTreeText(&tree), QStringLiteral("奖金"));

    // Clearing away a chosen node and refilling raise nothing and leave nothing chosen.
    clearTree(&tree);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_EQ(currentTreeText(&tree), QString());
    fill(tree, {"房租", "水电"});
    QApplication::processEvents();
    EXPECT_EQ(seen, QStringList{"奖金"});
    EXPECT_EQ(currentTreeText(&tree), QString());

    // Clicks on the new nodes are reported in click order, each with the text of the node just
    // chosen.
    clickNode(tree, 1);
    clickNode(tree, 0);
    EXPECT_EQ(seen, (QStringList{"奖金", "水电", "房租"}));
}
