#pragma once

#include <functional>

namespace frame {
struct MainPanels;
}

// The main window's commands that open LoanWindow: 借款 > 借出, 借入 and 快捷 > 修改.
class LoanCommands {
public:
    // rebuildOverview: the bank overview, rebuilt by the edit-mode cancel.
    LoanCommands(const frame::MainPanels& panels, std::function<void()> rebuildOverview);

    void onLendMenu();      // 借款 > 借出
    void onBorrowMenu();    // 借款 > 借入
    void onEditLoanMenu();  // 借款 > 快捷 > 修改, also from the loans list's pop-up; writes no mark

private:
    // The window in the mode the marks and the loans list give; the marks are cleared once it
    // has closed, however it closed.
    void openLoanWindow();

    const frame::MainPanels& m_panels;
    std::function<void()> m_rebuildOverview;
};
