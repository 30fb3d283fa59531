#pragma once

class QAction;

namespace frame {
struct MainPanels;
}

// The main window's commands that open TradeWindow: 交易 > 投资, 股票 and 基金.
class TradeCommands {
public:
    explicit TradeCommands(const frame::MainPanels& panels);

    void onInvestMenu();  // 交易 > 投资
    void onStockMenu();   // 交易 > 股票
    void onFundMenu();    // 交易 > 基金

private:
    // Checks the chosen item alone and opens the window with its text as the item; the marks are
    // cleared once the window has closed, however it closed.
    void openTradeWindow(QAction* chosen);

    const frame::MainPanels& m_panels;
};
