#pragma once

#include <QAction>
#include <QApplication>

#include "app/MainWindow.h"
#include "bench/PressTiming.h"
#include "toolkit/ReportList.h"

// The main window as the user has it, shown, with its ledger list and the tool-bar button
// "明细浏览" that the user presses.
struct ShownMainWindow {
    ShownMainWindow()
    {
        window.resize(800, 500);
        window.show();
        QApplication::processEvents();
        list = window.findChild<toolkit::ReportList*>(QStringLiteral("超级列表框1"));
        ledgerButton = window.findChild<QAction*>(QStringLiteral("tool明细浏览"));
    }
    bool ok() const { return list && ledgerButton; }
    // Followed until the ledger is listed whole: its last key read and the table checked.
    PressTiming pressLedger(const std::function<void()>& afterFirstPaint = {})
    {
        return PressTiming::of(
            *list, [this] { ledgerButton->trigger(); }, [this] { return !window.ledgerView().isReading(); },
            afterFirstPaint);
    }

    MainWindow window;
    toolkit::ReportList* list = nullptr;
    QAction* ledgerButton = nullptr;
};
