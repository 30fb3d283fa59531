#pragma once

#include <QDialog>
#include <memory>

#include "ledger/EntryForm.h"
#include "store/Connection.h"
#include "store/RecordSet.h"

namespace Ui {
class EditEntryWindow;
}

// "修改收支": rewrites the entry on which the ledger list stood when it was opened; key is that
// row's hidden 编号, empty when no row was current.
class EditEntryWindow : public QDialog {
    Q_OBJECT
public:
    EditEntryWindow(const QString& key, QWidget* parent);
    ~EditEntryWindow() override;

    void onLoad();
    void onOkClicked();
    void onCancel();

private:
    std::unique_ptr<Ui::EditEntryWindow> ui;
    QString m_key;
    EntryForm m_form;
    store::Connection 数据库连接;
    store::RecordSet 记录集;
};
