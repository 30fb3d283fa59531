#include "app/App.h"

#include <QApplication>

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
    // The login window comes with the next step; until then there is nothing to show.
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
