/*
 * Sets up and tears down the window fixture and holds its thin SQL helpers on the temporary book.
 * SetUp points the shell's message and load handlers at the fixture's lists, and TearDown clears
 * them. MainWindows::take keeps main windows alive until the keeper is destroyed.
 */
#include "WindowFixture.h"

#include <QWidget>

#include "app/MainWindow.h"
#include "store/PasswordHash.h"
#include "toolkit/Shell.h"

void WindowFixture::SetUp()
{
    // ASSERT in SetUp ends it here, so no handler is installed when the copy failed.
    ASSERT_TRUE(book.isValid()) << "could not copy " << qPrintable(testbook::deliveredBook());
    toolkit::Shell::setMessageHandler([this](const QString& text) { messages << text; });
    toolkit::Shell::setLoadHandler([this](QWidget* window) {
        loadedWindows << QString::fromLatin1(window->metaObject()->className());
        if (onWindow)
            onWindow(window);
    });
}

void WindowFixture::TearDown()
{
    // The handlers capture this; clearing them stops later code from calling into a destroyed
    // fixture.
    toolkit::Shell::setMessageHandler(nullptr);
    toolkit::Shell::setLoadHandler(nullptr);
}

void WindowFixture::exec(const QString& sql, const QVariantList& binds)
{
    EXPECT_TRUE(book.exec(sql, binds)) << qPrintable(sql);
}

QList<QVariantList> WindowFixture::query(const QString& sql, const QVariantList& binds)
{
    return book.rows(sql, binds);
}

void WindowFixture::addOperator(const QString& name, const QString& password, const QString& level, bool remember)
{
    exec(QStringLiteral("INSERT INTO 用户 (用户, 密码, 级别, 密码记忆) VALUES (?, ?, ?, ?)"),
         {name, store::hashPassword(password).value(), level, remember ? 1 : 0});
}

bool MainWindows::take(QWidget* w)
{
    if (!qobject_cast<MainWindow*>(w))
        return false;
    // Without this, closing the window would delete it while the unique_ptr still owns it.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    windows.emplace_back(w);
    return true;
}
