/*
 * Builds the main window and routes its input to the view objects. The constructor bundles the
 * form's widgets into m_panels, which every view member was built with. It then styles the status
 * bar, menus, lists and charts, and connects each menu action, tool button, spinner and push
 * button to a handler here that only forwards to one view. An event filter paints the background
 * picture on the central widget and swallows the tool buttons' tooltips. Construction ends in
 * onLoad, which closes an open login window, writes the operator into the status bar and hides
 * every panel.
 */
#include "app/MainWindow.h"

#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include "app/AboutWindow.h"
#include "frame/Session.h"
#include "login/LoginWindow.h"
#include "login/UsersWindow.h"
#include "toolkit/BarChart.h"
#include "toolkit/Combo.h"
#include "toolkit/LineChart.h"
#include "toolkit/PieChart.h"
#include "toolkit/Shell.h"
#include "toolkit/Spinner.h"
#include "toolkit/StatusPanes.h"
#include "ui_MainWindow.h"

using toolkit::Shell;

namespace {
void setUpMenus(QMenuBar* bar)
{
    // Drop-down items are drawn small, in the menu's own colours; the bar itself keeps the style's.
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    const QString colours = QStringLiteral(
        "QMenu { background-color:#f9f8f7; border:1px solid #6a8ccb; padding:2px 1px; }"
        "QMenu::item { padding:3px 20px 3px 4px; border:1px solid transparent; color:#000000; }"
        "QMenu::item:selected { border-color:#000080;"
        " background:qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff4cc, stop:1 #ffd79d); }"
        "QMenu::item:checked { background-color:#ffeec2; }"
        "QMenu::item:disabled { color:#8d8d8d; background:transparent; border-color:transparent; }"
        "QMenu::icon { padding-left:4px; }"
        "QMenu::separator { height:1px; background:#88aee4; margin:2px 4px 2px 24px; }");
    // findChildren searches all descendants by default, so submenus get the font and sheet as
    // well; menus created after this call get neither.
    for (QMenu* menu : bar->findChildren<QMenu*>()) {
        menu->setFont(font);
        menu->setStyleSheet(colours);
    }
}
} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::MainWindow>())
{
    ui->setupUi(this);
    // Filled before connectMenu and onLoad run, because hideAllPanels and the forwarded handlers
    // reach the client area's widgets through m_panels. The two store members are passed by
    // address.
    m_panels = frame::MainPanels{this,
                                 ui->超级列表框1, ui->超级列表框2, ui->超级列表框3, ui->超级列表框4,
                                 ui->收支走势图, ui->饼形图控件1, ui->柱状图控件1,
                                 ui->透明标签1, ui->透明标签2, ui->透明标签3, ui->透明标签4, ui->透明标签5,
                                 ui->组合框1, ui->编辑框1, ui->编辑框2, ui->调节器1, ui->调节器2,
                                 ui->按钮1, ui->按钮2, ui->按钮3, ui->按钮4, ui->按钮5, ui->按钮6,
                                 ui->action修改收支, ui->menu快捷->menuAction(),
                                 ui->action存款, ui->action取款, ui->action贷款,
                                 ui->action借出, ui->action借入,
                                 ui->action投资, ui->action股票, ui->action基金,
                                 &数据库连接, &记录集};
    // Opens at the same screen spot as the about dialog.
    move(50, 50);
    // If the resource fails to load, the pixmap stays null and eventFilter skips the picture
    // entirely.
    m_background.load(QStringLiteral(":/images/main_background.jpg"));
    // The picture is painted only through this: the central widget's paint events pass through
    // eventFilter before the widget handles them.
    ui->centralwidget->installEventFilter(this);
    // The widths add up to 770. Pane 1, blank here, is where onLoad writes the operator's name
    // beside the 操作员 caption.
    toolkit::setUpPanes(ui->状态条1, {{50, QStringLiteral("操作员")},
                                      {100, QString()},
                                      {60, QStringLiteral("Calvoro")},
                                      {300, QString()},
                                      {60, QString()},
                                      {200, QString()}});
    // The six panes are wider than the window; the last ones are cut off instead of widening it.
    ui->状态条1->setMinimumWidth(1);
    setUpMenus(ui->menubar);
    setUpToolBar();
    setUpLists();
    setUpCharts();
    // The bank selector: typed text chooses nothing, as in every other combo box.
    toolkit::prepareCombo(ui->组合框1);
    connectMenu();
    onLoad();
}

