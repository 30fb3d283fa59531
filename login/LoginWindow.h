#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "store/Connection.h"
#include "store/RecordSet.h"

namespace Ui {
class LoginWindow;
}

// The first window: choose an operator, type the password, log in.
class LoginWindow : public QDialog {
    Q_OBJECT
public:
    explicit LoginWindow(QWidget* parent = nullptr);
    ~LoginWindow() override;

    void onLoad();
    void onOperatorChanged();
    void onOkClicked();
    void onCancel();
    void onRegisterUser();

    // The login window while it is open, or null.
    static LoginWindow* openInstance();
    // What a successful login loads: the main window. Start-up sets it, so this folder needs
    // nothing of the frame above it.
    static void setMainWindowLoader(std::function<void()> load);

private:
    void fillPassword(const QString& name, bool remembered);

    std::unique_ptr<Ui::LoginWindow> ui;
    store::Connection 数据库连接;
    store::RecordSet 记录集;
    // The password box holds the stand-in for this operator's remembered password; empty when
    // the box holds typed text.
    QString m_standInFor;
};
