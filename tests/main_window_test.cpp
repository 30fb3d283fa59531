/*
 * These tests check the finance main window against its stored layout and behaviour: what is shown
 * at creation, the menu tree, the tool bar, hiding the panels, the panels' places and fonts, the
 * report lists and the three charts. Each test gets a fresh MainWindow built after
 * WindowFixture::SetUp, with an operator name set and every opened dialog closed at once. The
 * fixture's loadedWindows and messages lists record what a command opened or reported. FrameState
 * snapshots everything visible so two ways of running a command can be compared. Several tables
 * are run as gtest parameter suites, each named by index.
 */
#include "frame/Session.h"
#include "WindowFixture.h"

#include "app/App.h"
#include "app/MainWindow.h"
#include "login/LoginWindow.h"
#include "toolkit/BarChart.h"
#include "toolkit/ChartCanvas.h"
#include "toolkit/LineChart.h"
#include "toolkit/PieChart.h"
#include "toolkit/ReportList.h"
#include "toolkit/ReportModel.h"
#include "toolkit/Spinner.h"
#include "toolkit/StatusPanes.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QValueAxis>
#include <cmath>
#include <memory>

using toolkit::BarChart;
using toolkit::LineChart;
using toolkit::PieChart;
using toolkit::ReportList;

namespace {

// Expected object names of w->panels(), in the order the window returns them; there are 23, and
// PanelsAreTheTwentyThreeUnitsInHidingOrder checks both the count and the order against this
// table.
const char* const kPanelNames[] = {
    "超级列表框1", "收支走势图", "透明标签1", "透明标签4", "透明标签5", "超级列表框2",
    "超级列表框3", "超级列表框4", "透明标签2", "透明标签3", "组合框1",   "编辑框1",
    "按钮1",       "按钮2",      "按钮3",     "按钮4",     "按钮5",     "按钮6",
    "饼形图控件1", "柱状图控件1", "调节器1",  "调节器2",   "编辑框2"};

// Finds a descendant of any depth by object name, turning the UTF-8 literal into a QString first;
// it returns null when nothing of type T has that name, so callers assert before using the result.
template <typename T = QWidget>
T* child(const QObject* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromUtf8(name));
}

// The menu as a person sees it: caption and level of every item, separators as "-".
struct MenuItem {
    // "-" for a separator, otherwise the action's text as the menu shows it.
    QString caption;
    // 0 for menu-bar entries, one more for each submenu below, so 快捷 is 1 and 修改 under it is 2.
    int level;
    // Kept so the tests can read the enabled and checked state behind each caption.
    QAction* action;
};

// Walks depth first in display order; a submenu's own action is pushed before its children, giving
// 借款, 借出, 借入, 快捷, 修改 and so on.
void collectMenu(const QList<QAction*>& actions, int level, QList<MenuItem>& items)
{
    for (QAction* a : actions) {
        items.push_back({a->isSeparator() ? QStringLiteral("-") : a->text(), level, a});
        if (a->menu())
            collectMenu(a->menu()->actions(), level + 1, items);
    }
}

// Starts at the menu bar, so the top captions get level 0.
QList<MenuItem> menuItems(const MainWindow& w)
{
    QList<MenuItem> items;
    collectMenu(w.menuBar()->actions(), 0, items);
    return items;
}

// What a command can change in the frame that a person would notice.
struct FrameState {
    // Object names of panels not explicitly hidden, in panels() order.
    QStringList visiblePanels;
    // Captions of enabled menu items; because captions are compared as a list, their order
    // matters.
    QStringList enabledItems;
    QStringList checkedItems;
    // Texts of the six status-bar panes.
    QStringList panes;
    // Copy of the fixture's record of opened windows.
    QStringList loaded;
    QStringList messages;
    // Field-by-field comparison, so two states are equal only if every list matches in content and
    // order.
    bool operator==(const FrameState&) const = default;
};

// Lets gtest print a readable FrameState when an EXPECT_EQ on two states fails.
void PrintTo(const FrameState& s, std::ostream* os)
{
    *os << "visible[" << s.visiblePanels.join(',').toStdString() << "] enabled["
        << s.enabledItems.join(',').toStdString() << "] checked[" << s.checkedItems.join(',').toStdString()
        << "] panes[" << s.panes.join('|').toStdString() << "] loaded[" << s.loaded.join(',').toStdString()
        << "] messages[" << s.messages.join('|').toStdString() << "]";
}

class MainWindowTest : public WindowFixture {
protected:
    // The base fixture must be set up first; the operator is set before the window is built
    // because the window reads it into pane 1 during construction.
    void SetUp() override
    {
        WindowFixture::SetUp();
        frame::setCurrentOperator(QStringLiteral("张三"));
        // Any dialog a command opens is closed at once, as if its cancel button were pressed.
        onWindow = [](QWidget* window) { window->close(); };
        // Built last so the operator and the dialog handler are already in place.
        w = std::make_unique<MainWindow>();
    }
    // The window is destroyed before the operator is cleared and before the base fixture tears
    // down.
    void TearDown() override
    {
        w.reset();
        frame::setCurrentOperator(QString());
        WindowFixture::TearDown();
    }

    // Menu actions are found by their object names, which are "action" followed by the caption.
    QAction* action(const char* name) const { return child<QAction>(w.get(), name); }
    QAction* editEntry() const { return action("action修改收支"); }
    // The enabled state of the 快捷 submenu is held by its menuAction, not by the QMenu.
    QAction* quick() const { return child<QMenu>(w.get(), "menu快捷")->menuAction(); }
    QStatusBar* statusBar() const { return child<QStatusBar>(w.get(), "状态条1"); }
    QToolBar* toolBar() const { return child<QToolBar>(w.get(), "工具条1"); }

    // Stands in for a view that has shown every panel. On a window that was never shown this only
    // clears the hidden flag, which is why the tests read isHidden rather than isVisible.
    void showAllPanels()
    {
        for (QWidget* p : w->panels())
            p->setVisible(true);
    }

    // Builds the snapshot from panels, menu items, panes and the fixture's records. It leaves out
    // geometry and contents; those are covered by contents().
    FrameState state() const
    {
        FrameState s;
        for (QWidget* p : w->panels())
            if (!p->isHidden())
                s.visiblePanels << p->objectName();
        for (const MenuItem& item : menuItems(*w)) {
            if (item.action->isEnabled())
                s.enabledItems << item.caption;
            if (item.action->isChecked())
                s.checkedItems << item.caption;
        }
        // Six panes, matching the status bar's stored layout.
        for (int pane = 0; pane < 6; ++pane)
            s.panes << toolkit::paneText(statusBar(), pane);
        s.loaded = loadedWindows;
        s.messages = messages;
        return s;
    }