MainWindow::~MainWindow() = default;

void MainWindow::setUpToolBar()
{
    // The index a button reports counts the separators, as the bar stores them.
    const QList<QAction*> entries = ui->工具条1->actions();
    // The index is each entry's position in actions(). Adding or removing any entry, separator or
    // not, shifts every later index, and the case numbers in onToolbarButton must then be moved to
    // match.
    for (int index = 0; index < entries.size(); ++index) {
        // index is captured by value, so each action reports its own position. Each button widget
        // is then filtered, so eventFilter can drop its tooltip events.
        connect(entries[index], &QAction::triggered, this, [this, index] { onToolbarButton(index); });
        // The buttons carry their text already; no tooltips.
        if (QWidget* button = ui->工具条1->widgetForAction(entries[index]))
            button->installEventFilter(this);
    }
}

void MainWindow::setUpLists()
{
    using Columns = QList<QPair<QString, int>>;
    // Each pair is a header text and a width; the column indexes used by the alignment calls below
    // are these pairs' positions.
    ui->超级列表框1->setColumns(Columns{{QStringLiteral("ID"), 40},
                                         {QStringLiteral("编号"), 40},
                                         {QStringLiteral("收支"), 50},
                                         {QStringLiteral("日  期"), 110},
                                         {QStringLiteral("事  由"), 120},
                                         {QStringLiteral("支配人员"), 80},
                                         {QStringLiteral("受益范围"), 80},
                                         {QStringLiteral("金  额"), 60},
                                         {QStringLiteral("计划"), 50},
                                         {QStringLiteral("补充说明"), 110}});
    ui->超级列表框2->setColumns(Columns{{QStringLiteral("ID"), 50},
                                         {QStringLiteral("月份"), 62},
                                         {QStringLiteral("收入"), 100},
                                         {QStringLiteral("支出"), 100},
                                         {QStringLiteral("差额"), 100},
                                         {QStringLiteral("警示"), 68}});
    ui->超级列表框3->setColumns(Columns{{QStringLiteral("项目"), 36},
                                         {QStringLiteral("金额 "), 50},
                                         {QStringLiteral("借款人"), 48},
                                         {QStringLiteral("日   期"), 90},
                                         {QStringLiteral("还款"), 36},
                                         {QStringLiteral("id"), 50}});
    ui->超级列表框4->setColumns(Columns{{QStringLiteral("项目"), 40},
                                         {QStringLiteral("金  额"), 60},
                                         {QStringLiteral("日   期"), 100},
                                         {QStringLiteral("备  注"), 60}});

    // Keys are left-aligned, money right-aligned, everything else centred.
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // First pass: column 0 of each list goes left and every other column is centred. The
    // single-column calls below override this, so they must stay after the loop.
    for (toolkit::ReportList* list : {ui->超级列表框1, ui->超级列表框2, ui->超级列表框3, ui->超级列表框4})
        for (int c = 0; c < list->columnCount(); ++c)
            list->setColumnAlignment(c, c == 0 ? left : Qt::AlignCenter);
    // In 超级列表框1, 编号 and columns 7 to 9 (金  额, 计划, 补充说明) join column 0 on the left.
    for (int c : {1, 7, 8, 9})
        ui->超级列表框1->setColumnAlignment(c, left);
    // In 超级列表框3, column 5, headed id, goes left and column 1 goes right; 超级列表框4's column 1 also
    // goes right.
    ui->超级列表框3->setColumnAlignment(5, left);
    ui->超级列表框3->setColumnAlignment(1, right);
    ui->超级列表框4->setColumnAlignment(1, right);

    // The loans list's key column lies past the client area; keep it out of sight at any width.
    ui->超级列表框3->setHiddenColumn(5, true);

    ui->超级列表框2->setImageList({QPixmap(QStringLiteral(":/images/mark0.png")),
                                   QPixmap(QStringLiteral(":/images/mark1.png")),
                                   QPixmap(QStringLiteral(":/images/mark2.png"))});

    // Only 超级列表框1 and 超级列表框3 react to an activated row; 超级列表框2 and 超级列表框4 have no handler.
    connect(ui->超级列表框1, &toolkit::ReportList::rowActivated, this, [this] { onLedgerListEvent(); });
    connect(ui->超级列表框3, &toolkit::ReportList::rowActivated, this, [this] { onLoansListEvent(); });
}

