/*
 * Builds the bank view of the main window and runs the 银行 menu's commands. show hides every panel
 * and reshapes the statistics list for balances. It then fills the bank selector, the loans, the
 * trades and the balances, in that order, on the main window's single connection and record set.
 * All four fills run under one WholeReads, so a failed read empties all four. fillTrades and
 * fillBalances open their tables without opening the book, relying on the one fillLoans opened.
 * showDetail reuses the statistics list, with a seventh column, for the rows of the bank the
 * selector names.
 */
#include "money/BankOverview.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "frame/MainPanels.h"
#include "frame/ModeMarks.h"
#include "frame/WholeReads.h"
#include "money/BankBalances.h"
#include "money/BankChoices.h"
#include "money/BankOpWindow.h"
#include "money/BanksWindow.h"
#include "store/Book.h"
#include "store/RecordSet.h"
#include "store/Rows.h"
#include "toolkit/Combo.h"
#include "toolkit/ReportList.h"
#include "toolkit/Shell.h"
#include "toolkit/values/Values.h"

using toolkit::Shell;
namespace field = store::field;
namespace table = store::table;

namespace {

// The date part of a stored date-time; the time of day is never shown.
QString dateText(const QDateTime& date)
{
    return values::toText(date.date());
}

// Only this mode's mark is checked among the bank marks while the window runs. The window is a
// local, so it exists only until loadWindow returns.
void openBankOp(const frame::MainPanels& panels, QAction* mark, BankOpWindow::Mode mode)
{
    frame::checkOnly(mark, panels.bankMarks());
    BankOpWindow window(mode, panels.window);
    Shell::loadWindow(&window, true);
    // However the window was closed, no later command inherits its mode.
    frame::clearMarks(panels.bankMarks());
}

} // namespace

BankOverview::BankOverview(const frame::MainPanels& panels)
    : m_panels(panels)
{
}

void BankOverview::show() const
{
    // Everything else is hidden first, so only the panels turned on below stay in view.
    m_panels.hideAll();
    m_panels.menu快捷->setEnabled(true);
    toolkit::ReportList* balances = m_panels.超级列表框2;
    for (toolkit::ReportList* list : {balances, m_panels.超级列表框3, m_panels.超级列表框4})
        list->setVisible(true);

    // The detail's seventh column goes first.
    balances->deleteColumn(6);
    // Balance rows leave column 0 empty; columns 1 to 5 hold ID, bank, deposit, loan and remark.
    balances->setColumnTitle(1, QStringLiteral("ID"));
    balances->setColumnWidth(1, 40);
    balances->setColumnWidth(2, 140);
    balances->setColumnTitle(2, QStringLiteral("银  行"));
    balances->setColumnWidth(3, 90);
    balances->setColumnTitle(3, QStringLiteral("现有存款"));
    balances->setColumnWidth(4, 90);
    balances->setColumnTitle(4, QStringLiteral("现有贷款"));
    balances->setColumnTitle(5, QStringLiteral("备注"));
    balances->setColumnWidth(5, 72);
    balances->deleteAllRows();

    for (QLabel* label : {m_panels.透明标签1, m_panels.透明标签5, m_panels.透明标签4})
        label->setVisible(true);
    m_panels.透明标签1->setText(QStringLiteral("银 行 存 贷 列 表"));
    m_panels.透明标签2->setVisible(true);
    m_panels.透明标签2->setText(QStringLiteral("选择银行："));
    m_panels.按钮6->setVisible(true);
    m_panels.组合框1->setVisible(true);

    // Every fill below reads under this one guard; whole() afterwards reports whether any of those
    // reads failed.
    frame::WholeReads reads(m_panels.window);
    fillBankSelector();
    fillLoans();
    fillTrades();
    fillBalances();
    if (!reads.whole()) {
        // The four come from one press: none of its figures stays when one read failed.
        m_panels.组合框1->clear();
        for (toolkit::ReportList* list : {balances, m_panels.超级列表框3, m_panels.超级列表框4})
            list->deleteAllRows();
    }
}

