/*
 * The three trade commands differ only in the QAction they pass: openTradeWindow checks that
 * action among the trade marks, shows TradeWindow with the action's text as its item, then clears
 * the marks.
 */
#include "money/TradeCommands.h"

#include <QAction>

#include "frame/MainPanels.h"
#include "frame/ModeMarks.h"
#include "money/TradeWindow.h"
#include "toolkit/Shell.h"

using toolkit::Shell;

TradeCommands::TradeCommands(const frame::MainPanels& panels)
    : m_panels(panels)
{
}

void TradeCommands::onInvestMenu()
{
    openTradeWindow(m_panels.action投资);
}

void TradeCommands::onStockMenu()
{
    openTradeWindow(m_panels.action股票);
}

void TradeCommands::onFundMenu()
{
    openTradeWindow(m_panels.action基金);
}

void TradeCommands::openTradeWindow(QAction* chosen)
{
    frame::checkOnly(chosen, m_panels.tradeMarks());
    // The window is local to this call, so it is destroyed when openTradeWindow returns.
    TradeWindow window(chosen->text(), m_panels.window);
    Shell::loadWindow(&window, true);
    frame::clearMarks(m_panels.tradeMarks());
}
