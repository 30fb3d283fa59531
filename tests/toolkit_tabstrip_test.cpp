/*
 * Checks the tab helpers on a three-page QTabWidget. setPageTexts gives a page a title, shown on
 * its tab, and a short text, which tabCaption returns. tabCaption also reads a short text stored
 * as the page widget's shortText property. Pages out of range give empty text. onPageChanged calls
 * its handler only when the user changes the page. setCurrentPage changes the page from code
 * without calling it.
 */
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "toolkit/TabStrip.h"

using namespace toolkit;

namespace {
struct Strip {
    QTabWidget tabs;
    Strip()
    {
        for (int i = 0; i < 3; ++i)
            tabs.addTab(new QWidget, QStringLiteral("页%1").arg(i));
    }
};
} // namespace

TEST(ToolkitTabStrip, CaptionIsTheShortTextNotTheTitle)
{
    Strip s;
    setPageTexts(&s.tabs, 0, QStringLiteral("存款记录"), QStringLiteral("存"));
    setPageTexts(&s.tabs, 1, QStringLiteral("取款记录"), QStringLiteral("取"));
    // A form may store the short text as the page's own property.
    s.tabs.widget(2)->setProperty("shortText", QStringLiteral("贷"));
    // Page 7 does not exist: the call must add no page and change none, as the count of 3 checked
    // below shows.
    setPageTexts(&s.tabs, 7, QStringLiteral("无"), QStringLiteral("无"));

    const struct {
        int page;
        QString title;
        QString caption;
    } cases[] = {
        {0, QStringLiteral("存款记录"), QStringLiteral("存")},
        {1, QStringLiteral("取款记录"), QStringLiteral("取")},
        {2, QStringLiteral("页2"), QStringLiteral("贷")},
        {3, QString(), QString()},
        {-1, QString(), QString()},
    };
    // Pages 3 and -1 are out of range, so both the title and the caption read empty for them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(s.tabs.tabText(c.page), c.title);
        EXPECT_EQ(tabCaption(&s.tabs, c.page), c.caption);
    }
    EXPECT_EQ(s.tabs.count(), 3);
}

TEST(ToolkitTabStrip, PageWithoutShortTextHasEmptyCaption)
{
    Strip s;
    EXPECT_EQ(tabCaption(&s.tabs, 1), QString());
}

TEST(ToolkitTabStrip, PageChangedComesFromTheUser)
{
    Strip s;
    QList<int> seen;
    QObject context;
    // The handler reads the current index itself, so the list records the page reached by each
    // change it hears of.
    onPageChanged(&s.tabs, &context, [&] { seen << s.tabs.currentIndex(); });
    s.tabs.resize(300, 200);
    s.tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.tabs));

    // A change made from code must leave the handler silent, while the click on a tab below must
    // reach it.
    setCurrentPage(&s.tabs, 2);
    EXPECT_EQ(s.tabs.currentIndex(), 2);
    EXPECT_EQ(s.tabs.currentWidget(), s.tabs.widget(2));
    EXPECT_TRUE(seen.isEmpty());

    QTabBar* bar = s.tabs.tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(seen, QList<int>{1});
    EXPECT_TRUE(s.tabs.widget(1)->isVisible());
}
