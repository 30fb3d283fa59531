#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class AboutWindow;
}

// A few lines about the program; it closes through its own close box.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);
    ~AboutWindow() override;

protected:
    // Escape would close a dialog; this one closes only through its close box.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::AboutWindow> ui;
};
