/*
 * Stores each tab page's short text as a dynamic property on the page widget, apart from the title
 * shown on the tab. Page changes made through setCurrentPage are silent, while other changes reach
 * the handler given to onPageChanged.
 */
#include "toolkit/TabStrip.h"

#include <QSignalBlocker>
#include <QTabWidget>
#include <QVariant>

namespace toolkit {

namespace {
constexpr const char* shortTextProperty = "shortText";
}

void setPageTexts(QTabWidget* tabs, int page, const QString& title, const QString& shortText)
{
    QWidget* widget = tabs->widget(page);
    // An index out of range gives no widget, so neither the title nor the property changes.
    if (!widget)
        return;
    tabs->setTabText(page, title);
    widget->setProperty(shortTextProperty, shortText);
}

QString tabCaption(const QTabWidget* tabs, int page)
{
    const QWidget* widget = tabs->widget(page);
    return widget ? widget->property(shortTextProperty).toString() : QString();
}

void setCurrentPage(QTabWidget* tabs, int page)
{
    // Only the tab widget's own signal is held back; its page stack still follows the tab bar.
    const QSignalBlocker quiet(tabs);
    tabs->setCurrentIndex(page);
}

void onPageChanged(QTabWidget* tabs, QObject* context, std::function<void()> handler)
{
    // The index is dropped, and the connection ends when context is destroyed.
    QObject::connect(tabs, &QTabWidget::currentChanged, context,
                     [handler = std::move(handler)](int) { handler(); });
}

} // namespace toolkit
