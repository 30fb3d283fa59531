#pragma once

#include <QDialog>
#include <memory>

#include "store/Connection.h"
#include "store/RecordSet.h"

namespace Ui {
class BankOpWindow;
}

// "银行存贷": books deposits, withdrawals or bank loans into 存贷, one row per OK; stays open for
// the next one. One window serves the three kinds; the menu item that opened it gives the kind.
class BankOpWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Deposit, Withdrawal, Loan };

    explicit BankOpWindow(Mode mode, QWidget* parent = nullptr);
    ~BankOpWindow() override;

    void onLoad();
    void onDepositOk();
    void onWithdrawOk();
    void onLoanOk();
    void onCancel();

private:
    void book(Mode kind);

    std::unique_ptr<Ui::BankOpWindow> ui;
    Mode m_mode;
    store::Connection 数据库连接;
    store::RecordSet 记录集;
};
