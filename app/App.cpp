/*
 * Runs the program: the shell prepares the application, the window and lock-wait hooks are
 * installed, a self-deleting login window is loaded, and the Qt event loop runs until it ends.
 */
#include "app/App.h"

#include <QApplication>

#include "app/MainWindow.h"
#include "login/LoginWindow.h"
#include "store/LockWait.h"
#include "toolkit/Shell.h"

int App::main(QApplication& application)
{
    start();
    toolkit::Shell::setUpApplication(application);
    // Both hooks are set before the login window is loaded, so they are already in place for
    // anything that window does.
    bindWindows();
    bindBook();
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

void App::bindWindows()
{
    LoginWindow::setMainWindowLoader([] {
        auto* main = new MainWindow();
        main->setAttribute(Qt::WA_DeleteOnClose);
        toolkit::Shell::loadWindow(main, true);
    });
}

void App::bindBook()
{
    store::setLockWaitHandler([] { toolkit::Shell::showBusyPointer(); });
}
