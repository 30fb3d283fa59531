#pragma once

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

#include "store/Connection.h"
#include "store/RecordSet.h"

namespace Ui {
class LoanWindow;
}

// "借  款": records money lent to or borrowed from a person, one loan per OK, or rewrites the loan
// that was current in the bank overview's loans list. Stays open after every OK.
class LoanWindow : public QDialog {
    Q_OBJECT
public:
    // Picked by the command that opens the window, from the mode marks and the loans list.
    enum class Mode {
        Lend,    // 借出 checked
        Borrow,  // 借入 checked
        Edit,    // no mark, a loans row current
        None,    // no mark, no row: the form as stored, all five buttons shown, no table opened
    };

    // key: the 编号 of the current loans row, empty when none is current. rebuildOverview runs on
    // the edit-mode cancel while the window is still open.
    LoanWindow(Mode mode, const QString& key, std::function<void()> rebuildOverview, QWidget* parent = nullptr);
    ~LoanWindow() override;

    void onLoad();
    void onLendOk();
    void onBorrowOk();
    void onEditOk();
    void onCancel();
    void onEditCancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadLoan();
    void addLoan(const QString& kind, const QString& doneText, const QString& failedText);
    // The five writes into the current row and the save; 1 when all took and the row was saved.
    int saveLoan(const QString& kind);
    // The kind the edit OK writes and names: the title's first two characters ("借出", "借入").
    QString titleKind() const;

    std::unique_ptr<Ui::LoanWindow> ui;
    const Mode m_mode;
    QString m_key;  // emptied when the loan could not be read
    const std::function<void()> m_rebuildOverview;
    // The loaded 日期, written back as it was (time of day, or no date) until the date box changes.
    std::optional<QDateTime> m_keptDate;
    store::Connection 数据库连接;
    store::RecordSet 记录集;
};