    // A unique_ptr so a test can replace the window midway, as MainWindowSameCommand does.
    std::unique_ptr<MainWindow> w;
};

} // namespace

// ---- the window and its creation ----

TEST_F(MainWindowTest, WindowHasItsCaptionPlaceAndSize)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("财务管理"));
    EXPECT_EQ(w->pos(), QPoint(50, 50));
    EXPECT_EQ(w->size(), QSize(709, 505));
    // The window never had an icon set on it explicitly.
    EXPECT_FALSE(w->testAttribute(Qt::WA_SetWindowIcon));
    // The six panes are wider than the window; they must not widen it once shown.
    w->show();
    // The stored pane widths add up to 50+100+60+300+60+200 = 770, more than 709, so this fails if
    // the panes push the window wider when it is shown.
    EXPECT_EQ(w->size(), QSize(709, 505));
}

TEST_F(MainWindowTest, RightAfterCreationNothingIsShownAndTheOperatorIsInPaneOne)
{
    // Every panel starts out hidden, so the client area is empty.
    for (QWidget* p : w->panels())
        EXPECT_TRUE(p->isHidden()) << p->objectName().toStdString();
    EXPECT_FALSE(editEntry()->isEnabled());
    EXPECT_FALSE(quick()->isEnabled());
    // Every other item is usable.
    for (const MenuItem& item : menuItems(*w))
        if (item.action != editEntry() && item.action != quick()) {
            EXPECT_TRUE(item.action->isEnabled()) << item.caption.toStdString();
        }
    EXPECT_EQ(toolkit::paneText(statusBar(), 0), QStringLiteral("操作员"));
    EXPECT_EQ(toolkit::paneText(statusBar(), 1), QStringLiteral("张三"));
    EXPECT_EQ(toolkit::paneText(statusBar(), 2), QStringLiteral("Calvoro"));
    EXPECT_TRUE(loadedWindows.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

// LoginWindow tracks the one open instance; building a MainWindow must close it and clear that
// record.
TEST_F(MainWindowTest, CreationClosesTheOpenLoginWindow)
{
    auto login = std::make_unique<LoginWindow>();
    login->show();
    ASSERT_EQ(LoginWindow::openInstance(), login.get());
    // Set after the fixture's own window was built, so the name in `second` proves the operator is
    // read when each window is constructed.
    frame::setCurrentOperator(QStringLiteral("李 四"));

    MainWindow second;

    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(LoginWindow::openInstance(), nullptr);
    // The operator name is shown unchanged, inner space included.
    EXPECT_EQ(toolkit::paneText(child<QStatusBar>(&second, "状态条1"), 1), QStringLiteral("李 四"));
}

TEST_F(MainWindowTest, StatusBarHasSixPanesWithStoredWidthsAndTexts)
{
    // Widths and texts of panes 0 to 5 as stored; panes 3 to 5 start out empty.
    const struct {
        int width;
        const char* text;
    } stored[] = {{50, "操作员"}, {100, "张三"}, {60, "Calvoro"}, {300, ""}, {60, ""}, {200, ""}};
    for (int pane = 0; pane < 6; ++pane) {
        SCOPED_TRACE(pane);
        auto* label = statusBar()->findChild<QLabel*>(QStringLiteral("pane%1").arg(pane));
        ASSERT_NE(label, nullptr);
        // Equal minimum and maximum widths fix each pane to its stored width.
        EXPECT_EQ(label->minimumWidth(), stored[pane].width);
        EXPECT_EQ(label->maximumWidth(), stored[pane].width);
        EXPECT_EQ(label->text(), QString::fromUtf8(stored[pane].text));
    }
    // A seventh label would mean an extra pane.
    EXPECT_EQ(statusBar()->findChild<QLabel*>(QStringLiteral("pane6")), nullptr);
}

// ---- the menu ----

TEST_F(MainWindowTest, MenuHoldsEveryItemInOrderWithItsLevel)
{
    const struct {
        const char* caption;
        int level;
    } stored[] = {
        {"用户", 0},     {"添加", 1},     {"密码", 1},     {"收支", 0},     {"新增收支", 1},
        {"修改收支", 1}, {"-", 1},        {"收支走势", 1}, {"花费趋势", 1}, {"借款", 0},
        {"借出", 1},     {"借入", 1},     {"快捷", 1},     {"修改", 2},     {"标记已还", 2},
        {"标记未还", 2}, {"银行", 0},     {"管理", 1},     {"存款", 1},     {"取款", 1},
        {"贷款", 1},     {"交易", 0},     {"投资", 1},     {"股票", 1},     {"基金", 1},
        {"统计", 0},     {"月统计", 1},   {"年统计", 1},   {"成员月统计", 1}, {"工具", 0},
        {"关于", 1}};
    // Pre-order list built by collectMenu, compared with the table entry by entry.
    const QList<MenuItem> items = menuItems(*w);
    // The size is asserted first so the loop never indexes past the end of the table.
    ASSERT_EQ(items.size(), qsizetype(std::size(stored)));
    for (qsizetype i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].caption, QString::fromUtf8(stored[i].caption));
        EXPECT_EQ(items[i].level, stored[i].level);
    }
}

TEST_F(MainWindowTest, MenuItemsCarryIconsModeMarksAndNoShortcuts)
{
    // Only these captions may be checkable; all others must not be.
    const QStringList modeItems{"借出", "借入", "存款", "取款", "贷款", "投资", "股票", "基金"};
    for (const MenuItem& item : menuItems(*w)) {
        SCOPED_TRACE(item.caption.toStdString());
        // No item carries a keyboard shortcut, and none starts out checked.
        EXPECT_TRUE(item.action->shortcut().isEmpty());
        EXPECT_FALSE(item.action->isChecked());
        EXPECT_EQ(item.action->isCheckable(), modeItems.contains(item.caption));
        // Menu-bar entries and separators carry no picture, so only drop-down items are checked
        // for an icon.
        if (item.level == 0 || item.caption == QStringLiteral("-"))
            continue;
        // The drop-down items draw a 16 by 15 picture before the caption.
        ASSERT_FALSE(item.action->icon().isNull());
        EXPECT_TRUE(item.action->icon().availableSizes().contains(QSize(16, 15)));
    }
}

