#include "ledger/LedgerView.h"

#include <QAction>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "frame/MainPanels.h"
#include "ledger/AddEntryWindow.h"
#include "ledger/EditEntryWindow.h"
#include "ledger/LedgerRows.h"
#include "store/Book.h"
#include "store/Tables.h"
#include "toolkit/ReportList.h"
#include "toolkit/Shell.h"

using toolkit::Shell;

namespace {
// Keys and checked rows read per slice: a few milliseconds each at a million entries, so a
// click waits little for the slice in hand.
constexpr int kKeySlice = 20000;
constexpr int kCheckSlice = 2000;
// Keys the press reads from the start and from the end: a first screen and a Page Down or two,
// and the last screens, which End shows at once.
constexpr int kPressRows = 256;
// What a step between events may spend.
constexpr int kStepBudgetMs = 8;

int keySlice = kKeySlice;

// A list counts its rows in an int; an estimate from keys far apart could pass it.
int listRows(qint64 rows)
{
    return int(std::min<qint64>(rows, std::numeric_limits<int>::max()));
}
} // namespace

LedgerView::LedgerView(const frame::MainPanels& panels)
    : m_panels(panels)
{
}

void LedgerView::setKeySlice(int rows)
{
    keySlice = rows > 0 ? rows : kKeySlice;
}

LedgerView::~LedgerView()
{
    stopReading();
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
    // The key is taken now and kept: the rows still being read may change under the modal window.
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
    stopReading();

    store::Connection& connection = *m_panels.数据库连接;
    if (store::openBook(connection, *m_panels.记录集) != 1)
        return;
    if (m_keys.open(connection, store::table::收支表, store::field::日期) != 1 ||
        m_check.open(connection, store::table::收支表) != 1) {
        // A table that is not there lists nothing; one that could not be read says so.
        if (m_keys.readFailed())
            fail();
        else
            stopReading();
        return;
    }
    // Only what the first paint and End need; the rest is read between events.
    m_keys.readEnds(kPressRows);
    m_keys.readSlice(std::min(kPressRows, keySlice));
    if (m_keys.readFailed()) {
        fail();
        return;
    }
    const quint64 press = m_generation;
    m_rows = std::make_unique<LedgerRows>(m_keys, [this, press] {
        // Asked while the list paints: the message waits for the event loop.
        QTimer::singleShot(0, m_panels.超级列表框1, [this, press] {
            if (press == m_generation && m_rows)
                fail();
        });
    });
    m_reading = true;
    m_listedKeys = m_keys.size();
    m_listedRows = m_keys.rowCount();
    list->setRowSource(m_rows.get(), listRows(m_listedRows));
    // The first screen is painted before the reading goes on: the paint is a posted event, and a
    // timer fires only once the posted events are served.
    QTimer::singleShot(1, Qt::PreciseTimer, list, [this, press] {
        if (press == m_generation)
            readOn(kStepBudgetMs);
    });
}

void LedgerView::stopReading()
{
    ++m_generation;
    m_reading = false;
    // The list lets go of the rows before they are freed; it would read them at its next paint.
    // Emptied every time, so that every fill starts at its top.
    if (toolkit::ReportList* list = m_panels.超级列表框1)
        list->deleteAllRows();
    m_rows.reset();
    m_keys.close();
    m_check.close();
    m_listedKeys = m_listedRows = 0;
}

void LedgerView::readOnLater()
{
    const quint64 press = m_generation;
    QTimer::singleShot(0, m_panels.超级列表框1, [this, press] {
        if (press == m_generation)
            readOn(kStepBudgetMs);
    });
}

void LedgerView::readOn(int budgetMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!m_keys.done() && !m_keys.readFailed() && clock.elapsed() < budgetMs)
        if (m_keys.readSlice(keySlice) == 0 && !m_keys.done())
            break;
    if (!m_keys.isOpen()) {
        // The connection was closed under the list: nothing more can be read.
        stopReading();
        return;
    }
    if (m_keys.readFailed()) {
        fail();
        return;
    }
    showKeysRead();
    while (m_keys.done() && !m_check.done() && !m_check.readFailed() && clock.elapsed() < budgetMs)
        m_check.readSlice(kCheckSlice);
    if (m_check.readFailed()) {
        fail();
        return;
    }
    if (m_keys.done() && m_check.done()) {
        m_reading = false;
        return;
    }
    readOnLater();
}

void LedgerView::showKeysRead()
{
    // Keys may also have been read by a save, which reads the rest before it writes.
    toolkit::ReportList* list = m_panels.超级列表框1;
    const qint64 rows = m_keys.rowCount();
    if (rows != m_listedRows) {
        // The estimate corrected: the last entries move to the true end, numbered anew, and a
        // current row among them (any past the keys listed from the start) goes along.
        list->setSourceRowCount(listRows(rows), listRows(m_listedKeys));
        list->refreshSourceRows(0, listRows(rows));
    } else if (m_keys.size() > m_listedKeys) {
        list->refreshSourceRows(int(m_listedKeys), int(m_keys.size() - m_listedKeys));
    }
    m_listedKeys = m_keys.size();
    m_listedRows = rows;
}

void LedgerView::fail()
{
    // The rows come whole or not at all (stopReading empties the list); an empty list would pass
    // for an empty ledger.
    stopReading();
    Shell::messageBox(store::unreadableBookText(), m_panels.window);
}
