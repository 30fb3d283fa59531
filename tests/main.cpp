#include <QApplication>
#include <gtest/gtest.h>

#include "app/App.h"
#include "toolkit/Shell.h"

// Every case runs under a QApplication so window tests and store tests share one binary.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The delivered book has the default key; a key set for the developer's own book would lock it.
    qunsetenv("CALVORO_DB_KEY");
    // The tests type with key events and want no input method (the desktop's, over D-Bus, would
    // take them).
    qputenv("QT_IM_MODULE", "none");
    QApplication app(argc, argv);
    toolkit::Shell::setUpApplication(app);
    App::bindWindows();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
