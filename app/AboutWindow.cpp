/*
 * Builds the about dialog from its form at a fixed screen spot, and accepts Escape itself so that
 * QDialog's handler never sees it.
 */
#include "app/AboutWindow.h"

#include <QKeyEvent>

#include "ui_AboutWindow.h"

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::AboutWindow>())
{
    ui->setupUi(this);
    move(50, 50);
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
