#pragma once

#include <QApplication>
#include <QHelpEvent>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "toolkit/ReportList.h"

// The tooltip the list shows when the mouse rests at this point of its rows; empty when it shows
// none.
inline QString tooltipAt(toolkit::ReportList& list, const QPoint& at)
{
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The tooltip the list shows when the mouse rests on the cell.
inline QString tooltipAt(toolkit::ReportList& list, int row, int col)
{
    return tooltipAt(list, list.cellRect(row, col).center());
}