TEST_F(MainWindowTest, DropDownItemsUseTheSmallMenuFont)
{
    // findChildren searches recursively, so nested menus such as 快捷 are checked too.
    for (QMenu* menu : w->menuBar()->findChildren<QMenu*>()) {
        SCOPED_TRACE(menu->title().toStdString());
        EXPECT_EQ(menu->font().family(), QStringLiteral("宋体"));
        EXPECT_EQ(menu->font().pointSize(), 9);
    }
}

namespace {

// The commands that open a window of their own, from the menu.
struct MenuOpens {
    // Object name of the menu action to trigger.
    const char* action;
    // The single name expected in loadedWindows afterwards.
    const char* window;
};

void PrintTo(const MenuOpens& p, std::ostream* os) { *os << p.action; }

class MainWindowMenuOpens : public MainWindowTest, public ::testing::WithParamInterface<MenuOpens> {};

} // namespace

TEST_P(MainWindowMenuOpens, ItemLoadsItsWindow)
{
    // Panels are shown first so a command that empties the client area runs from a realistic
    // state.
    showAllPanels();
    // As after the ledger view, which is the one that enables 修改收支.
    editEntry()->setEnabled(true);
    // The fixture's onWindow closes the opened window at once, so only the load record remains.
    action(GetParam().action)->trigger();
    // Exactly one window is loaded, and it is the expected one.
    EXPECT_EQ(loadedWindows, QStringList{QString::fromUtf8(GetParam().window)});
    EXPECT_TRUE(messages.isEmpty());
}

// 添加 and 密码 both open UsersWindow, and all three loan items open LoanWindow. The trade items
// likewise share TradeWindow.
INSTANTIATE_TEST_SUITE_P(Items, MainWindowMenuOpens,
                         ::testing::Values(MenuOpens{"action添加", "UsersWindow"},
                                           MenuOpens{"action密码", "UsersWindow"},
                                           MenuOpens{"action新增收支", "AddEntryWindow"},
                                           MenuOpens{"action修改收支", "EditEntryWindow"},
                                           MenuOpens{"action关于", "AboutWindow"},
                                           MenuOpens{"action借出", "LoanWindow"},
                                           MenuOpens{"action借入", "LoanWindow"},
                                           MenuOpens{"action修改", "LoanWindow"},
                                           MenuOpens{"action投资", "TradeWindow"},
                                           MenuOpens{"action股票", "TradeWindow"},
                                           MenuOpens{"action基金", "TradeWindow"}));

// Checks the order of steps: the panels are hidden before the entry window opens, not after it
// closes.
TEST_F(MainWindowTest, AddingAnEntryEmptiesTheClientAreaFirst)
{
    showAllPanels();
    editEntry()->setEnabled(true);
    // Starts as a marker value, so the test can tell a handler that never ran from one that saw no
    // visible panels.
    QStringList visibleWhenLoaded{QStringLiteral("not loaded")};
    // Replaces the fixture's handler so it can record what is visible at the moment the window
    // loads.
    onWindow = [&](QWidget* window) {
        visibleWhenLoaded.clear();
        for (QWidget* p : w->panels())
            if (!p->isHidden())
                visibleWhenLoaded << p->objectName();
        window->close();
    };
    action("action新增收支")->trigger();
    // Empty means every panel was already hidden when the window appeared.
    EXPECT_EQ(visibleWhenLoaded, QStringList{});
    EXPECT_FALSE(editEntry()->isEnabled());
}

// ---- the tool bar ----

TEST_F(MainWindowTest, ToolBarHoldsElevenEntriesWithPicturesAndTexts)
{
    // Eleven entries, with separators at indices 1, 4 and 9; index 10 is 返回.
    const char* const stored[] = {"增加收支", "-", "收支走势", "支出趋势", "-", "明细浏览",
                                  "银行、投资", "月份统计", "年度统计", "-", "返回"};
    QToolBar* bar = toolBar();
    ASSERT_NE(bar, nullptr);
    // The tool bar keeps its stored place and size in the frame.
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 614, 43));
    EXPECT_EQ(bar->iconSize(), QSize(16, 16));
    // Neither icon-only nor text-only, so each button shows both picture and caption.
    EXPECT_NE(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_NE(bar->toolButtonStyle(), Qt::ToolButtonTextOnly);
    // Polished first, so any style-sheet font is applied before the font is read.
    bar->ensurePolished();
    EXPECT_EQ(bar->font().family(), QStringLiteral("楷体_GB2312"));
    EXPECT_DOUBLE_EQ(bar->font().pointSizeF(), 10.5);

    const QList<QAction*> entries = bar->actions();
    ASSERT_EQ(entries.size(), qsizetype(std::size(stored)));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        const QString text = QString::fromUtf8(stored[i]);
        EXPECT_EQ(entries[i]->isSeparator(), text == QStringLiteral("-"));
        if (entries[i]->isSeparator())
            continue;
        EXPECT_EQ(entries[i]->text(), text);
        EXPECT_TRUE(entries[i]->icon().availableSizes().contains(QSize(16, 16)));
    }
}

// Sends each button a synthetic ToolTip help event at its centre, as a hovering pointer would, and
// checks that no tooltip appears.
TEST_F(MainWindowTest, ToolButtonsShowNoTooltip)
{
    w->show();
    for (QAction* entry : toolBar()->actions()) {
        if (entry->isSeparator())
            continue;
        SCOPED_TRACE(entry->text().toStdString());
        QWidget* button = toolBar()->widgetForAction(entry);
        ASSERT_NE(button, nullptr);
        const QPoint at = button->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, button->mapToGlobal(at));
        QApplication::sendEvent(button, &help);
        EXPECT_FALSE(QToolTip::isVisible());
        // Hides any tooltip before the next button, so one button cannot leave a tip visible that
        // fails the next.
        QToolTip::hideText();
    }
}

namespace {

// The tool-bar index and the menu item that run the same command.
struct SameCommand {
    // Index as onToolbarButton counts it, separators included.
    int index;
    const char* action;
};

void PrintTo(const SameCommand& p, std::ostream* os) { *os << p.index << " / " << p.action; }

class MainWindowSameCommand : public MainWindowTest, public ::testing::WithParamInterface<SameCommand> {};

} // namespace

