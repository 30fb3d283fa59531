#pragma once

#include <QDialog>
#include <memory>

#include "ledger/EntryForm.h"
#include "store/Connection.h"
#include "store/RecordSet.h"

namespace Ui {
class AddEntryWindow;
}

// "增加收支": records income and expenses, one entry per OK; stays open for the next one.
class AddEntryWindow : public QDialog {
    Q_OBJECT
public:
    explicit AddEntryWindow(QWidget* parent = nullptr);
    ~AddEntryWindow() override;

    void onLoad();
    void onTabChanged();
    void onEditReasons();
    void onOkClicked();
    void onCancel();

    // What the reasons window reads when it opens.
    QString kindText() const;
    QString reasonText() const;

private:
    // The reasons of the open reason table into the reason box.
    void addReasonItems();

    std::unique_ptr<Ui::AddEntryWindow> ui;
    EntryForm m_form;
    store::Connection 数据库连接;
    store::RecordSet 记录集;
};
