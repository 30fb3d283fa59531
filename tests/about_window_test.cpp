/*
 * Tests the about window on its own: its fixed place and size, its plain-text label, and that
 * Escape leaves it open while close() shuts it. The last test loads it from the main window's menu
 * through the shell's load handler. There the handler reads the label's last line and the parent,
 * then closes the window.
 */
#include "frame/Session.h"
#include "WindowFixture.h"

#include "app/AboutWindow.h"
#include "app/App.h"
#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

QLabel* textLabel(const QWidget& about)
{
    return about.findChild<QLabel*>(QStringLiteral("标签1"));
}

} // namespace

// A plain construction already carries the stored place and size, with an empty caption.
TEST(AboutWindow, HasNoCaptionAndItsStoredPlaceAndSize)
{
    AboutWindow about;
    EXPECT_EQ(about.windowTitle(), QString());
    EXPECT_EQ(about.pos(), QPoint(50, 50));
    EXPECT_EQ(about.size(), QSize(203, 202));
    // Shown, it keeps its place rather than being centred over the main window.
    about.show();
    EXPECT_EQ(about.pos(), QPoint(50, 50));
    EXPECT_EQ(about.size(), QSize(203, 202));
}

TEST(AboutWindow, LabelHoldsSeveralLinesEndingWithTheDate)
{
    AboutWindow about;
    QLabel* label = textLabel(about);
    ASSERT_NE(label, nullptr);
    // The label is larger than the window, so parts of it are cut off at the window's edge.
    EXPECT_EQ(label->geometry(), QRect(0, 0, 232, 224));
    EXPECT_EQ(label->font().family(), QStringLiteral("楷体_GB2312"));
    EXPECT_EQ(label->font().pointSize(), 14);

    // The text is split on newlines; at least two lines must exist before the last one is checked.
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.last(), QStringLiteral("       2010年6月"));
    // Shown as written: the blanks before the date are kept, no markup is read.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST(AboutWindow, EscapeLeavesItOpenAndTheCloseBoxClosesIt)
{
    AboutWindow about;
    about.show();
    // Escape must not close this window, unlike a dialog that rejects on it.
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_TRUE(about.isVisible());

    EXPECT_TRUE(about.close());
    EXPECT_FALSE(about.isVisible());
}

class AboutFromMenu : public WindowFixture {};

TEST_F(AboutFromMenu, AboutItemLoadsAboutWindowOverTheMainWindow)
{
    // The main window is built for a logged-in operator, and the operator is cleared at the end so
    // later tests start without one.
    frame::setCurrentOperator(QStringLiteral("张三"));
    MainWindow main;
    QString lastLine;
    QWidget* parent = nullptr;
    onWindow = [&](QWidget* window) {
        parent = window->parentWidget();
        if (QLabel* label = textLabel(*window))
            lastLine = label->text().section(QLatin1Char('\n'), -1);
        // Closed inside the handler, as a person would, so the window is not left open.
        window->close();
    };

    // Triggering the action runs the same handler a menu click would.
    main.findChild<QAction*>(QStringLiteral("action关于"))->trigger();

    EXPECT_EQ(loadedWindows, QStringList{QStringLiteral("AboutWindow")});
    EXPECT_EQ(parent, &main);
    EXPECT_EQ(lastLine, QStringLiteral("       2010年6月"));
    EXPECT_TRUE(messages.isEmpty());
    frame::setCurrentOperator(QString());
}