void BankOverview::fillBankSelector() const
{
    QComboBox* selector = m_panels.组合框1;
    // The items go, and with them any text: with no bank the selector stays empty.
    selector->clear();
    addBankChoices(*m_panels.数据库连接, *m_panels.记录集, selector);
    // This makes the first bank current, which is the one showDetail filters on. An empty selector
    // has no item 0, so no bank becomes current.
    selector->setCurrentIndex(0);
}

void BankOverview::fillLoans() const
{
    toolkit::ReportList* loans = m_panels.超级列表框3;
    store::RecordSet& records = *m_panels.记录集;
    // Opens the book, then the loans table; the next two fills open their tables on this book
    // without opening it again.
    store::openBookTable(*m_panels.数据库连接, records, table::借款);
    loans->deleteAllRows();
    store::readRows(records, [&] {
        QString name, direction, repaid;
        float amount = 0;
        QDateTime date;
        qint64 key = 0;
        records.readText(field::姓名, name);
        records.readText(field::进出, direction);
        records.readFloat(field::金额, amount);
        records.readDate(field::日期, date);
        records.readText(field::备注, repaid);
        records.readInteger(field::编号, key);
        // Cells are placed by column, not in read order: 0 direction, 1 amount, 2 name, 3 date, 4
        // repaid mark.
        const int row = loans->appendRow();
        loans->setCellText(row, 0, direction);
        loans->setCellText(row, 3, dateText(date));
        loans->setCellText(row, 1, values::toText(amount));
        loans->setCellText(row, 2, name);
        loans->setCellText(row, 4, repaid);
        // The key column lies out of sight; the loan commands read the current row's key from it.
        loans->setCellText(row, 5, values::toText(key));
    });
    records.close();
}

void BankOverview::fillTrades() const
{
    toolkit::ReportList* trades = m_panels.超级列表框4;
    store::RecordSet& records = *m_panels.记录集;
    // Only the table is opened, relying on the book that fillLoans left open on the same
    // connection.
    records.openTable(table::交易);
    trades->deleteAllRows();
    store::readRows(records, [&] {
        QString item, remark;
        float amount = 0;
        QDateTime date;
        records.readText(field::项目, item);
        records.readFloat(field::金额, amount);
        records.readDate(field::日期, date);
        records.readText(field::备注, remark);
        // Trade columns: 0 item, 1 amount, 2 date, 3 remark.
        const int row = trades->appendRow();
        trades->setCellText(row, 0, item);
        trades->setCellText(row, 2, dateText(date));
        trades->setCellText(row, 1, values::toText(amount));
        trades->setCellText(row, 3, remark);
    });
    records.close();
}

void BankOverview::fillBalances() const
{
    store::RecordSet& records = *m_panels.记录集;
    // Sorted ascending by bank name, so all rows of one bank reach add one after another.
    records.openTableSorted(table::存贷, field::银行 + QStringLiteral(" ASC"));
    money::BankBalances balances;
    store::readRows(records, [&] {
        QString bank, kind, remark;
        float amount = 0;
        records.readText(field::银行, bank);
        records.readText(field::存贷, kind);
        records.readFloat(field::金额, amount);
        records.readText(field::备注, remark);
        balances.add(bank, kind, amount, remark);
    });
    records.close();

    toolkit::ReportList* list = m_panels.超级列表框2;
    list->deleteAllRows();
    // The first bank's row stands before any is read: with no rows at all it stays blank.
    list->appendRow();
    const int banks = int(balances.banks.size());
    for (int i = 0; i < banks; ++i) {
        const money::BankBalance& bank = balances.banks[size_t(i)];
        // The first bank fills the row appended before the loop, and each later bank appends its
        // own row. With two banks, the banks take rows 0 and 1 and the totals take row 2.
        const int row = i == 0 ? 0 : list->appendRow();
        list->setCellText(row, 1, values::toText(i + 1));
        list->setCellText(row, 3, values::toText(bank.sums.deposit));
        list->setCellText(row, 4, values::toText(bank.sums.loan));
        list->setCellText(row, 2, bank.bank);
        list->setCellText(row, 5, bank.remark);
    }
    const int totals = list->appendRow();
    // The totals ID is the bank count plus one, but never below 2, because the blank row stands in
    // for a bank. Three banks give ID 4; no banks give ID 2.
    list->setCellText(totals, 1, values::toText(double(std::max(banks, 1)) + 1));
    list->setCellText(totals, 3, values::toText(balances.total.deposit));
    list->setCellText(totals, 4, values::toText(balances.total.loan));
    // The totals row is labelled in the remark column, next to the deposit and loan totals.
    list->setCellText(totals, 5, QStringLiteral("合计"));
}