TEST_P(MainWindowSameCommand, MenuAndToolBarHaveTheSameEffect)
{
    // Both start from a frame that shows a view, so a command that empties it shows too.
    showAllPanels();
    // First run: the command goes through the tool-bar handler by index.
    w->onToolbarButton(GetParam().index);
    const FrameState byTool = state();

    // Clears the records and builds a new window, so the menu run starts from the same state as
    // the tool-bar run.
    loadedWindows.clear();
    messages.clear();
    w = std::make_unique<MainWindow>();
    showAllPanels();
    action(GetParam().action)->trigger();
    const FrameState byMenu = state();

    // The two snapshots must match in panels, menu states, panes, loaded windows and messages.
    EXPECT_EQ(byTool, byMenu);
}

// Each tool-bar button that has a menu item runs the same command as the item.
INSTANTIATE_TEST_SUITE_P(Pairs, MainWindowSameCommand,
                         ::testing::Values(SameCommand{0, "action新增收支"}, SameCommand{2, "action收支走势"},
                                           SameCommand{3, "action花费趋势"}, SameCommand{7, "action月统计"},
                                           SameCommand{8, "action年统计"}));

// bar->actions() includes the separators, so the triggered entries' indices match those that
// onToolbarButton receives.
TEST_F(MainWindowTest, ToolButtonPressReportsItsIndexCountingSeparators)
{
    // "增加收支" is entry 0 and opens the entry window; "明细浏览" is entry 5 and shows the ledger.
    const QList<QAction*> entries = toolBar()->actions();
    entries[0]->trigger();
    EXPECT_EQ(loadedWindows, QStringList{QStringLiteral("AddEntryWindow")});
    entries[5]->trigger();
    // Entry 5 shows the ledger panel and enables 修改收支.
    EXPECT_FALSE(child(w.get(), "超级列表框1")->isHidden());
    EXPECT_TRUE(editEntry()->isEnabled());
}

namespace {
// Takes tool-bar indices that name a separator or lie outside 0 to 10.
class MainWindowSeparator : public MainWindowTest, public ::testing::WithParamInterface<int> {};
} // namespace

TEST_P(MainWindowSeparator, ChangesNothing)
{
    // A frame in the middle of a view: panels shown, both view items enabled.
    w->onToolbarButton(5);
    showAllPanels();
    quick()->setEnabled(true);
    const FrameState before = state();

    // Separators 1, 4 and 9 and out-of-range values such as -1 and 100 must all leave the snapshot
    // as it was.
    w->onToolbarButton(GetParam());

    EXPECT_EQ(state(), before);
}

INSTANTIATE_TEST_SUITE_P(Indices, MainWindowSeparator, ::testing::Values(1, 4, 9, -1, 11, 100));

// Triggers the separator actions themselves instead of calling the handler directly.
TEST_F(MainWindowTest, SeparatorEntriesOfTheBarChangeNothingWhenTriggered)
{
    w->onToolbarButton(5);
    showAllPanels();
    const FrameState before = state();
    for (int index : {1, 4, 9})
        toolBar()->actions()[index]->trigger();
    EXPECT_EQ(state(), before);
}

// ---- 返回 and hideAllPanels ----

TEST_F(MainWindowTest, BackHidesEveryPanelAfterTheLedgerView)
{
    w->onToolbarButton(5);
    quick()->setEnabled(true);
    ASSERT_TRUE(editEntry()->isEnabled());

    // Entry 10 is 返回; both view items must end up disabled.
    toolBar()->actions()[10]->trigger();

    for (QWidget* p : w->panels())
        EXPECT_TRUE(p->isHidden()) << p->objectName().toStdString();
    EXPECT_FALSE(editEntry()->isEnabled());
    EXPECT_FALSE(quick()->isEnabled());
}

TEST_F(MainWindowTest, BackHidesEveryPanelWhateverWasShown)
{
    showAllPanels();
    editEntry()->setEnabled(true);
    quick()->setEnabled(true);

    // 返回 called through the handler with every panel shown, whatever view put them there.
    w->onToolbarButton(10);

    for (QWidget* p : w->panels())
        EXPECT_TRUE(p->isHidden()) << p->objectName().toStdString();
    EXPECT_FALSE(editEntry()->isEnabled());
    EXPECT_FALSE(quick()->isEnabled());
    // 返回 opens no window.
    EXPECT_TRUE(loadedWindows.isEmpty());
}

TEST_F(MainWindowTest, PanelsAreTheTwentyThreeUnitsInHidingOrder)
{
    // Every panel is a direct child of the central widget.
    const QList<QWidget*> panels = w->panels();
    ASSERT_EQ(panels.size(), qsizetype(std::size(kPanelNames)));
    for (qsizetype i = 0; i < panels.size(); ++i) {
        ASSERT_NE(panels[i], nullptr);
        EXPECT_EQ(panels[i]->objectName(), QString::fromUtf8(kPanelNames[i]));
        EXPECT_EQ(panels[i]->parentWidget(), w->centralWidget());
    }
}

namespace {

// Everything of the client area and menu that hideAllPanels must leave as it was.
QStringList contents(MainWindow& w)
{
    // One line per panel with its name and geometry, plus content for each kind it matches. The
    // casts are independent ifs, so a widget matching several kinds adds each part. Menu lines and
    // pane texts follow.
    QStringList out;
    for (QWidget* p : w.panels()) {
        const QRect g = p->geometry();
        QString line = QStringLiteral("%1 %2,%3 %4x%5").arg(p->objectName()).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
        if (auto* label = qobject_cast<QLabel*>(p))
            line += QStringLiteral(" text=") + label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(p))
            line += QStringLiteral(" text=") + edit->text();
        if (auto* button = qobject_cast<QPushButton*>(p))
            line += QStringLiteral(" text=") + button->text();
        if (auto* combo = qobject_cast<QComboBox*>(p))
            line += QStringLiteral(" items=%1 text=").arg(combo->count()) + combo->currentText();
        if (auto* list = qobject_cast<ReportList*>(p)) {
            for (int c = 0; c < list->columnCount(); ++c)
                line += QStringLiteral(" [%1 %2]").arg(list->columnTitle(c)).arg(list->columnWidth(c));
            for (int r = 0; r < list->rowCount(); ++r)
                for (int c = 0; c < list->columnCount(); ++c)
                    line += QStringLiteral(" ") + list->cellText(r, c);
        }
        if (auto* bar = qobject_cast<BarChart*>(p))
            for (int s = 0; s < bar->seriesCount(); ++s)
                for (int c = 0; c < bar->categoryCount(); ++c)
                    line += QStringLiteral(" %1").arg(bar->value(s, c));
        if (auto* pie = qobject_cast<PieChart*>(p))
            for (int s = 0; s < pie->sliceCount(); ++s)
                line += QStringLiteral(" %1").arg(pie->value(s));
        if (auto* trend = qobject_cast<LineChart*>(p))
            for (int s = 0; s < trend->seriesCount(); ++s)
                for (int k = 0; k < trend->pointCount(); ++k)
                    line += QStringLiteral(" %1").arg(trend->value(s, k));
        out << line;
    }
    // The enabled and checked flags print as 1 or 0; the regex in the hide test depends on that
    // layout.
    for (const MenuItem& item : menuItems(w))
        out << QStringLiteral("%1 %2 %3").arg(item.caption).arg(item.action->isEnabled()).arg(item.action->isChecked());
    for (int pane = 0; pane < 6; ++pane)
        out << toolkit::paneText(w.statusBar(), pane);
    return out;
}

} // namespace

