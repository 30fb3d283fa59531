#pragma once

#include <QDialog>
#include <memory>

#include "store/Connection.h"
#include "store/RecordSet.h"

namespace Ui {
class UsersWindow;
}

// "用户与密码": adds operators, changes an operator's password and level, deletes operators.
class UsersWindow : public QDialog {
    Q_OBJECT
public:
    explicit UsersWindow(QWidget* parent = nullptr);
    ~UsersWindow() override;

    void onLoad();
    void reloadUserTree();
    void onTreeSelect();
    void onOkClicked();
    void onDeleteClicked();
    void onCancel();

signals:
    // An operator was added; the login window shows the name.
    void operatorAdded(const QString& name);

private:
    std::unique_ptr<Ui::UsersWindow> ui;
    store::Connection 数据库连接;
    store::RecordSet 记录集;
};
