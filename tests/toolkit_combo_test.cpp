/*
 * Tests for the toolkit combo-box helpers, checking what they promise to callers. Adding or
 * clearing items must leave the current index and the shown text alone. The selection handler must
 * run only when the user picks a list entry with keys or chooseItem, and never after its context
 * object is gone. ComboWindow hosts a box in a shown dialog, with a line edit to take focus, and
 * collects each handler call in chosen.
 */
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

#include "WindowFixture.h"
#include "toolkit/Combo.h"

using namespace toolkit;

// An empty string and typed text both pass through. After three adds the index must still be -1
// and the text unchanged, so adding never selects the first item.
TEST(ToolkitCombo, AddingItemsChoosesNothingAndKeepsTheText)
{
    for (const QString& typed : {QString(), QStringLiteral("工资")}) {
        SCOPED_TRACE(typed.toStdString());
        QComboBox box;
        prepareCombo(&box);
        EXPECT_TRUE(box.isEditable());
        // The tests expect prepareCombo to make the box editable with NoInsert, so typed text
        // never turns into a new item.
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
    // Item 1 is chosen, and the third add appends at index 2, so index 1 still reads "乙".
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
    // Case -1 sets free text that matches no item. Case 0 chooses "甲", so clearing must keep text
    // even when it came from an item that is now removed.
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
        // Adding after the clear must not adopt the new item as the choice.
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
    // The context ties the handler's lifetime, and seen records the text the handler observes.
    onComboItemSelected(&box, &context, [&] { seen << comboText(&box); });

    addComboItem(&box, QStringLiteral("甲"));
    addComboItem(&box, QStringLiteral("乙"));
    box.setCurrentIndex(0);
    setComboText(&box, QStringLiteral("丁"));
    clearComboItems(&box);
    addComboItem(&box, QStringLiteral("甲"));
    addComboItem(&box, QStringLiteral("乙"));
    // All programmatic calls, including setCurrentIndex, must leave the handler silent.
    EXPECT_TRUE(seen.isEmpty());

    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // The clear left the index at -1, so the first Down selects index 0 ("甲") and the second
    // selects 1 ("乙"). The handler already sees the new text.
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
        // The context is destroyed at the end of this block, so the connection must end with it.
        onComboItemSelected(&box, &context, [&] { ++calls; });
    }
    // The key still moves the index to 0, as the next check shows, but the handler must not run.
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(calls, 0);
}

namespace {

// A shown, active window with a box of items and an edit box to move focus to. The box is
// prepared, or merely editable as a form may make it. The window notes when its own destructor
// has run, as a window class's would before ~QDialog.
class ComboWindow : public QDialog {
public:
    // When prepared is false the box is only made editable. gone is optional and is set by the
    // destructor.
    explicit ComboWindow(bool prepared, bool* gone = nullptr)
        : gone(gone)
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(box);
        layout->addWidget(other);
        if (prepared)
            prepareCombo(box);
        else
            box->setEditable(true);
        for (const char* item : {"Bob", "甲", "乙"})
            addComboItem(box, QString::fromUtf8(item));
        // The window itself is the context, so recording stops once the window is destroyed.
        onComboItemSelected(box, this, [this] { chosen << comboText(box); });
        show();
        activateWindow();
    }
    ~ComboWindow() override
    {
        // This runs before ~QDialog deletes the child box, so a handler fired during that teardown
        // can see gone already set.
        if (gone)
            *gone = true;
    }

    bool* gone;
    QComboBox* box = new QComboBox(this);
    QLineEdit* other = new QLineEdit(this);
    // Holds one entry per handler call: the box text at that moment.
    QStringList chosen;
};

} // namespace

TEST(ToolkitCombo, TypedTextStaysAsTypedAndChoosesNothing)
{
    struct Case {
        const char* typed;
        bool pressReturn;  // else focus moves to the other box
    };
    // These cover case variants of an item, a prefix, and exact matches. Each is committed either
    // by Return or by focus moving to the line edit.
    const Case cases[] = {{"bob", false}, {"Bob", false}, {"BOB", false}, {"甲", false},
                          {"bo", false},  {"Bob", true},  {"bob", true},  {"乙", true}};
    for (bool prepared : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (c.pressReturn ? " Return" : " focus out") +
                         (prepared ? "" : " unprepared"));
            ComboWindow window(prepared);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            typeInto(window.box, QString::fromUtf8(c.typed));
            if (c.pressReturn)
                QTest::keyClick(window.box, Qt::Key_Return);
            else
                window.other->setFocus();
            EXPECT_EQ(comboText(window.box), QString::fromUtf8(c.typed));
            EXPECT_EQ(window.box->currentIndex(), -1);
            // A count of 3 shows that nothing typed was inserted as an item.
            EXPECT_EQ(window.box->count(), 3);
            EXPECT_TRUE(window.chosen.isEmpty()) << window.chosen.join(QLatin1Char('|')).toStdString();
        }
}

TEST(ToolkitCombo, ChoosingFromTheListRunsTheHandler)
{
    ComboWindow window(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    typeInto(window.box, QStringLiteral("bob"));
    // Index 2 is chosen and then index 0. Each choice replaces the typed "bob" with the item's
    // text and runs the handler once.
    for (int index : {2, 0}) {
        SCOPED_TRACE(index);
        chooseItem(window.box, index);
        EXPECT_EQ(comboText(window.box), window.box->itemText(index));
    }
    EXPECT_EQ(window.chosen, (QStringList{QStringLiteral("乙"), QStringLiteral("Bob")}));
}

// Closing a window while its box holds typed text must not run a handler of the half-destroyed window.
TEST(ToolkitCombo, ADestroyedWindowRunsNoHandler)
{
    for (bool prepared : {true, false})
        for (const char* typed : {"bob", "Bob", "甲"}) {
            SCOPED_TRACE(std::string(typed) + (prepared ? "" : " unprepared"));
            bool gone = false;
            bool ranWhenGone = false;
            auto window = std::make_unique<ComboWindow>(prepared, &gone);
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
            // ranWhenGone latches true only if this handler runs after the destructor has set
            // gone.
            onComboItemSelected(window->box, window.get(), [&] { ranWhenGone = ranWhenGone || gone; });
            typeInto(window->box, QString::fromUtf8(typed));
            // The window is destroyed with typed text still in the box, and the handlers
            // registered above are bound to the window as context.
            window.reset();
            EXPECT_TRUE(gone);
            EXPECT_FALSE(ranWhenGone);
        }
}
