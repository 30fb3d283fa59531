/*
 * Creates the QApplication and returns whatever App::main, which runs the program, gives back.
 */
#include <QApplication>

#include "app/App.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    return App::main(application);
}
