#pragma once

#include <QDialog>
#include <memory>

#include "store/Connection.h"
#include "store/RecordSet.h"

class AddEntryWindow;
namespace Ui {
class ReasonsWindow;
}

// "事由增减": keeps the reason list of the kind the entry window shows.
class ReasonsWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReasonsWindow(AddEntryWindow* entryWindow);
    ~ReasonsWindow() override;

    void onLoad();
    void onTreeSelect();
    void onAddClicked();
    void onDeleteClicked();
    void onCancel();

private:
    void fillTree();

    std::unique_ptr<Ui::ReasonsWindow> ui;
    AddEntryWindow* m_entryWindow;
    store::Connection 数据库连接;
    store::RecordSet 记录集;
};
