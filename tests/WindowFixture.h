#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QStringList>
#include <QTest>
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

// The user opens the drop-down list and clicks item index.
inline void chooseItem(QComboBox* box, int index)
{
    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(index, 0)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }));
}

// The user clicks into w and types text; any character may be typed.
inline void typeInto(QWidget* w, const QString& text)
{
    w->setFocus();
    ASSERT_TRUE(w->hasFocus());
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), {});
}