void MainWindow::setUpCharts()
{
    using Series = QList<QPair<QString, QColor>>;
    // The pie and the bar chart share these names and colours, so slice i and series i look alike.
    const Series incomeExpense{{QStringLiteral("收入"), QColor(QStringLiteral("#008000"))},
                               {QStringLiteral("支出"), QColor(QStringLiteral("#c80a0a"))}};
    const QFont titleFont(QStringLiteral("宋体"), 12, QFont::Bold);
    // The pie and the bars sit in small spots beside the statistics list: small text leaves
    // room for the drawing.
    const QFont smallText(QStringLiteral("宋体"), 8);

    toolkit::PieChart* pie = ui->饼形图控件1;
    pie->setTitle(QStringLiteral("总收支饼形图"));
    pie->setTitleFont(titleFont);
    pie->setTextFont(smallText);
    pie->setUnit(QStringLiteral("元"));
    pie->setSliceCount(int(incomeExpense.size()));
    // Each name and colour call follows the setCurrentSlice for its index; the loop keeps that
    // select-then-set order.
    for (int i = 0; i < incomeExpense.size(); ++i) {
        pie->setCurrentSlice(i);
        pie->setSliceName(incomeExpense[i].first);
        pie->setSliceColor(incomeExpense[i].second);
    }
    pie->setCurrentSlice(0);

    toolkit::BarChart* bar = ui->柱状图控件1;
    bar->setTitle(QStringLiteral("月收支柱状图"));
    bar->setTitleFont(titleFont);
    bar->setTextFont(smallText);
    bar->setXAxisTitle(QStringLiteral("月份"));
    bar->setYAxisTitle(QStringLiteral("元"));
    bar->setLabelFormat(QStringLiteral("${v}"));
    // Twelve categories, as many as the trend chart's month labels.
    bar->setCategoryCount(12);
    bar->setSeriesCount(int(incomeExpense.size()));
    for (int i = 0; i < incomeExpense.size(); ++i) {
        bar->setCurrentSeries(i);
        bar->setSeriesName(incomeExpense[i].first);
        bar->setSeriesColor(incomeExpense[i].second);
    }
    bar->setCurrentSeries(0);
    bar->setCurrentCategory(0);
    bar->setValue(10);

    // The trend chart has its own pair, with different names and a darker green than the pie and
    // bars.
    const Series trendSeries{{QStringLiteral("收入金额"), QColor(QStringLiteral("#004000"))},
                             {QStringLiteral("支出金额"), QColor(QStringLiteral("#c80a0a"))}};
    toolkit::LineChart* trend = ui->收支走势图;
    trend->setTitle(QStringLiteral("收 支 走 势 图"));
    trend->setTitleFont(QFont(QStringLiteral("楷体_GB2312"), 14, QFont::Bold));
    trend->setTextFont(QFont(QStringLiteral("宋体"), 12));
    trend->setXAxisTitle(QStringLiteral("月份"));
    trend->setYAxisTitle(QStringLiteral("金额"));
    trend->setLabelFormat(QStringLiteral("${v}"));
    trend->setCategories({QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月"),
                          QStringLiteral("四月"), QStringLiteral("五月"), QStringLiteral("六月"),
                          QStringLiteral("七月"), QStringLiteral("八月"), QStringLiteral("九月"),
                          QStringLiteral("十月"), QStringLiteral("十一月"), QStringLiteral("十二月")});
    trend->setValueAxisMaximum(5000);
    trend->setSeriesCount(int(trendSeries.size()));
    for (int i = 0; i < trendSeries.size(); ++i) {
        trend->setCurrentSeries(i);
        trend->setSeriesName(trendSeries[i].first);
        trend->setSeriesColor(trendSeries[i].second);
    }
    trend->setCurrentSeries(0);
    trend->setBackgroundPicture(QPixmap(QStringLiteral(":/images/trend_background.jpg")));
    // The trend views' year selector stands over the chart's lower right corner, from the year
    // box's left edge on: the plot and its labels keep left of it.
    trend->setCoveredRight(trend->geometry().right() + 1 - PeriodSelectors::kTrendYearBox.x());
}

