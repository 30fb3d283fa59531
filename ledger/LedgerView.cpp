// The ledger view of the main window: every entry of 收支表 by date, and the commands that
// open the entry windows from it.
#include "app/MainWindow.h"
#include "ledger/AddEntryWindow.h"
#include "ledger/EditEntryWindow.h"
#include "store/Book.h"
#include "toolkit/Shell.h"
#include "toolkit/values/Values.h"
#include "ui_MainWindow.h"

using toolkit::Shell;

namespace {
// A field without a value shows as an empty cell; a float read gives 0 for it, so a zero is
// asked again as text, which tells the two apart.
QString amountCell(store::RecordSet& records, float amount)
{
    if (amount == 0.0f) {
        QString stored;
        records.readText("金额", stored);
        if (stored.isEmpty())
            return QString();
    }
    return values::toText(amount);
}
} // namespace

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

    if (store::openBook(数据库连接, 记录集) == 1)
        记录集.openTableSorted(QStringLiteral("收支表"), QStringLiteral("日期 ASC"));
    记录集.moveFirst();
    const int n = 记录集.recordCount();
    for (int i = 1; i <= n; ++i) {
        // Fresh values for every row: a field without a value shows as an empty cell.
        qint64 number = 0;
        QString kind, reason, member, beneficiary, plan, remark;
        float amount = 0.0f;
        QDateTime date;
        记录集.readInteger("编号", number);
        记录集.readText("收支", kind);
        记录集.readText("事由", reason);
        记录集.readText("支配人员", member);
        记录集.readText("受益范围", beneficiary);
        记录集.readText("计划", plan);
        记录集.readText("补充说明", remark);
        记录集.readFloat("金额", amount);
        记录集.readDate("日期", date);

        const int row = list->appendRow();
        list->setCellText(row, 0, values::toText(number));
        list->setCellText(row, 1, values::toText(i));
        list->setCellText(row, 2, kind);
        list->setCellText(row, 3, values::toText(date.date()));  // the date part alone
        list->setCellText(row, 4, reason);
        list->setCellText(row, 5, member);
        list->setCellText(row, 6, beneficiary);
        list->setCellText(row, 7, amountCell(记录集, amount));
        list->setCellText(row, 8, plan);
        list->setCellText(row, 9, remark);
        记录集.moveNext();
    }
}
