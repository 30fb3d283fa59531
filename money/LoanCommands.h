#pragma once

#include <QString>
#include <functional>

namespace frame {
struct MainPanels;
}

// The main window's loan commands: 借款 > 借出, 借入 and 快捷 > 修改, which open LoanWindow, and the
// quick commands 快捷 > 标记已还 and 标记未还, which mark the loan current in the overview's list.
class LoanCommands {
public:
    // rebuildOverview: the bank overview, rebuilt by the edit-mode cancel.
    LoanCommands(const frame::MainPanels& panels, std::function<void()> rebuildOverview);

    void onLendMenu();      // 借款 > 借出
    void onBorrowMenu();    // 借款 > 借入
    void onEditLoanMenu();  // 借款 > 快捷 > 修改, also from the loans list's pop-up; writes no mark
    void markLoanRepaid();    // 借款 > 快捷 > 标记已还
    void markLoanUnrepaid();  // 借款 > 快捷 > 标记未还
    void onLoansListEvent();  // a loans row activated: 快捷 pops up over the list

private:
    // Writes the repaid mark of the current loan on the main window's record set as the overview
    // left it, tells the result and rebuilds the overview.
    void markLoan(const QString& mark);
    // The current loan's 编号 from the list's hidden column; empty when no row is current.
    QString currentKey() const;

    // The window in the mode the marks and the loans list give; the marks are cleared once it
    // has closed, however it closed.
    void openLoanWindow();

    const frame::MainPanels& m_panels;
    std::function<void()> m_rebuildOverview;
};
