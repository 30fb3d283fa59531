#include "MainWindowFixture.h"

#include "frame/Session.h"

void MainWindowFixture::SetUp()
{
    WindowFixture::SetUp();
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
    for (QWidget* panel : main->panels())
        if (!panel->isHidden())
            names << panel->objectName();
    return names;
}