// Fills the frame with varied state, then checks that hideAllPanels changes only visibility and
// the two view items' enabled marks.
TEST_F(MainWindowTest, HideAllPanelsChangesNothingButVisibilityAndTheTwoItems)
{
    showAllPanels();
    editEntry()->setEnabled(true);
    quick()->setEnabled(true);
    // A checked mode item has to stay checked after hiding.
    action("action存款")->setChecked(true);
    auto* ledger = child<ReportList>(w.get(), "超级列表框1");
    // appendRow returns the new row's index, used for the cell writes.
    const int row = ledger->appendRow();
    ledger->setCellText(row, 0, QStringLiteral("7"));
    ledger->setCellText(row, 4, QStringLiteral("工资"));
    auto* bar = child<BarChart>(w.get(), "柱状图控件1");
    // Chart writes go through a cursor: series 1 and category 5 are chosen first, then 123.5 lands
    // in that one bar.
    bar->setCurrentSeries(1);
    bar->setCurrentCategory(5);
    bar->setValue(123.5);
    auto* trend = child<LineChart>(w.get(), "收支走势图");
    trend->setCurrentSeries(0);
    trend->setCurrentPoint(3);
    trend->setValue(88);
    child<QLineEdit>(w.get(), "编辑框1")->setText(QStringLiteral("2011年"));
    child<QLabel>(w.get(), "透明标签1")->setText(QStringLiteral("2011 年 收 支"));
    // The edit box is moved so the test catches hiding that resets geometry.
    child(w.get(), "编辑框1")->move(208, 400);

    QStringList expected = contents(*w);
    // Only the two view items change their enabled mark.
    expected.replaceInStrings(QRegularExpression(QStringLiteral("^(修改收支|快捷) 1 ")), QStringLiteral("\\1 0 "));

    w->hideAllPanels();

    EXPECT_EQ(contents(*w), expected);
    for (QWidget* p : w->panels())
        EXPECT_TRUE(p->isHidden()) << p->objectName().toStdString();
    EXPECT_EQ(ledger->rowCount(), 1);
    EXPECT_EQ(ledger->cellText(0, 4), QStringLiteral("工资"));
    EXPECT_DOUBLE_EQ(bar->value(1, 5), 123.5);
    // The stored first income bar keeps its value of 10 as well.
    EXPECT_DOUBLE_EQ(bar->value(0, 0), 10.0);
    // The frame itself stays.
    EXPECT_FALSE(toolBar()->isHidden());
    EXPECT_FALSE(statusBar()->isHidden());
    EXPECT_FALSE(w->menuBar()->isHidden());
}

// ---- the panels as stored ----

namespace {

// One row of the stored layout for a panel.
struct StoredPanel {
    const char* name;
    // Qualified class name, tested with inherits().
    const char* kind;
    // Exact geometry in central-widget coordinates; some lists start at a negative x.
    QRect place;
    // Null when the panel's text is not checked.
    const char* text;
    const char* family;  // null: the toolkit's default font
    // Compared as an exact double, so 10.5 must match exactly.
    double points;
    bool bold;
    const char* colour;  // null: not stored
};

void PrintTo(const StoredPanel& p, std::ostream* os) { *os << p.name; }

class MainWindowPanel : public MainWindowTest, public ::testing::WithParamInterface<StoredPanel> {};

} // namespace

TEST_P(MainWindowPanel, HasItsStoredPlaceTextFontAndColour)
{
    const StoredPanel& stored = GetParam();
    QWidget* panel = child(w.get(), stored.name);
    ASSERT_NE(panel, nullptr);
    // On failure the actual class name is printed.
    EXPECT_TRUE(panel->inherits(stored.kind)) << panel->metaObject()->className();
    EXPECT_EQ(panel->geometry(), stored.place);
    // Polished before fonts and palette are read.
    panel->ensurePolished();

    // Labels and buttons report their colour through WindowText; edits and report lists use Text.
    QString text;
    QPalette::ColorRole role = QPalette::WindowText;
    if (auto* label = qobject_cast<QLabel*>(panel)) {
        text = label->text();
        // Labels draw no background of their own.
        EXPECT_FALSE(label->autoFillBackground());
    } else if (auto* edit = qobject_cast<QLineEdit*>(panel)) {
        text = edit->text();
        role = QPalette::Text;
    } else if (auto* button = qobject_cast<QPushButton*>(panel)) {
        text = button->text();
    } else if (qobject_cast<ReportList*>(panel)) {
        role = QPalette::Text;
    }
    if (stored.text) {
        EXPECT_EQ(text, QString::fromUtf8(stored.text));
    }

    if (stored.family) {
        EXPECT_EQ(panel->font().family(), QString::fromUtf8(stored.family));
        EXPECT_DOUBLE_EQ(panel->font().pointSizeF(), stored.points);
        EXPECT_EQ(panel->font().bold(), stored.bold);
    } else {
        // Without a stored family the panel must keep the application's default font for its
        // class.
        EXPECT_EQ(panel->font(), QApplication::font(panel));
    }
    if (stored.colour) {
        EXPECT_EQ(panel->palette().color(role), QColor(QString::fromLatin1(stored.colour)));
    }
}

