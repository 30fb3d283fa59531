#pragma once

#include <memory>

#include "WindowFixture.h"
#include "app/MainWindow.h"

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

    std::unique_ptr<MainWindow> main;
};
