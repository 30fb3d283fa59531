#include "app/App.h"

#include <QApplication>

#include "login/LoginWindow.h"
#include "toolkit/Shell.h"

namespace {
QString& operatorName()
{
    static QString name;
    return name;
}
} // namespace

int App::main(QApplication& application)
{
    start();
    toolkit::Shell::setUpApplication(application);
    // The operator's name is released with the program's other statics at exit.
    auto* login = new LoginWindow();
    login->setAttribute(Qt::WA_DeleteOnClose);
    toolkit::Shell::loadWindow(login, false);
    application.exec();
    return 0;
}

void App::start()
{
}

const QString& App::currentOperator()
{
    return operatorName();
}

void App::setCurrentOperator(const QString& name)
{
    operatorName() = name;
}
