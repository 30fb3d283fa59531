#pragma once

namespace frame {
struct MainPanels;
}

// The bank overview of the main window: the balances of every bank in 存贷 with their totals in
// the statistics list, the personal loans and the trades beside them, the bank selector and its
// detail; and the 银行 menu's commands, which open the banks and bank-operation windows.
class BankOverview {
public:
    explicit BankOverview(const frame::MainPanels& panels);

    // The tool-bar's 银行、投资; also how the loan commands rebuild the view. Leaves the main
    // window's connection open and its record set attached for the detail and those commands.
    void show() const;
    // 明 细: the rows of the selected bank with its two totals, in the statistics list.
    void showDetail() const;

    void onBankAdminMenu() const;  // 银行 > 管理
    void onDepositMenu() const;    // 银行 > 存款
    void onWithdrawMenu() const;   // 银行 > 取款
    void onLoanMenu() const;       // 银行 > 贷款

private:
    void fillBankSelector() const;
    void fillLoans() const;
    void fillTrades() const;
    void fillBalances() const;

    const frame::MainPanels& m_panels;
};
