#pragma once

#include <QString>

class QApplication;

// Start-up and the one program-wide value, the operator who logged in.
class App {
public:
    static int main(QApplication& application);
    static void start();

    static const QString& currentOperator();
    static void setCurrentOperator(const QString& name);
};