void MainWindow::connectMenu()
{
    // Each action maps to a member with no arguments; the table is only read by the loop below.
    const QList<QPair<QAction*, void (MainWindow::*)()>> bindings{
        {ui->action添加, &MainWindow::onAddUserMenu},
        {ui->action密码, &MainWindow::onPasswordMenu},
        {ui->action新增收支, &MainWindow::onAddEntryMenu},
        {ui->action修改收支, &MainWindow::onEditEntryMenu},
        {ui->action收支走势, &MainWindow::showIncomeExpenseTrend},
        {ui->action花费趋势, &MainWindow::showSpendingTrend},
        {ui->action借出, &MainWindow::onLendMenu},
        {ui->action借入, &MainWindow::onBorrowMenu},
        {ui->action修改, &MainWindow::onEditLoanMenu},
        {ui->action标记已还, &MainWindow::markLoanRepaid},
        {ui->action标记未还, &MainWindow::markLoanUnrepaid},
        {ui->action管理, &MainWindow::onBankAdminMenu},
        {ui->action存款, &MainWindow::onDepositMenu},
        {ui->action取款, &MainWindow::onWithdrawMenu},
        {ui->action贷款, &MainWindow::onLoanMenu},
        {ui->action投资, &MainWindow::onInvestMenu},
        {ui->action股票, &MainWindow::onStockMenu},
        {ui->action基金, &MainWindow::onFundMenu},
        {ui->action月统计, &MainWindow::showMonthStatsByReason},
        {ui->action年统计, &MainWindow::showYearStats},
        {ui->action成员月统计, &MainWindow::showMemberMonthStats},
        {ui->action关于, &MainWindow::onAboutMenu},
    };
    // QAction::triggered carries a checked flag that these handlers don't take, and Qt drops the
    // extra argument when connecting to a member that takes fewer.
    for (const auto& [action, handler] : bindings)
        connect(action, &QAction::triggered, this, handler);
    // The spinners report a step direction to the period selectors, which the month, year and
    // trend views were all built with.
    connect(ui->调节器1, &toolkit::Spinner::stepped, this, &MainWindow::onYearSpin);
    connect(ui->调节器2, &toolkit::Spinner::stepped, this, &MainWindow::onMonthSpin);
    connect(ui->按钮1, &QPushButton::clicked, this, &MainWindow::computeYearStats);
    connect(ui->按钮2, &QPushButton::clicked, this, &MainWindow::computeMonthStatsByReason);
    connect(ui->按钮3, &QPushButton::clicked, this, &MainWindow::computeMemberMonthStats);
    // 按钮4 and 按钮5 recompute the two trend charts; 按钮6 opens the bank detail.
    connect(ui->按钮4, &QPushButton::clicked, this, &MainWindow::computeIncomeExpenseTrend);
    connect(ui->按钮5, &QPushButton::clicked, this, &MainWindow::computeSpendingTrend);
    connect(ui->按钮6, &QPushButton::clicked, this, &MainWindow::showBankDetail);
}

