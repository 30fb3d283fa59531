#pragma once

#include <QDialog>
#include <memory>

#include "store/Connection.h"
#include "store/RecordSet.h"

namespace Ui {
class BanksWindow;
}

// "银行管理": keeps the family's banks, the names the bank-operation window and the bank
// overview offer.
class BanksWindow : public QDialog {
    Q_OBJECT
public:
    explicit BanksWindow(QWidget* parent = nullptr);
    ~BanksWindow() override;

    void onLoad();
    void reloadBankTree();
    void onTreeSelect();
    void onAddClicked();
    void onDeleteClicked();
    void onExit();

private:
    std::unique_ptr<Ui::BanksWindow> ui;
    store::Connection 数据库连接;
    store::RecordSet 记录集;
};
