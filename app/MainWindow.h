#pragma once

#include <QList>
#include <QMainWindow>
#include <memory>

#include "frame/MainPanels.h"
#include "ledger/LedgerView.h"
#include "money/BankOverview.h"
#include "money/LoanCommands.h"
#include "money/TradeCommands.h"
#include "stats/MonthStatsView.h"
#include "stats/PeriodSelectors.h"
#include "stats/TrendView.h"
#include "stats/YearStatsView.h"
#include "store/Connection.h"
#include "store/RecordSet.h"

namespace Ui {
class MainWindow;
}

// "财务管理": the menu, the tool bar, the status bar and the client area in which one view at a
// time is shown. Each view is a class of its own beside its windows (ledger/, stats/, money/) that
// sees the client area through frame::MainPanels; the handlers here only forward to it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Frame.
    void onLoad();
    void hideAllPanels();
    void onToolbarButton(int index);
    void onAboutMenu();
    void onAddUserMenu();
    void onPasswordMenu();

    // The road of one entry: ledger/LedgerView.
    void onAddEntryMenu();
    void onEditEntryMenu();
    void showLedger();
    void onLedgerListEvent();
    const LedgerView& ledgerView() const { return m_ledger; }

    // The period of the statistics and trend views: stats/PeriodSelectors.
    void onYearSpin(int direction);
    void onMonthSpin(int direction);

    // The trend views: stats/TrendView.
    void showIncomeExpenseTrend();
    void showSpendingTrend();
    void computeIncomeExpenseTrend();
    void computeSpendingTrend();

    // The monthly statistics by reason and by member, and the yearly statistics: stats/.
    void showMonthStatsByReason();
    void showMemberMonthStats();
    void showYearStats();
    void computeMonthStatsByReason();  // 按钮2
    void computeMemberMonthStats();    // 按钮3
    void computeYearStats();           // 按钮1

    // Banks, loans and trades: money/.
    void showBankOverview();
    void showBankDetail();
    void onLendMenu();
    void onBorrowMenu();
    void onEditLoanMenu();
    void markLoanRepaid();
    void markLoanUnrepaid();
    void onLoansListEvent();
    void onBankAdminMenu();
    void onDepositMenu();
    void onWithdrawMenu();
    void onLoanMenu();
    void onInvestMenu();
    void onStockMenu();
    void onFundMenu();

    // The 23 units of the client area that views show and hide, in the order they are hidden.
    QList<QWidget*> panels() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpToolBar();
    void setUpLists();
    void setUpCharts();
    void connectMenu();

    std::unique_ptr<Ui::MainWindow> ui;
    store::Connection 数据库连接;
    store::RecordSet 记录集;
    frame::MainPanels m_panels;
    LedgerView m_ledger{m_panels};
    PeriodSelectors m_period{m_panels};
    MonthStatsView m_monthByReason{m_panels, m_period, MonthStatsView::Grouping::Reason};
    MonthStatsView m_monthByMember{m_panels, m_period, MonthStatsView::Grouping::Member};
    YearStatsView m_year{m_panels, m_period};
    TrendView m_trend{m_panels, m_period};
    BankOverview m_bank{m_panels};
    LoanCommands m_loans{m_panels, [this] { showBankOverview(); }};
    TradeCommands m_trades{m_panels};
    QPixmap m_background;
};
