#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QStatusBar;

namespace toolkit {

// Status bar panes from left to right, numbered from 0, each a label of fixed width named
// "pane0", "pane1", ... Setting up again replaces the panes.
void setUpPanes(QStatusBar* bar, const QList<QPair<int, QString>>& widthsAndTexts);
// An absent pane does nothing.
void setPaneText(QStatusBar* bar, int pane, const QString& text);
// Empty for an absent pane.
QString paneText(const QStatusBar* bar, int pane);

} // namespace toolkit
