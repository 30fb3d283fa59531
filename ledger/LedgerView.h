#pragma once

#include <QString>

namespace frame {
struct MainPanels;
}

// The ledger view of the main window: every entry of 收支表 by date in 超级列表框1, and the
// commands that open the entry windows from it.
class LedgerView {
public:
    explicit LedgerView(const frame::MainPanels& panels);

    void onAddEntryMenu();   // 收支 > 新增收支 and the tool-bar's 增加收支
    void onEditEntryMenu();  // 收支 > 修改收支
    void show();             // the tool-bar's 明细浏览
    void onListEvent();      // a ledger row activated

    // The hidden key of the ledger list's current row; empty when no row is current.
    QString currentKey() const;

private:
    void openEditWindow();

    const frame::MainPanels& m_panels;
};