QList<QWidget*> MainWindow::panels() const
{
    return m_panels.all();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The background picture fills the client area at any size.
    if (watched == ui->centralwidget && event->type() == QEvent::Paint && !m_background.isNull()) {
        QPainter painter(ui->centralwidget);
        const QRect area = ui->centralwidget->rect();
        // KeepAspectRatioByExpanding scales until both sides cover the area. For example, an
        // 800×600 picture in a 1000×600 area grows by 1.25 to 1000×750.
        const QSize shown = m_background.size().scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        // The picture is drawn from the top-left corner, so the overflow, 150 pixels at the bottom
        // in that example, is cut off at the right or bottom edge.
        painter.drawPixmap(QRect(QPoint(0, 0), shown), m_background);
        // Returning false lets the central widget's own paint handling still run after the
        // picture.
        return false;
    }
    // Matches only objects whose direct parent is the tool bar, which the button widgets filtered
    // in setUpToolBar are. Returning true stops their tooltip from showing.
    if (event->type() == QEvent::ToolTip && watched->parent() == ui->工具条1)
        return true;
    // Every other event goes to the base filter.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::onLoad()
{
    // openInstance gives an open login window or null; if one is still open, it is closed now that
    // the main window exists.
    if (LoginWindow* login = LoginWindow::openInstance())
        Shell::closeWindow(login);
    // Pane 1 is the blank pane set up in the constructor.
    toolkit::setPaneText(ui->状态条1, 1, frame::currentOperator());
    // The window starts with every panel of the client area hidden.
    hideAllPanels();
}

void MainWindow::hideAllPanels()
{
    m_panels.hideAll();
}

void MainWindow::onToolbarButton(int index)
{
    // Positions without a case fall to the default branch and do nothing. These are 1, 4 and 9,
    // and anything past 10.
    switch (index) {
    case 0: onAddEntryMenu(); break;
    case 2: showIncomeExpenseTrend(); break;
    case 3: showSpendingTrend(); break;
    case 5: showLedger(); break;
    case 6: showBankOverview(); break;
    case 7: showMonthStatsByReason(); break;
    case 8: showYearStats(); break;
    case 10: hideAllPanels(); break;
    default: break;  // the separators
    }
}

void MainWindow::onAboutMenu()
{
    // A local dialog, destroyed as soon as loadWindow returns and this function ends.
    AboutWindow about(this);
    Shell::loadWindow(&about, true);
}

void MainWindow::onAddUserMenu()
{
    // Also a local, destroyed when this function returns.
    UsersWindow users(this);
    Shell::loadWindow(&users, true);
}

void MainWindow::onPasswordMenu()
{
    // Opens the same UsersWindow type as onAddUserMenu, again as a local.
    UsersWindow users(this);
    Shell::loadWindow(&users, true);
}

// These handlers only forward. The ledger handlers are reached from the menus, tool-bar position 0
// and row activation in 超级列表框1.
void MainWindow::onAddEntryMenu() { m_ledger.onAddEntryMenu(); }
void MainWindow::onEditEntryMenu() { m_ledger.onEditEntryMenu(); }
void MainWindow::showLedger() { m_ledger.show(); }
void MainWindow::onLedgerListEvent() { m_ledger.onListEvent(); }

// m_period is shared by the month, year and trend views, so the year and month stepped here apply
// to all of them.
void MainWindow::onYearSpin(int direction) { m_period.onYearSpin(direction); }
void MainWindow::onMonthSpin(int direction) { m_period.onMonthSpin(direction); }

void MainWindow::showIncomeExpenseTrend() { m_trend.showIncomeExpense(); }
void MainWindow::showSpendingTrend() { m_trend.showSpending(); }
void MainWindow::computeIncomeExpenseTrend() { m_trend.computeIncomeExpense(); }
void MainWindow::computeSpendingTrend() { m_trend.computeSpending(); }

// m_loans also holds a callback into showBankOverview, given where it is declared; the list event
// comes from 超级列表框3.
void MainWindow::onLendMenu() { m_loans.onLendMenu(); }
void MainWindow::onBorrowMenu() { m_loans.onBorrowMenu(); }
void MainWindow::onEditLoanMenu() { m_loans.onEditLoanMenu(); }
void MainWindow::markLoanRepaid() { m_loans.markLoanRepaid(); }
void MainWindow::markLoanUnrepaid() { m_loans.markLoanUnrepaid(); }
void MainWindow::onLoansListEvent() { m_loans.onLoansListEvent(); }

void MainWindow::onInvestMenu() { m_trades.onInvestMenu(); }
void MainWindow::onStockMenu() { m_trades.onStockMenu(); }
void MainWindow::onFundMenu() { m_trades.onFundMenu(); }

// show and compute are kept apart. The show handlers come from menus and the tool bar, and the
// compute ones from 按钮1 to 按钮3.
void MainWindow::showMonthStatsByReason() { m_monthByReason.show(); }
void MainWindow::showMemberMonthStats() { m_monthByMember.show(); }
void MainWindow::showYearStats() { m_year.show(); }
void MainWindow::computeMonthStatsByReason() { m_monthByReason.compute(); }
void MainWindow::computeMemberMonthStats() { m_monthByMember.compute(); }
void MainWindow::computeYearStats() { m_year.compute(); }

// Reached from tool-bar position 6 and from the callback held by m_loans.
void MainWindow::showBankOverview() { m_bank.show(); }
void MainWindow::showBankDetail() { m_bank.showDetail(); }
void MainWindow::onBankAdminMenu() { m_bank.onBankAdminMenu(); }
void MainWindow::onDepositMenu() { m_bank.onDepositMenu(); }
void MainWindow::onWithdrawMenu() { m_bank.onWithdrawMenu(); }
void MainWindow::onLoanMenu() { m_bank.onLoanMenu(); }