void BankOverview::showDetail() const
{
    toolkit::ReportList* list = m_panels.超级列表框2;
    // In the detail layout, columns 1 to 6 are ID, bank, kind, amount, date and remark.
    list->setColumnTitle(1, QStringLiteral("ID"));
    list->setColumnWidth(1, 32);
    list->setColumnWidth(2, 114);
    list->setColumnTitle(2, QStringLiteral("银  行"));
    list->setColumnWidth(3, 50);
    list->setColumnTitle(3, QStringLiteral("存贷"));
    list->setColumnWidth(4, 74);
    list->setColumnTitle(4, QStringLiteral("金额"));
    list->setColumnTitle(5, QStringLiteral("日   期"));
    list->setColumnWidth(5, 110);
    // The remark column is added only when it is missing, so repeated detail presses add no
    // further column; show deletes it again.
    if (list->columnCount() == 6)
        list->insertColumn(6, QStringLiteral("备注"), 53);
    list->deleteAllRows();

    // On the record set as the overview left it: attached to the open book.
    frame::WholeReads reads(m_panels.window);
    store::RecordSet& records = *m_panels.记录集;
    records.openTable(table::存贷);
    // The selector's current text limits the rows to that one bank.
    records.setFilter(store::Condition(field::银行, toolkit::comboText(m_panels.组合框1)));
    money::BankSums sums;
    // Numbers the rows from 1; after the loop it is one past the last row. With three rows it ends
    // at 4, so the two totals get IDs 4 and 5.
    int counter = 1;
    store::readRows(records, [&] {
        QString bank, kind, remark;
        float amount = 0;
        QDateTime date;
        records.readText(field::银行, bank);
        records.readText(field::存贷, kind);
        records.readFloat(field::金额, amount);
        records.readDate(field::日期, date);
        records.readText(field::备注, remark);
        const int row = list->appendRow();
        list->setCellText(row, 1, values::toText(counter));
        list->setCellText(row, 3, kind);
        list->setCellText(row, 4, values::toText(amount));
        list->setCellText(row, 2, bank);
        list->setCellText(row, 5, dateText(date));
        list->setCellText(row, 6, remark);
        // Withdrawals lower the deposit sum; kinds other than 存款, 取款 and 贷款 leave both sums
        // unchanged.
        sums.add(kind, amount);
        ++counter;
    });
    records.close();
    // After a failed read, neither partial rows nor totals are left showing.
    if (!reads.whole()) {
        list->deleteAllRows();
        return;
    }

    int row = list->appendRow();
    list->setCellText(row, 1, values::toText(counter));
    list->setCellText(row, 4, values::toText(sums.deposit));
    list->setCellText(row, 2, QStringLiteral("合计存款"));
    row = list->appendRow();
    list->setCellText(row, 1, values::toText(double(counter) + 1));
    list->setCellText(row, 4, values::toText(sums.loan));
    list->setCellText(row, 2, QStringLiteral("合计贷款"));
}

void BankOverview::onBankAdminMenu() const
{
    // The window is a local, so it exists only while loadWindow runs.
    BanksWindow banks(m_panels.window);
    Shell::loadWindow(&banks, true);
}

void BankOverview::onDepositMenu() const
{
    // Each bank menu command passes its own action as the mark to check.
    openBankOp(m_panels, m_panels.action存款, BankOpWindow::Mode::Deposit);
}

void BankOverview::onWithdrawMenu() const
{
    openBankOp(m_panels, m_panels.action取款, BankOpWindow::Mode::Withdrawal);
}

void BankOverview::onLoanMenu() const
{
    openBankOp(m_panels, m_panels.action贷款, BankOpWindow::Mode::Loan);
}
