/*
 * Helpers for flat trees of one column. Adding and clearing nodes run with the tree's signals
 * blocked, and the selection handler runs only while some node is selected, so only a selection
 * the user makes reaches callers.
 */
#include "toolkit/Tree.h"

#include <QSignalBlocker>
#include <QTreeWidget>

namespace toolkit {

namespace {
QTreeWidgetItem* selectedNode(const QTreeWidget* tree)
{
    const QList<QTreeWidgetItem*> chosen = tree->selectedItems();
    // In single-selection mode at most one node is selected, so the first one is the selected one.
    return chosen.isEmpty() ? nullptr : chosen.first();
}
} // namespace

void prepareTree(QTreeWidget* tree)
{
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
}

QTreeWidgetItem* addTreeItem(QTreeWidget* tree, const QString& text)
{
    // Blocked so that appending a node emits none of the tree's signals.
    const QSignalBlocker quiet(tree);
    // A tree not set up by prepareTree may have no column, and the new node's text needs one.
    if (tree->columnCount() < 1)
        tree->setColumnCount(1);
    return new QTreeWidgetItem(tree, QStringList{text});
}

void clearTree(QTreeWidget* tree)
{
    // clear() reports the current item going away; that is no choice of the user.
    const QSignalBlocker quiet(tree);
    tree->clear();
}

QString currentTreeText(const QTreeWidget* tree)
{
    return treeItemText(selectedNode(tree));
}

QString treeItemText(const QTreeWidgetItem* item)
{
    return item ? item->text(0) : QString();
}

void onTreeSelectionChanged(QTreeWidget* tree, QObject* context, std::function<void()> handler)
{
    QObject::connect(tree, &QTreeWidget::itemSelectionChanged, context,
                     [tree, handler = std::move(handler)] {
                         // Losing the selection also emits itemSelectionChanged; while nothing is
                         // selected the handler is skipped.
                         if (selectedNode(tree))
                             handler();
                     });
}

} // namespace toolkit
