/*
 * Builds the main window for each test, after the base fixture and with 张三 as current operator.
 * TearDown runs in reverse: window first, then the operator, then the base. The helpers find units
 * by name, read panel and action state, and click list rows.
 */
#include "MainWindowFixture.h"

#include <QAction>

#include "frame/Session.h"
#include "toolkit/ReportList.h"

void MainWindowFixture::SetUp()
{
    WindowFixture::SetUp();
    // Set before the window is constructed, so the window is made for 张三.
    frame::setCurrentOperator(QStringLiteral("张三"));
    main = std::make_unique<MainWindow>();
}

void MainWindowFixture::TearDown()
{
    main.reset();
    frame::setCurrentOperator(QString());
    WindowFixture::TearDown();
}

void MainWindowFixture::showExposed()
{
    main->resize(709, 505);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
}

QStringList MainWindowFixture::shownPanels() const
{
    QStringList names;
    // Uses isHidden rather than isVisible, so the answer is the same before the window is shown.
    for (QWidget* panel : main->panels())
        if (!panel->isHidden())
            names << panel->objectName();
    return names;
}

void MainWindowFixture::pressBankOverview() const
{
    child<QAction>("tool银行投资")->trigger();
}

QStringList MainWindowFixture::checkedMarks(const QStringList& actions) const
{
    QStringList checked;
    for (const QString& name : actions)
        if (child<QAction>(name.toUtf8().constData())->isChecked())
            checked << name;
    return checked;
}

void MainWindowFixture::pick(toolkit::ReportList* list, int row)
{
    // The rows just filled reach the view once the loop runs, before any click of the user's.
    list->flush();
    // Clicks the centre of the row's first cell, and the assert checks that the click made the row
    // current.
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(list->currentRow(), row);
}
