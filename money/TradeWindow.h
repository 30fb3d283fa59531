#pragma once

#include <QDialog>
#include <memory>

#include "store/Connection.h"
#include "store/RecordSet.h"

namespace Ui {
class TradeWindow;
}

// "交  易": records investment, stock and fund trades in 交易, one per OK, on the table opened
// when the window was created. Stays open after every OK.
class TradeWindow : public QDialog {
    Q_OBJECT
public:
    // item: the kind chosen in the menu, preset in the item box and free to change.
    explicit TradeWindow(const QString& item, QWidget* parent = nullptr);
    ~TradeWindow() override;

    void onLoad();
    void onOkClicked();
    void onCancel();

private:
    std::unique_ptr<Ui::TradeWindow> ui;
    store::Connection 数据库连接;
    store::RecordSet 记录集;
};
