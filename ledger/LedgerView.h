#pragma once

#include <QString>
#include <memory>

#include "store/OrderedKeys.h"
#include "store/TableCheck.h"

class LedgerRows;

namespace frame {
struct MainPanels;
}

// The ledger view of the main window: every entry of 收支表 by date in 超级列表框1, and the
// commands that open the entry windows from it. The list reads an entry's fields only when it
// shows the row. The press reads the keys of the first screen and of the last entries and an
// estimate of their number, so the first screen is painted at once and the list stands for the
// whole ledger from then on; the other keys (all of one moment) and a check that the whole table
// can be read follow in slices between events, so the window never freezes.
class LedgerView {
public:
    explicit LedgerView(const frame::MainPanels& panels);
    ~LedgerView();

    void onAddEntryMenu();   // 收支 > 新增收支 and the tool-bar's 增加收支
    void onEditEntryMenu();  // 收支 > 修改收支
    void show();             // the tool-bar's 明细浏览
    void onListEvent();      // a ledger row activated

    // The hidden key of the ledger list's current row; empty when no row is current.
    QString currentKey() const;
    // True while keys or the check are still being read after a press.
    bool isReading() const { return m_reading; }
    // Keys read per slice, the press's included, in every ledger view of the process: tests read
    // in small slices. 0 restores the default.
    static void setKeySlice(int rows);

private:
    void openEditWindow();
    void stopReading();
    // Reads slices for about budgetMs, then leaves the rest to the event loop.
    void readOn(int budgetMs);
    void readOnLater();
    // Tells the list of the keys read since it was last told.
    void showKeysRead();
    // The ledger could not be read whole: nothing of it stays listed.
    void fail();

    const frame::MainPanels& m_panels;
    store::OrderedKeys m_keys;
    store::TableCheck m_check;
    std::unique_ptr<LedgerRows> m_rows;
    quint64 m_generation = 0;  // of the press whose reading goes on
    bool m_reading = false;
    qint64 m_listedKeys = 0;   // keys from the start the list was told of
    qint64 m_listedRows = 0;   // rows the list was told of
};
