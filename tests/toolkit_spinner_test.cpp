/*
 * Checks a Spinner's two arrow buttons by where they sit in a 16 by 24 box and by the arrow keys.
 * Each click or key press must emit stepped exactly once, with 1 for up and -1 for down. Clicks go
 * to whichever button is found under a point of the spinner, so the test pins down the arrows'
 * layout as well as their signals.
 */
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "toolkit/Spinner.h"

using toolkit::Spinner;

TEST(ToolkitSpinner, ArrowsStepUpAndDownWithinSixteenByTwentyFour)
{
    QWidget window;
    window.resize(100, 100);
    auto* spinner = new Spinner(&window);
    spinner->setGeometry(272 - 250, 40, 16, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(spinner->size(), QSize(16, 24));
    EXPECT_EQ(spinner->sizeHint(), QSize(16, 24));

    QSignalSpy stepped(spinner, &Spinner::stepped);
    const struct {
        QPoint at;
        int direction;
    } clicks[] = {{{8, 3}, 1}, {{8, 21}, -1}, {{3, 10}, 1}, {{12, 14}, -1}};
    for (const auto& c : clicks) {
        auto* arrow = qobject_cast<QToolButton*>(spinner->childAt(c.at));
        ASSERT_NE(arrow, nullptr) << c.at.x() << "," << c.at.y();
        EXPECT_GT(arrow->height(), 8);
        // The point is mapped into the button's own coordinates, so the click lands on the spot
        // where that button was found.
        QTest::mouseClick(arrow, Qt::LeftButton, {}, arrow->mapFrom(spinner, c.at));
    }
    ASSERT_EQ(stepped.count(), 4);
    QList<int> directions;
    for (const auto& args : stepped)
        directions << args.at(0).toInt();
    EXPECT_EQ(directions, (QList<int>{1, -1, 1, -1}));
    EXPECT_EQ(spinner->upButton()->arrowType(), Qt::UpArrow);
    EXPECT_EQ(spinner->downButton()->arrowType(), Qt::DownArrow);
    EXPECT_TRUE(spinner->upButton()->text().isEmpty());
}

TEST(ToolkitSpinner, ArrowKeysStep)
{
    Spinner spinner;
    QSignalSpy stepped(&spinner, &Spinner::stepped);
    QTest::keyClick(&spinner, Qt::Key_Down);
    QTest::keyClick(&spinner, Qt::Key_Up);
    ASSERT_EQ(stepped.count(), 2);
    EXPECT_EQ(stepped.at(0).at(0).toInt(), -1);
    EXPECT_EQ(stepped.at(1).at(0).toInt(), 1);
}
