#include "money/LoanCommands.h"

#include <QAction>

#include "frame/MainPanels.h"
#include "frame/ModeMarks.h"
#include "money/LoanWindow.h"
#include "toolkit/ReportList.h"
#include "toolkit/Shell.h"

using toolkit::Shell;

namespace {
// The loans list keeps each loan's 编号 in this column, out of sight.
constexpr int kKeyColumn = 5;
} // namespace

LoanCommands::LoanCommands(const frame::MainPanels& panels, std::function<void()> rebuildOverview)
    : m_panels(panels)
    , m_rebuildOverview(std::move(rebuildOverview))
{
}

void LoanCommands::onLendMenu()
{
    frame::checkOnly(m_panels.action借出, m_panels.loanMarks());
    openLoanWindow();
}

void LoanCommands::onBorrowMenu()
{
    frame::checkOnly(m_panels.action借入, m_panels.loanMarks());
    openLoanWindow();
}

void LoanCommands::onEditLoanMenu()
{
    openLoanWindow();
}

void LoanCommands::openLoanWindow()
{
    const toolkit::ReportList* loans = m_panels.超级列表框3;
    const int row = loans->currentRow();
    LoanWindow::Mode mode = LoanWindow::Mode::None;
    if (m_panels.action借出->isChecked())
        mode = LoanWindow::Mode::Lend;
    else if (m_panels.action借入->isChecked())
        mode = LoanWindow::Mode::Borrow;
    else if (row >= 0)
        mode = LoanWindow::Mode::Edit;

    LoanWindow window(mode, row < 0 ? QString() : loans->cellText(row, kKeyColumn), m_rebuildOverview, m_panels.window);
    Shell::loadWindow(&window, true);
    frame::clearMarks(m_panels.loanMarks());
}
