#pragma once

#include <QString>
#include <functional>

class QObject;
class QTreeWidget;
class QTreeWidgetItem;

namespace toolkit {

// Trees of top-level nodes only, one column, no header.

// One column, header hidden, no expand marks, one node selected at a time.
void prepareTree(QTreeWidget* tree);
// Appends a top-level node; returns it.
QTreeWidgetItem* addTreeItem(QTreeWidget* tree, const QString& text);
// Removes every node without raising the selection handler.
void clearTree(QTreeWidget* tree);
// The selected node's text; empty when none is selected.
QString currentTreeText(const QTreeWidget* tree);
// The text of a node; empty for none.
QString treeItemText(const QTreeWidgetItem* item);
// Runs handler when a node becomes selected; clearing and refilling never raise it.
void onTreeSelectionChanged(QTreeWidget* tree, QObject* context, std::function<void()> handler);

} // namespace toolkit
