#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>
#include <QVariant>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>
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

// The units the login and operators windows name alike.
inline QComboBox* combo(QWidget* w, const char* name = "组合框1") { return unit<QComboBox>(w, name); }
inline QLineEdit* edit(QWidget* w, const char* name) { return unit<QLineEdit>(w, name); }
inline QTreeWidget* tree(QWidget* w) { return unit<QTreeWidget>(w, "树型框1"); }

inline void click(QWidget* window, const char* button)
{
    auto* b = unit<QAbstractButton>(window, button);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

inline QStringList itemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

inline QStringList nodeTexts(const QTreeWidget* t)
{
    QStringList texts;
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        texts << t->topLevelItem(i)->text(0);
    return texts;
}

// Clicks the node the way a user would, so the selection handler runs.
inline void selectNode(QTreeWidget* t, const QString& text)
{
    const QList<QTreeWidgetItem*> found = t->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    t->scrollToItem(found.first());
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(found.first()).center());
    ASSERT_TRUE(found.first()->isSelected()) << text.toStdString();
}

// Main windows opened by logins; they are deleted with the keeper.
struct MainWindows {
    std::vector<std::unique_ptr<QWidget>> windows;
    // Takes the window if it is a main window; true when it was.
    bool take(QWidget* w);
    size_t count() const { return windows.size(); }
};
