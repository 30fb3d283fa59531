#pragma once

#include <QList>
#include <QMainWindow>
#include <memory>

#include "store/Connection.h"
#include "store/RecordSet.h"

namespace Ui {
class MainWindow;
}

// "财务管理": the menu, the tool bar, the status bar and the client area in which one view at a
// time is shown. The views' own handlers live beside their views (ledger/, stats/, money/).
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

    // The road of one entry.
    void onAddEntryMenu();
    void onEditEntryMenu();
    void showLedger();
    void onLedgerListEvent();
    // The ledger list's current row and its hidden key, for the edit window.
    int ledgerCurrentRow() const;
    QString ledgerKey() const;

    // Statistics, trends, banks, loans and trades: bound to their items, filled by their views.
    void showIncomeExpenseTrend();
    void showSpendingTrend();
    void showMonthStatsByReason();
    void showMemberMonthStats();
    void showYearStats();
    void showBankOverview();
    void onLendMenu();
    void onBorrowMenu();
    void onEditLoanMenu();
    void markLoanRepaid();
    void markLoanUnrepaid();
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
    void connectMenu();

    std::unique_ptr<Ui::MainWindow> ui;
    store::Connection 数据库连接;
    store::RecordSet 记录集;
    QPixmap m_background;
};
