#pragma once

#include <QStringList>
#include <QWidget>
#include <QVariant>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>

#include "tests/BookFixture.h"

// Window tests run on a copy of the delivered book in a temporary directory. Message boxes are
// recorded instead of shown, and every window a handler loads is passed to onWindow, which may
// drive it before the loading handler goes on (as a modal window would be used by a person).
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString bookPath() const { return book.path(); }
    // Raw SQL on the book, outside the program's own record sets.
    void exec(const QString& sql, const QVariantList& binds = {});
    QList<QVariantList> query(const QString& sql, const QVariantList& binds = {});
    // An operator row as the operators window stores it (password hashed).
    void addOperator(const QString& name, const QString& password, const QString& level = QString(),
                     bool remember = false);

    testbook::TempBook book;
    QStringList messages;
    QStringList loadedWindows;  // class names of the windows loaded, in order
    std::function<void(QWidget*)> onWindow;
};

// Readable failures: texts and stored values as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QVariant& value, std::ostream* os)
{
    *os << (value.isNull() ? std::string("NULL") : '"' + value.toString().toStdString() + '"');
}

// A unit of a window by its name; a missing one fails the test.
template <typename T>
T* unit(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}
