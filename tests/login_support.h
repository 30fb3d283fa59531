#pragma once

// Helpers shared by the login and operators window tests.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "WindowFixture.h"
#include "app/MainWindow.h"

namespace login_support {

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
    bool take(QWidget* w)
    {
        if (!qobject_cast<MainWindow*>(w))
            return false;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        windows.emplace_back(w);
        return true;
    }
    size_t count() const { return windows.size(); }
};

} // namespace login_support