// Tests are named panel0, panel1 and so on because gtest parameter names must be ASCII letters,
// digits or underscores. 按钮1 to 按钮3 share one place, and so do 按钮4 and 按钮5.
INSTANTIATE_TEST_SUITE_P(
    Panels, MainWindowPanel,
    ::testing::Values(
        StoredPanel{"超级列表框1", "toolkit::ReportList", {-40, 40, 744, 392}, nullptr, "宋体", 10.5, false, "#004000"},
        StoredPanel{"收支走势图", "toolkit::LineChart", {0, 40, 704, 392}, nullptr, "楷体_GB2312", 14, true, nullptr},
        StoredPanel{"透明标签1", "QLabel", {144, 56, 432, 32}, "收 支 统 计 表", "楷体_GB2312", 16, true, "#004000"},
        StoredPanel{"透明标签4", "QLabel", {592, 80, 112, 16}, "借 款 统 计", "楷体_GB2312", 12, true, "#000080"},
        StoredPanel{"透明标签5", "QLabel", {592, 272, 112, 16}, "交 易 统 计", "楷体_GB2312", 12, true, "#000080"},
        StoredPanel{"超级列表框2", "toolkit::ReportList", {-50, 96, 487, 289}, nullptr, "宋体", 14, false, nullptr},
        StoredPanel{"超级列表框3", "toolkit::ReportList", {440, 96, 360, 168}, nullptr, "宋体", 9, false, nullptr},
        StoredPanel{"超级列表框4", "toolkit::ReportList", {440, 288, 264, 144}, nullptr, "宋体", 10.5, false, nullptr},
        StoredPanel{"透明标签2", "QLabel", {40, 400, 160, 24}, "选择所要统计的年份", "楷体_GB2312", 12, true, "#000080"},
        StoredPanel{"透明标签3", "QLabel", {616, 336, 80, 24}, "选择年份：", "楷体_GB2312", 12, true, "#000080"},
        StoredPanel{"组合框1", "QComboBox", {144, 400, 152, 20}, nullptr, nullptr, 0, false, nullptr},
        StoredPanel{"编辑框1", "QLineEdit", {616, 360, 64, 24}, "2010年", "楷体_GB2312", 12, true, nullptr},
        StoredPanel{"按钮1", "QPushButton", {368, 400, 56, 24}, "确 定", nullptr, 0, false, nullptr},
        StoredPanel{"按钮2", "QPushButton", {368, 400, 56, 24}, "确 定", nullptr, 0, false, nullptr},
        StoredPanel{"按钮3", "QPushButton", {368, 400, 56, 24}, "确 定", nullptr, 0, false, nullptr},
        StoredPanel{"按钮4", "QPushButton", {632, 392, 56, 24}, "确 定", nullptr, 0, false, nullptr},
        StoredPanel{"按钮5", "QPushButton", {632, 392, 56, 24}, "确 定", nullptr, 0, false, nullptr},
        StoredPanel{"按钮6", "QPushButton", {336, 400, 48, 24}, "明 细", nullptr, 0, false, nullptr},
        StoredPanel{"饼形图控件1", "toolkit::PieChart", {437, 96, 265, 168}, nullptr, "宋体", 12, true, nullptr},
        StoredPanel{"柱状图控件1", "toolkit::BarChart", {437, 264, 265, 168}, nullptr, "宋体", 12, true, nullptr},
        StoredPanel{"调节器1", "toolkit::Spinner", {272, 400, 16, 24}, nullptr, nullptr, 0, false, nullptr},
        StoredPanel{"调节器2", "toolkit::Spinner", {328, 400, 16, 24}, nullptr, nullptr, 0, false, nullptr},
        StoredPanel{"编辑框2", "QLineEdit", {288, 400, 40, 24}, "6月", "楷体_GB2312", 12, true, nullptr}),
    [](const ::testing::TestParamInfo<StoredPanel>& info) { return "panel" + std::to_string(info.index); });

// The combo box starts with no items, so its current text is empty.
TEST_F(MainWindowTest, BankSelectorHoldsNoItems)
{
    auto* combo = child<QComboBox>(w.get(), "组合框1");
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(combo->currentText(), QString());
}

// ---- the lists ----

namespace {

// Name of the list to look up.
struct StoredColumns {
    const char* list;
    // Title and width of each column, in order; titles keep their stored spacing, trailing space
    // included.
    QList<QPair<const char*, int>> columns;
};

void PrintTo(const StoredColumns& p, std::ostream* os) { *os << p.list; }

class MainWindowListColumns : public MainWindowTest, public ::testing::WithParamInterface<StoredColumns> {};

} // namespace

TEST_P(MainWindowListColumns, HoldTheStoredTitlesAndWidths)
{
    auto* list = child<ReportList>(w.get(), GetParam().list);
    ASSERT_NE(list, nullptr);
    const auto& columns = GetParam().columns;
    // The column count must match before the loop indexes the table.
    ASSERT_EQ(list->columnCount(), columns.size());
    for (int c = 0; c < columns.size(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(list->columnTitle(c), QString::fromUtf8(columns[c].first));
        // A hidden column's width is not compared; only its title is.
        if (!list->isColumnHidden(c)) {
            EXPECT_EQ(list->columnWidth(c), columns[c].second);
        }
    }
    // Lists start with no rows, on a white base.
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(Qt::white));
}

// Tests are named list1 to list4, numbered from one like the list names.
INSTANTIATE_TEST_SUITE_P(
    Lists, MainWindowListColumns,
    ::testing::Values(
        StoredColumns{"超级列表框1",
                      {{"ID", 40}, {"编号", 40}, {"收支", 50}, {"日  期", 110}, {"事  由", 120},
                       {"支配人员", 80}, {"受益范围", 80}, {"金  额", 60}, {"计划", 50}, {"补充说明", 110}}},
        StoredColumns{"超级列表框2",
                      {{"ID", 50}, {"月份", 62}, {"收入", 100}, {"支出", 100}, {"差额", 100}, {"警示", 68}}},
        StoredColumns{"超级列表框3",
                      {{"项目", 36}, {"金额 ", 50}, {"借款人", 48}, {"日   期", 90}, {"还款", 36}, {"id", 50}}},
        StoredColumns{"超级列表框4", {{"项目", 40}, {"金  额", 60}, {"日   期", 100}, {"备  注", 60}}}),
    [](const ::testing::TestParamInfo<StoredColumns>& info) { return "list" + std::to_string(info.index + 1); });

