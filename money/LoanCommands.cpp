#include "money/LoanCommands.h"

#include <QAction>
#include <QMenu>

#include "frame/MainPanels.h"
#include "frame/ModeMarks.h"
#include "frame/WholeReads.h"
#include "money/LoanWindow.h"
#include "store/Condition.h"
#include "store/RecordSet.h"
#include "store/Tables.h"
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
    LoanWindow::Mode mode = LoanWindow::Mode::None;
    if (m_panels.action借出->isChecked())
        mode = LoanWindow::Mode::Lend;
    else if (m_panels.action借入->isChecked())
        mode = LoanWindow::Mode::Borrow;
    else if (m_panels.超级列表框3->currentRow() >= 0)
        mode = LoanWindow::Mode::Edit;

    LoanWindow window(mode, currentKey(), m_rebuildOverview, m_panels.window);
    Shell::loadWindow(&window, true);
    frame::clearMarks(m_panels.loanMarks());
}

void LoanCommands::markLoanRepaid()
{
    markLoan(QStringLiteral("是"));
}

void LoanCommands::markLoanUnrepaid()
{
    markLoan(QStringLiteral("否"));
}

void LoanCommands::markLoan(const QString& mark)
{
    namespace table = store::table;
    namespace field = store::field;
    // The rebuilt overview is part of this press: a book that cannot be read is told once.
    frame::WholeReads reads(m_panels.window);
    store::RecordSet& 记录集 = *m_panels.记录集;
    // Opening the table drops any filter the bank detail left, so the find searches every loan.
    记录集.openTable(table::借款);
    // A key that finds no row (none current, or the loan deleted meanwhile) leaves no current
    // row, so the write fails and no other loan is touched.
    记录集.find(store::Condition(field::编号, currentKey()));
    const bool marked = 记录集.writeText(field::备注, mark) == 1 && 记录集.saveRecord() == 1;
    Shell::messageBox(marked ? QStringLiteral("标记成功。") : QStringLiteral("标记失败。"), m_panels.window);
    m_rebuildOverview();
}

void LoanCommands::onLoansListEvent()
{
    // Shown without waiting: the command chosen from it runs later from the event loop, after the
    // list's own activation has finished, so its rebuild of the list deletes no row in use.
    toolkit::ReportList* loans = m_panels.超级列表框3;
    QMenu* quick = m_panels.menu快捷->menu();
    const QRect row = loans->visualRect(loans->currentIndex());
    quick->popup(loans->viewport()->mapToGlobal(row.isValid() ? row.bottomLeft() : QPoint(0, 0)));
}

QString LoanCommands::currentKey() const
{
    const toolkit::ReportList* loans = m_panels.超级列表框3;
    const int row = loans->currentRow();
    return row < 0 ? QString() : loans->cellText(row, kKeyColumn);
}
