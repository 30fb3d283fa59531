#pragma once

#include <QStringList>
#include <memory>

#include "WindowFixture.h"
#include "app/MainWindow.h"

namespace toolkit {
class ReportList;
}

// The main window as 张三 has it after logging in, made but not shown; the fixtures that drive
// it derive from this one.
class MainWindowFixture : public WindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A unit of the main window by its name; a missing one fails the test.
    template <typename T = QWidget>
    T* child(const char* name) const
    {
        return unit<T>(main.get(), name);
    }
    // The window shown at the size its form gives it and exposed, so that its lists take clicks.
    void showExposed();
    // The names of the panels not hidden, in the window's order.
    QStringList shownPanels() const;
    // The tool bar's 银行、投资: the bank overview.
    void pressBankOverview() const;
    // Those of the named menu actions whose mode mark is checked, in the order named.
    QStringList checkedMarks(const QStringList& actions) const;
    // The user clicks the row of a list on the shown window, and it becomes current.
    static void pick(toolkit::ReportList* list, int row);

    std::unique_ptr<MainWindow> main;
};
