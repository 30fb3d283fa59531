#pragma once

#include <QDialog>
#include <memory>

#include "ledger/EntryForm.h"
#include "store/Connection.h"
#include "store/RecordSet.h"

class MainWindow;
namespace Ui {
class EditEntryWindow;
}

// "修改收支": rewrites the entry on which the ledger list stands.
class EditEntryWindow : public QDialog {
    Q_OBJECT
public:
    explicit EditEntryWindow(MainWindow* mainWindow);
    ~EditEntryWindow() override;

    void onLoad();
    void onOkClicked();
    void onCancel();

private:
    std::unique_ptr<Ui::EditEntryWindow> ui;
    MainWindow* m_mainWindow;
    EntryForm m_form;
    store::Connection 数据库连接;
    store::RecordSet 记录集;
};