// At each of the three window sizes, checks that key columns stay out of sight.
TEST_F(MainWindowTest, KeyColumnsStayOutOfSightAtAnySize)
{
    w->show();
    for (QSize size : {QSize(709, 505), QSize(1280, 800), QSize(900, 600)}) {
        SCOPED_TRACE(size.width());
        w->resize(size);
        // Shows the ledger again after each resize.
        w->onToolbarButton(5);
        auto* ledger = child<ReportList>(w.get(), "超级列表框1");
        auto* loans = child<ReportList>(w.get(), "超级列表框3");
        loans->setVisible(true);

        // The ledger's key column lies left of the client area: column 1 starts at its edge.
        EXPECT_EQ(ledger->x(), -40);
        EXPECT_EQ(ledger->columnWidth(0), 40);
        // Maps column 1's start from viewport coordinates into central-widget coordinates.
        const int column1 = ledger->viewport()->mapTo(w->centralWidget(), QPoint(ledger->columnViewportPosition(1), 0)).x();
        EXPECT_GE(column1, 0);
        EXPECT_LE(column1, 2);

        // The loans list's key column is never shown, though it keeps its title and texts.
        EXPECT_TRUE(loans->isColumnHidden(5));
        const int row = loans->appendRow();
        loans->setCellText(row, 5, QStringLiteral("42"));
        EXPECT_EQ(loans->cellText(row, 5), QStringLiteral("42"));
        EXPECT_EQ(loans->columnTitle(5), QStringLiteral("id"));
    }
}

// Column 5 of the statistics list shows one of three 16x16 marks, chosen by number 0 to 2.
TEST_F(MainWindowTest, StatisticsListHoldsThreeMarks)
{
    auto* list = child<ReportList>(w.get(), "超级列表框2");
    const int row = list->appendRow();
    // Flushed so the new row is present in the model before the cells are read.
    list->flush();
    QList<QImage> marks;
    for (int mark = 0; mark < 3; ++mark) {
        SCOPED_TRACE(mark);
        list->setCellImage(row, 5, mark);
        // The mark is read from the model's decoration role, which is what the view paints.
        const QVariant shown = list->reportModel()->data(list->reportModel()->index(row, 5), Qt::DecorationRole);
        const QPixmap picture = shown.value<QPixmap>();
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(16, 16));
        marks << picture.toImage();
    }
    // All three marks must be different pictures.
    EXPECT_NE(marks[0], marks[1]);
    EXPECT_NE(marks[1], marks[2]);
    EXPECT_NE(marks[0], marks[2]);

    // There is no fourth mark.
    list->setCellImage(row, 5, 3);
    EXPECT_TRUE(list->reportModel()->data(list->reportModel()->index(row, 5), Qt::DecorationRole).value<QPixmap>().isNull());
}

// ---- the charts as stored ----

namespace {
// Compares integer point sizes, so a fractional size such as 10.5 would fail here.
void expectFont(const QFont& font, const char* family, int points, bool bold)
{
    EXPECT_EQ(font.family(), QString::fromUtf8(family));
    EXPECT_EQ(font.pointSize(), points);
    EXPECT_EQ(font.bold(), bold);
}

void expectBoldTitle(const QChart* chart, const char* family, int points)
{
    expectFont(chart->titleFont(), family, points, true);
}

// The slots the axis along the bottom spaces out, one per category, and the labels the canvas
// draws under them.
int categorySlots(const QChart* chart)
{
    auto* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    return axis ? int(std::lround(axis->max() - axis->min())) : -1;
}

// Labels drawn by the chart's canvas child; empty when there is no canvas.
QStringList drawnLabels(const QWidget* chart)
{
    auto* canvas = chart->findChild<toolkit::ChartCanvas*>();
    return canvas ? canvas->categoryLabels() : QStringList();
}
} // namespace

TEST_F(MainWindowTest, PieChartHoldsItsStoredSettings)
{
    auto* pie = child<PieChart>(w.get(), "饼形图控件1");
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->title(), QStringLiteral("总收支饼形图"));
    ASSERT_EQ(pie->sliceCount(), 2);
    EXPECT_EQ(pie->sliceName(0), QStringLiteral("收入"));
    EXPECT_EQ(pie->sliceName(1), QStringLiteral("支出"));
    EXPECT_EQ(pie->sliceColor(0), QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(pie->sliceColor(1), QColor(0xc8, 0x0a, 0x0a));
    EXPECT_EQ(pie->unit(), QStringLiteral("元"));
    EXPECT_EQ(pie->value(0), 0.0);
    EXPECT_EQ(pie->value(1), 0.0);
    // Each slice label is name, space, value and unit, so a value of 0 gives "收入 0元".
    EXPECT_EQ(pie->sliceLabel(0), QStringLiteral("收入 0元"));
    EXPECT_EQ(pie->sliceLabel(1), QStringLiteral("支出 0元"));
    expectBoldTitle(pie->chart(), "宋体", 12);
    // Small text beside the statistics list.
    expectFont(pie->chart()->legend()->font(), "宋体", 8, false);
}

TEST_F(MainWindowTest, BarChartHoldsItsStoredSettings)
{
    auto* bar = child<BarChart>(w.get(), "柱状图控件1");
    ASSERT_NE(bar, nullptr);
    // As drawn once the loop has run.
    bar->flush();
    EXPECT_EQ(bar->title(), QStringLiteral("月收支柱状图"));
    EXPECT_EQ(bar->xAxisTitle(), QStringLiteral("月份"));
    EXPECT_EQ(bar->yAxisTitle(), QStringLiteral("元"));
    ASSERT_EQ(bar->categoryCount(), 12);
    QStringList numbers;
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(bar->categoryLabel(c), QString::number(c + 1));
        numbers << QString::number(c + 1);
    }
    EXPECT_EQ(categorySlots(bar->chart()), 12);
    EXPECT_EQ(drawnLabels(bar), numbers);
    ASSERT_EQ(bar->seriesCount(), 2);
    EXPECT_EQ(bar->seriesName(0), QStringLiteral("收入"));
    EXPECT_EQ(bar->seriesName(1), QStringLiteral("支出"));
    EXPECT_EQ(bar->seriesColor(0), QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(bar->seriesColor(1), QColor(0xc8, 0x0a, 0x0a));
    // The same value-label format is used by the bar and line charts.
    EXPECT_EQ(bar->labelFormat(), QStringLiteral("${v}"));
    // Only the first income bar holds a value until a view writes its own.
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 12; ++c)
            EXPECT_EQ(bar->value(s, c), s == 0 && c == 0 ? 10.0 : 0.0) << s << "," << c;
    // The value axis tops out at 10, the one stored bar value.
    EXPECT_EQ(bar->valueAxisMaximum(), 10.0);
    expectBoldTitle(bar->chart(), "宋体", 12);
    expectFont(bar->chart()->legend()->font(), "宋体", 8, false);
}

