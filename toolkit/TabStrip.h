#pragma once

#include <QString>
#include <functional>

class QObject;
class QTabWidget;

namespace toolkit {

// Tab pages carry a title, shown on the tab, and a short text kept apart from it. The short
// text lives in the page widget's string property "shortText", which a form may set itself.

void setPageTexts(QTabWidget* tabs, int page, const QString& title, const QString& shortText);
// The page's short text, not its title; empty for an absent page or one without a short text.
QString tabCaption(const QTabWidget* tabs, int page);
// Changes the page without raising the page-changed handler.
void setCurrentPage(QTabWidget* tabs, int page);
// Runs handler when the shown page changes.
void onPageChanged(QTabWidget* tabs, QObject* context, std::function<void()> handler);

} // namespace toolkit
