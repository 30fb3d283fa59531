// The ledger view of the main window: every entry of 收支表 by date, and the commands that
// open the entry windows from it.
#include "app/MainWindow.h"
#include "ledger/AddEntryWindow.h"
#include "ledger/EditEntryWindow.h"
#include "ledger/StoredEntry.h"
#include "store/Book.h"
#include "toolkit/Shell.h"
#include "toolkit/values/Values.h"
#include "ui_MainWindow.h"

using toolkit::Shell;

void MainWindow::onAddEntryMenu()
{
    hideAllPanels();
    AddEntryWindow entry(this);
    Shell::loadWindow(&entry, true);
}

void MainWindow::onEditEntryMenu()
{
    EditEntryWindow edit(this);
    Shell::loadWindow(&edit, true);
}

void MainWindow::onLedgerListEvent()
{
    EditEntryWindow edit(this);
    Shell::loadWindow(&edit, true);
}

int MainWindow::ledgerCurrentRow() const
{
    return ui->超级列表框1->currentRow();
}

QString MainWindow::ledgerKey() const
{
    const int row = ledgerCurrentRow();
    return row < 0 ? QString() : ui->超级列表框1->cellText(row, 0);
}

void MainWindow::showLedger()
{
    hideAllPanels();
    ui->action修改收支->setEnabled(true);
    toolkit::ReportList* list = ui->超级列表框1;
    list->setVisible(true);
    list->deleteAllRows();

    const bool opened = store::openBook(数据库连接, 记录集) == 1;
    if (opened)
        记录集.openTableSorted(QStringLiteral("收支表"), QStringLiteral("日期 ASC"));
    记录集.moveFirst();
    const int n = 记录集.recordCount();
    for (int i = 1; i <= n; ++i) {
        const StoredEntry entry = StoredEntry::read(记录集);
        const int row = list->appendRow();
        list->setCellText(row, 0, values::toText(entry.number));
        list->setCellText(row, 1, values::toText(i));
        list->setCellText(row, 2, entry.kind);
        list->setCellText(row, 3, values::toText(entry.date.date()));  // the date part alone
        list->setCellText(row, 4, entry.reason);
        list->setCellText(row, 5, entry.member);
        list->setCellText(row, 6, entry.beneficiary);
        list->setCellText(row, 7, entry.amountText());
        list->setCellText(row, 8, entry.plan);
        list->setCellText(row, 9, entry.remark);
        记录集.moveNext();
    }
    // The rows come whole or not at all; an empty list would pass for an empty ledger.
    if (opened && 记录集.readFailed())
        Shell::messageBox(store::unreadableBookText(), 0, this);
}
