#pragma once

#include <QString>

class QApplication;

// Start-up.
class App {
public:
    static int main(QApplication& application);
    static void start();
    // Ties the windows of the folders below to the main window: a login loads MainWindow.
    static void bindWindows();
    // A wait for a lock on the book shows the busy pointer.
    static void bindBook();
};