TEST_F(MainWindowTest, TrendChartHoldsItsStoredSettings)
{
    auto* trend = child<LineChart>(w.get(), "收支走势图");
    ASSERT_NE(trend, nullptr);
    EXPECT_EQ(trend->title(), QStringLiteral("收 支 走 势 图"));
    EXPECT_EQ(trend->xAxisTitle(), QStringLiteral("月份"));
    EXPECT_EQ(trend->yAxisTitle(), QStringLiteral("金额"));
    const QStringList months{"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"};
    ASSERT_EQ(trend->pointCount(), 12);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(trend->categoryLabel(k), months[k]);
    EXPECT_EQ(categorySlots(trend->chart()), 12);
    EXPECT_EQ(drawnLabels(trend), months);
    ASSERT_EQ(trend->seriesCount(), 2);
    EXPECT_EQ(trend->seriesName(0), QStringLiteral("收入金额"));
    EXPECT_EQ(trend->seriesName(1), QStringLiteral("支出金额"));
    EXPECT_EQ(trend->seriesColor(0), QColor(0x00, 0x40, 0x00));
    EXPECT_EQ(trend->seriesColor(1), QColor(0xc8, 0x0a, 0x0a));
    EXPECT_EQ(trend->labelFormat(), QStringLiteral("${v}"));
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(trend->value(s, k), 0.0);
    expectBoldTitle(trend->chart(), "楷体_GB2312", 14);
    expectFont(trend->chart()->axes(Qt::Horizontal).value(0)->titleFont(), "宋体", 12, false);
    expectFont(trend->chart()->legend()->font(), "宋体", 12, false);
    // The trend axis has a fixed maximum of 5000 even though every stored value is 0.
    EXPECT_EQ(trend->valueAxisMaximum(), 5000.0);
    // The background picture is 1280x800, not the chart's own size.
    EXPECT_EQ(trend->backgroundPicture().size(), QSize(1280, 800));
}

namespace {

// Flattens the values of all three charts in a fixed order: bar, pie, then trend. A stray write
// into any chart changes this list.
QList<double> allValues(MainWindow& w)
{
    QList<double> values;
    auto* bar = child<BarChart>(&w, "柱状图控件1");
    for (int s = 0; s < bar->seriesCount(); ++s)
        for (int c = 0; c < bar->categoryCount(); ++c)
            values << bar->value(s, c);
    auto* pie = child<PieChart>(&w, "饼形图控件1");
    for (int s = 0; s < pie->sliceCount(); ++s)
        values << pie->value(s);
    auto* trend = child<LineChart>(&w, "收支走势图");
    for (int s = 0; s < trend->seriesCount(); ++s)
        for (int k = 0; k < trend->pointCount(); ++k)
            values << trend->value(s, k);
    return values;
}

} // namespace

namespace {

// A series or category the chart does not have: the write lands nowhere.
struct AbsentIndex {
    // Series index, or for the pie the slice index when this is nonzero.
    int series;
    // Category or point index; outside 0 to 11 it names no category.
    int item;
};

void PrintTo(const AbsentIndex& p, std::ostream* os) { *os << p.series << "," << p.item; }

class MainWindowChartAbsent : public MainWindowTest, public ::testing::WithParamInterface<AbsentIndex> {};

} // namespace

TEST_P(MainWindowChartAbsent, WritesChangeNothing)
{
    const QList<double> before = allValues(*w);
    auto* bar = child<BarChart>(w.get(), "柱状图控件1");
    // The cursor points at an index the bar chart lacks, so the write of 77 must be dropped.
    bar->setCurrentSeries(GetParam().series);
    bar->setCurrentCategory(GetParam().item);
    bar->setValue(77);
    // Only a missing category gets a label write too, to check that it neither renames an existing
    // category nor adds one.
    const bool categoryAbsent = GetParam().item < 0 || GetParam().item >= 12;
    if (categoryAbsent)
        bar->setCategoryLabel(QStringLiteral("x"));
    auto* pie = child<PieChart>(w.get(), "饼形图控件1");
    // Picks the slice from series, or from item when series is 0; for example {0,12} selects 12,
    // {2,0} selects 2 and {-1,0} selects -1, all outside slices 0 and 1.
    pie->setCurrentSlice(GetParam().series == 0 ? GetParam().item : GetParam().series);
    pie->setValue(77);
    auto* trend = child<LineChart>(w.get(), "收支走势图");
    trend->setCurrentSeries(GetParam().series);
    trend->setCurrentPoint(GetParam().item);
    trend->setValue(77);

    // No value in any chart changed.
    EXPECT_EQ(allValues(*w), before);
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(bar->categoryLabel(c), QString::number(c + 1));
    }
    EXPECT_EQ(bar->categoryCount(), 12);
    EXPECT_EQ(pie->sliceName(0), QStringLiteral("收入"));
    EXPECT_EQ(pie->sliceName(1), QStringLiteral("支出"));
}

// Covers a series past the end, a negative series, a category past the end, a negative category
// and both out of range together.
INSTANTIATE_TEST_SUITE_P(Indices, MainWindowChartAbsent,
                         ::testing::Values(AbsentIndex{2, 0}, AbsentIndex{-1, 0}, AbsentIndex{0, 12},
                                           AbsentIndex{0, -1}, AbsentIndex{5, 40}));

TEST_F(MainWindowTest, TrendSeriesCountAndNamesReadBack)
{
    auto* trend = child<LineChart>(w.get(), "收支走势图");
    // Grows the trend chart to three series; existing names stay.
    trend->setSeriesCount(3);
    trend->setCurrentSeries(2);
    // Names the new third series through the cursor.
    trend->setSeriesName(QStringLiteral("张三"));
    EXPECT_EQ(trend->seriesCount(), 3);
    EXPECT_EQ(trend->seriesName(0), QStringLiteral("收入金额"));
    EXPECT_EQ(trend->seriesName(2), QStringLiteral("张三"));
    // Series 3 does not exist, so naming it has no effect.
    trend->setCurrentSeries(3);
    trend->setSeriesName(QStringLiteral("李四"));
    // An absent series reads back an empty name, and the count stays 3.
    EXPECT_EQ(trend->seriesName(3), QString());
    EXPECT_EQ(trend->seriesCount(), 3);
}
