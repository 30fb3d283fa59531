#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "toolkit/Combo.h"

using namespace toolkit;

TEST(ToolkitCombo, AddingItemsChoosesNothingAndKeepsTheText)
{
    for (const QString& typed : {QString(), QStringLiteral("工资")}) {
        SCOPED_TRACE(typed.toStdString());
        QComboBox box;
        prepareCombo(&box);
        EXPECT_TRUE(box.isEditable());
        EXPECT_EQ(box.insertPolicy(), QComboBox::NoInsert);
        setComboText(&box, typed);
        for (const char* item : {"张三", "李四", "王五"})
            addComboItem(&box, QString::fromUtf8(item));
        EXPECT_EQ(box.count(), 3);
        EXPECT_EQ(box.itemText(2), QStringLiteral("王五"));
        EXPECT_EQ(box.currentIndex(), -1);
        EXPECT_EQ(comboText(&box), typed);
    }
}

TEST(ToolkitCombo, AddingKeepsAChosenItem)
{
    QComboBox box;
    prepareCombo(&box);
    addComboItem(&box, QStringLiteral("甲"));
    addComboItem(&box, QStringLiteral("乙"));
    box.setCurrentIndex(1);
    addComboItem(&box, QStringLiteral("丙"));
    EXPECT_EQ(box.currentIndex(), 1);
    EXPECT_EQ(comboText(&box), QStringLiteral("乙"));
}

TEST(ToolkitCombo, ClearKeepsTheText)
{
    struct Case {
        int chosen;
        QString text;
    };
    for (const Case& c : {Case{-1, QStringLiteral("自填")}, Case{0, QStringLiteral("甲")}}) {
        SCOPED_TRACE(c.chosen);
        QComboBox box;
        prepareCombo(&box);
        addComboItem(&box, QStringLiteral("甲"));
        addComboItem(&box, QStringLiteral("乙"));
        if (c.chosen >= 0)
            box.setCurrentIndex(c.chosen);
        else
            setComboText(&box, c.text);
        clearComboItems(&box);
        EXPECT_EQ(box.count(), 0);
        EXPECT_EQ(box.currentIndex(), -1);
        EXPECT_EQ(comboText(&box), c.text);
        addComboItem(&box, QStringLiteral("丙"));
        EXPECT_EQ(box.currentIndex(), -1);
        EXPECT_EQ(comboText(&box), c.text);
    }
}

TEST(ToolkitCombo, OnlyTheUsersChoiceRunsTheHandler)
{
    QComboBox box;
    prepareCombo(&box);
    QStringList seen;
    QObject context;
    onComboItemSelected(&box, &context, [&] { seen << comboText(&box); });

    addComboItem(&box, QStringLiteral("甲"));
    addComboItem(&box, QStringLiteral("乙"));
    box.setCurrentIndex(0);
    setComboText(&box, QStringLiteral("丁"));
    clearComboItems(&box);
    addComboItem(&box, QStringLiteral("甲"));
    addComboItem(&box, QStringLiteral("乙"));
    EXPECT_TRUE(seen.isEmpty());

    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(seen, (QStringList{"甲", "乙"}));
}

TEST(ToolkitCombo, HandlerEndsWithItsContext)
{
    QComboBox box;
    prepareCombo(&box);
    addComboItem(&box, QStringLiteral("甲"));
    int calls = 0;
    {
        QObject context;
        onComboItemSelected(&box, &context, [&] { ++calls; });
    }
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(calls, 0);
}
