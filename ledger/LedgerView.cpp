#include "ledger/LedgerView.h"

#include <QAction>

#include "frame/MainPanels.h"
#include "ledger/AddEntryWindow.h"
#include "ledger/EditEntryWindow.h"
#include "ledger/StoredEntry.h"
#include "store/Book.h"
#include "store/RecordSet.h"
#include "store/Rows.h"
#include "toolkit/ReportList.h"
#include "toolkit/Shell.h"
#include "toolkit/values/Values.h"

using toolkit::Shell;

LedgerView::LedgerView(const frame::MainPanels& panels)
    : m_panels(panels)
{
}

void LedgerView::onAddEntryMenu()
{
    m_panels.hideAll();
    AddEntryWindow entry(m_panels.window);
    Shell::loadWindow(&entry, true);
}

void LedgerView::onEditEntryMenu()
{
    openEditWindow();
}

void LedgerView::onListEvent()
{
    openEditWindow();
}

void LedgerView::openEditWindow()
{
    // The list cannot change while the modal window is open, so the key taken now is the one at OK.
    EditEntryWindow edit(currentKey(), m_panels.window);
    Shell::loadWindow(&edit, true);
}

QString LedgerView::currentKey() const
{
    const toolkit::ReportList* list = m_panels.超级列表框1;
    const int row = list->currentRow();
    return row < 0 ? QString() : list->cellText(row, 0);
}

void LedgerView::show()
{
    m_panels.hideAll();
    m_panels.action修改收支->setEnabled(true);
    toolkit::ReportList* list = m_panels.超级列表框1;
    list->setVisible(true);
    list->deleteAllRows();

    store::RecordSet& 记录集 = *m_panels.记录集;
    const bool opened =
        store::openBookTable(*m_panels.数据库连接, 记录集, store::table::收支表, store::field::日期) == 1;
    int sequence = 0;
    const bool whole = store::readRows(记录集, [&] {
        const StoredEntry entry = StoredEntry::read(记录集);
        const int row = list->appendRow();
        list->setCellText(row, 0, values::toText(entry.number));
        list->setCellText(row, 1, values::toText(++sequence));
        list->setCellText(row, 2, entry.kind);
        list->setCellText(row, 3, values::toText(entry.date.date()));  // the date part alone
        list->setCellText(row, 4, entry.reason);
        list->setCellText(row, 5, entry.member);
        list->setCellText(row, 6, entry.beneficiary);
        list->setCellText(row, 7, entry.amountText());
        list->setCellText(row, 8, entry.plan);
        list->setCellText(row, 9, entry.remark);
    });
    // The rows come whole or not at all; an empty list would pass for an empty ledger.
    if (opened && !whole)
        Shell::messageBox(store::unreadableBookText(), m_panels.window);
}
