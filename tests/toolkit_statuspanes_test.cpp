/*
 * Checks the status bar pane helpers. setUpPanes makes one label per pair, named pane0, pane1 and
 * so on, and gives each label the pair's width and text. The labels are laid out left to right in
 * list order. paneText and setPaneText reach a pane by its index. An index outside the panes is
 * ignored when writing and reads as empty text. Calling setUpPanes again replaces the old labels.
 */
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include "toolkit/StatusPanes.h"

using namespace toolkit;

namespace {
// Six panes as width and starting text; a null text leaves a pane blank.
const QList<QPair<int, QString>> mainPanes{
    {50, QStringLiteral("操作员")}, {100, QString()}, {60, QStringLiteral("Calvoro")},
    {300, QString()}, {60, QString()}, {200, QString()},
};
} // namespace

TEST(ToolkitStatusPanes, PanesHaveTheirWidthsAndTexts)
{
    QMainWindow window;
    window.resize(900, 300);
    QStatusBar* bar = window.statusBar();
    setUpPanes(bar, mainPanes);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    int lastRight = -1;
    for (int pane = 0; pane < mainPanes.size(); ++pane) {
        SCOPED_TRACE(pane);
        auto* label = bar->findChild<QLabel*>(QStringLiteral("pane%1").arg(pane));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->width(), mainPanes[pane].first);
        // Each pane must start right of the one before it, so the panes follow list order without
        // overlapping.
        EXPECT_GT(label->x(), lastRight);
        lastRight = label->geometry().right();
        EXPECT_EQ(paneText(bar, pane), mainPanes[pane].second);
    }
}

TEST(ToolkitStatusPanes, TextsAreWrittenPerPane)
{
    QStatusBar bar;
    setUpPanes(&bar, mainPanes);
    setPaneText(&bar, 1, QStringLiteral("张三"));
    setPaneText(&bar, 6, QStringLiteral("无"));
    // Indexes 6 and -1 lie outside the six panes, so these writes add nothing and change no other
    // pane.
    setPaneText(&bar, -1, QStringLiteral("无"));
    EXPECT_EQ(paneText(&bar, 0), QStringLiteral("操作员"));
    EXPECT_EQ(paneText(&bar, 1), QStringLiteral("张三"));
    EXPECT_EQ(paneText(&bar, 2), QStringLiteral("Calvoro"));
    EXPECT_EQ(paneText(&bar, 6), QString());
    EXPECT_EQ(paneText(&bar, -1), QString());
}

TEST(ToolkitStatusPanes, SettingUpAgainReplacesThePanes)
{
    QStatusBar bar;
    setUpPanes(&bar, mainPanes);
    setUpPanes(&bar, {{80, QStringLiteral("甲")}, {90, QStringLiteral("乙")}});
    // Only two labels remain, so the first set's labels are gone rather than kept alongside the
    // new ones.
    EXPECT_EQ(bar.findChildren<QLabel*>().size(), 2);
    EXPECT_EQ(paneText(&bar, 1), QStringLiteral("乙"));
    EXPECT_EQ(paneText(&bar, 2), QString());
    EXPECT_EQ(bar.findChild<QLabel*>(QStringLiteral("pane1"))->maximumWidth(), 90);
}
