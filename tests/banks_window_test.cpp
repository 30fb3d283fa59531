/*
 * Drives BanksWindow, a dialog that lists the rows of table 银行 in a tree and adds or deletes the
 * bank named in box 编辑框1, then checks both what the window shows and what the table holds.
 * BanksWindowTest seeds three banks before every test, so kBanks is the starting table. add and
 * remove fill the box and click 按钮1 or 按钮2, and banks reads the table back in rowid order so it
 * can be compared with the tree. Table-driven tests call book.renew and SetUp for each case, so
 * every case starts from the same three rows, and they clear messages so only that case's texts
 * are compared.
 */
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "WindowFixture.h"
#include "money/BanksWindow.h"
#include "toolkit/Shell.h"

namespace {

// Shown when the typed name matches a stored bank exactly; the cases below show that a trailing
// blank makes it a different name that is stored.
const QString kExists = QStringLiteral("你已经有该银行记录。");
const QString kAddFailed = QStringLiteral("添加失败。");
// Shown when no row matches the name, when the delete itself is refused, and when the book file is
// missing.
const QString kDeleteFailed = QStringLiteral("删除失败!");

// Builds the success text for a deletion, e.g. deleted("农业银行") gives "删除农业银行成功。"; the name goes in
// unchanged, so a name with quotes appears verbatim in the message.
QString deleted(const QString& bank)
{
    return QStringLiteral("删除") + bank + QStringLiteral("成功。");
}

class BanksWindowTest : public WindowFixture {
protected:
    // Runs the fixture's own SetUp first, then inserts the three banks in kBanks' order, so rowid
    // order matches kBanks. Tests that call SetUp again after book.renew rely on this to reseed
    // the fresh book.
    void SetUp() override
    {
        WindowFixture::SetUp();
        for (const char* bank : {"工商银行", "农业银行", "建设银行"})
            addBank(QString::fromUtf8(bank));
    }

    // Writes straight to the table without the window, with the name bound as a parameter.
    void addBank(const QString& bank) { exec(QStringLiteral("INSERT INTO 银行 (银行) VALUES (?)"), {bank}); }

    // The banks in table order, as stored.
    QStringList banks()
    {
        QStringList names;
        // rowid order is insertion order here, so names added through the window come after the
        // three seeded ones.
        for (const QVariantList& r : query(QStringLiteral("SELECT 银行 FROM 银行 ORDER BY rowid")))
            names << r.value(0).toString();
        return names;
    }

    // The window is shown before it is returned, so its units have their final geometry; the
    // caller owns it, and it is destroyed when the pointer goes out of scope.
    std::unique_ptr<BanksWindow> openBanks()
    {
        auto window = std::make_unique<BanksWindow>();
        window->show();
        return window;
    }

    // Box 编辑框1 holds the name that both buttons act on.
    static QLineEdit* nameBox(QWidget* w) { return edit(w, "编辑框1"); }
    // Setting the text and clicking 按钮1 is the whole add; the tests then check that the window
    // empties the box.
    void add(QWidget* w, const QString& bank)
    {
        nameBox(w)->setText(bank);
        click(w, "按钮1");
    }
    // Uses the same box as add but clicks 按钮2; unlike an add, a delete leaves the typed name in
    // the box.
    void remove(QWidget* w, const QString& bank)
    {
        nameBox(w)->setText(bank);
        click(w, "按钮2");
    }
};

// Must list the same names in the same order as the loop in SetUp, since tests compare both table
// and tree directly against it.
const QStringList kBanks{QStringLiteral("工商银行"), QStringLiteral("农业银行"), QStringLiteral("建设银行")};

TEST_F(BanksWindowTest, HasItsCaptionPlaceSizeAndUnits)
{
    auto w = openBanks();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("银行管理"));
    EXPECT_EQ(w->pos(), QPoint(50, 50));
    EXPECT_EQ(w->size(), QSize(195, 272));
    // Each row names a child unit, its geometry and, for labels, buttons and line edits, its
    // expected text; nullptr marks the tree, which has no text to check.
    const struct {
        const char* name;
        QRect place;
        const char* text;
    } units[] = {
        {"树型框1", {0, 0, 192, 168}, nullptr},
        {"透明标签1", {8, 176, 72, 24}, "新增银行"},
        {"编辑框1", {88, 176, 88, 24}, ""},
        {"按钮1", {8, 208, 48, 24}, "确 定"},
        {"按钮2", {72, 208, 48, 24}, "删 除"},
        {"按钮3", {136, 208, 48, 24}, "退 出"},
    };
    // SCOPED_TRACE tags any failure with the unit's name. The casts below choose which text check
    // applies, so the tree only has its geometry checked.
    for (const auto& u : units) {
        SCOPED_TRACE(u.name);
        QWidget* widget = unit<QWidget>(w.get(), u.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), u.place);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), QString::fromUtf8(u.text));
        }
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(button->text(), QString::fromUtf8(u.text));
            // Neither button may be a default or auto-default button, so Return in the box presses
            // neither.
            EXPECT_FALSE(button->autoDefault());
            EXPECT_FALSE(button->isDefault());
        }
        if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            EXPECT_EQ(box->text(), QString::fromUtf8(u.text));
        }
    }
    EXPECT_EQ(nodeTexts(tree(w.get())), kBanks);
    // A freshly opened window has no selection, so nothing has copied a name into the box.
    EXPECT_TRUE(tree(w.get())->selectedItems().isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(BanksWindowTest, AnEmptyTableGivesAnEmptyTreeAndTheFirstBankIsItsOnlyNode)
{
    // Every seeded bank is deleted before the window opens, so the tree is built from an empty
    // table.
    exec(QStringLiteral("DELETE FROM 银行"));
    auto w = openBanks();
    EXPECT_EQ(tree(w.get())->topLevelItemCount(), 0);
    add(w.get(), QStringLiteral("招商银行"));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(nodeTexts(tree(w.get())), QStringList{QStringLiteral("招商银行")});
    EXPECT_EQ(banks(), QStringList{QStringLiteral("招商银行")});
    EXPECT_TRUE(nameBox(w.get())->text().isEmpty());
}

// Each case renews and reseeds the book, so the stored list is always kBanks plus at most one
// name. The blank case shows the match is exact: "农业银行 " is not "农业银行", so it is stored without a
// message. An empty name stores nothing and also shows no message.
TEST_F(BanksWindowTest, AddingStoresANewNameRefusesAKnownOneAndEmptiesTheBoxEitherWay)
{
    struct Case {
        const char* name;
        const char* typed;
        QStringList messages;
        QStringList stored;
    };
    const QList<Case> cases{
        {"a new name", "招商银行", {}, kBanks + QStringList{QStringLiteral("招商银行")}},
        {"a known name", "农业银行", {kExists}, kBanks},
        {"a known name with a blank", "农业银行 ", {}, kBanks + QStringList{QStringLiteral("农业银行 ")}},
        {"an empty name adds nothing", "", {}, kBanks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(book.renew());
        SetUp();
        messages.clear();
        auto w = openBanks();
        add(w.get(), QString::fromUtf8(c.typed));
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(banks(), c.stored);
        // The tree is rebuilt from the table, in its order.
        EXPECT_EQ(nodeTexts(tree(w.get())), c.stored);
        EXPECT_TRUE(nameBox(w.get())->text().isEmpty());
    }
}

// Selecting a node copies its text into the box, so the next click on 按钮1 tries to add a known
// name and is refused. After the second selection, typing over the box makes the typed name, not
// the selected one, the name that is added.
TEST_F(BanksWindowTest, ASelectedNodeFillsTheBoxAndIsRefusedAsKnownUnlessTypedOver)
{
    auto w = openBanks();
    selectNode(tree(w.get()), QStringLiteral("农业银行"));
    EXPECT_EQ(nameBox(w.get())->text(), QStringLiteral("农业银行"));
    click(w.get(), "按钮1");
    EXPECT_EQ(messages, QStringList{kExists});
    EXPECT_EQ(banks(), kBanks);
    // The rebuilt tree has nothing selected and did not put a name back into the box.
    EXPECT_TRUE(tree(w.get())->selectedItems().isEmpty());
    EXPECT_TRUE(nameBox(w.get())->text().isEmpty());

    messages.clear();
    selectNode(tree(w.get()), QStringLiteral("建设银行"));
    nameBox(w.get())->setText(QStringLiteral("交通银行"));
    click(w.get(), "按钮1");
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(banks(), kBanks + QStringList{QStringLiteral("交通银行")});
}

TEST_F(BanksWindowTest, DeletingRemovesTheNamedBankOnlyAndReportsAfterTheTreeIsRebuilt)
{
    // A 存贷 row naming the bank shows that deleting a bank does not remove its operations.
    exec(QStringLiteral("INSERT INTO 存贷 (银行, 存贷, 金额) VALUES ('农业银行', '存款', 10)"));
    auto w = openBanks();
    QStringList treeAtMessage;
    // The handler is replaced so the tree's texts are recorded at the moment the message appears;
    // treeAtMessage equal to left proves the tree is rebuilt before the report.
    toolkit::Shell::setMessageHandler([&](const QString& text) {
        messages << text;
        treeAtMessage = nodeTexts(tree(w.get()));
    });
    selectNode(tree(w.get()), QStringLiteral("农业银行"));
    click(w.get(), "按钮2");
    const QStringList left{QStringLiteral("工商银行"), QStringLiteral("建设银行")};
    EXPECT_EQ(messages, QStringList{deleted(QStringLiteral("农业银行"))});
    EXPECT_EQ(treeAtMessage, left);
    EXPECT_EQ(banks(), left);
    // After a delete the box keeps the name, so clicking 按钮2 again repeats the same delete, which
    // then finds no row.
    EXPECT_EQ(nameBox(w.get())->text(), QStringLiteral("农业银行"));
    // Its bank operations stay.
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM 存贷 WHERE 银行='农业银行'")).at(0).at(0).toInt(), 1);

    // Deleting it again finds nothing.
    messages.clear();
    click(w.get(), "按钮2");
    EXPECT_EQ(messages, QStringList{kDeleteFailed});
    EXPECT_EQ(banks(), left);
    EXPECT_EQ(nameBox(w.get())->text(), QStringLiteral("农业银行"));
}

// Names are bound into their conditions, never spliced: a quote is a character like any other.
TEST_F(BanksWindowTest, NamesWithApostrophesAreStoredListedRefusedAndDeletedExactly)
{
    const QString quoted = QStringLiteral("O'Brien银行");
    // If this were spliced into the SQL, it would make a condition true for every row; here it
    // must be stored, refused and deleted like any other name.
    const QString injection = QStringLiteral("x' or '1'='1");
    auto w = openBanks();
    add(w.get(), quoted);
    add(w.get(), injection);
    EXPECT_TRUE(messages.isEmpty());
    const QStringList both = kBanks + QStringList{quoted, injection};
    EXPECT_EQ(banks(), both);
    EXPECT_EQ(nodeTexts(tree(w.get())), both);

    add(w.get(), injection);
    add(w.get(), quoted);
    EXPECT_EQ(messages, (QStringList{kExists, kExists}));
    EXPECT_EQ(banks(), both);

    messages.clear();
    remove(w.get(), injection);
    EXPECT_EQ(messages, QStringList{deleted(injection)});
    EXPECT_EQ(banks(), (kBanks + QStringList{quoted}));
    messages.clear();
    remove(w.get(), quoted);
    EXPECT_EQ(messages, QStringList{deleted(quoted)});
    EXPECT_EQ(banks(), kBanks);
    messages.clear();
    // When bound, this text matches no bank, so only kDeleteFailed appears and all three banks
    // stay.
    remove(w.get(), QStringLiteral("' or ''='"));
    EXPECT_EQ(messages, QStringList{kDeleteFailed});
    EXPECT_EQ(banks(), kBanks);
}

// A bank is stored only with its name: a refused write or save shows the failure text and
// leaves no nameless row behind; a refused delete shows its failure text and keeps the bank.
TEST_F(BanksWindowTest, RefusedWritesShowTheirFailureTextsAndStoreNothing)
{
    struct Case {
        const char* name;
        std::function<bool(testbook::TempBook&)> breakBook;
    };
    const QList<Case> cases{
        {"the name field is missing",
         [](testbook::TempBook& b) {
             // A spare column is added first so the table still has a column after 银行 is dropped;
             // an insert naming 银行 then fails.
             return b.exec(QStringLiteral("ALTER TABLE 银行 ADD COLUMN 其他 TEXT")) &&
                    b.dropColumn(QStringLiteral("银行"), QStringLiteral("银行"));
         }},
        {"the save is refused",
         [](testbook::TempBook& b) { return b.refuseWrites(QStringLiteral("银行"), QStringLiteral("INSERT")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(book.renew());
        SetUp();
        messages.clear();
        ASSERT_TRUE(c.breakBook(book));
        // The count is taken after the book is broken, so it is compared with the table as the
        // case left it.
        const qint64 before = book.count(QStringLiteral("银行"));
        auto w = openBanks();
        add(w.get(), QStringLiteral("招商银行"));
        EXPECT_EQ(messages, QStringList{kAddFailed});
        EXPECT_EQ(book.count(QStringLiteral("银行")), before);
        // The box is emptied even when the add fails.
        EXPECT_TRUE(nameBox(w.get())->text().isEmpty());
    }

    // The refused delete runs on a fresh book of its own and must leave all three banks in both
    // the table and the tree.
    ASSERT_TRUE(book.renew());
    SetUp();
    messages.clear();
    ASSERT_TRUE(book.refuseWrites(QStringLiteral("银行"), QStringLiteral("DELETE")));
    auto w = openBanks();
    remove(w.get(), QStringLiteral("农业银行"));
    EXPECT_EQ(messages, QStringList{kDeleteFailed});
    EXPECT_EQ(banks(), kBanks);
    EXPECT_EQ(nodeTexts(tree(w.get())), kBanks);
}

TEST_F(BanksWindowTest, WithoutTheBookTheTreeIsEmptyAndBothButtonsFail)
{
    // The book file is closed and removed before the window opens; the last check shows that
    // neither button creates it again.
    book.closeRaw();
    ASSERT_TRUE(QFile::remove(bookPath()));
    auto w = openBanks();
    EXPECT_EQ(tree(w.get())->topLevelItemCount(), 0);
    add(w.get(), QStringLiteral("招商银行"));
    remove(w.get(), QStringLiteral("工商银行"));
    EXPECT_EQ(messages, (QStringList{kAddFailed, kDeleteFailed}));
    EXPECT_FALSE(QFile::exists(bookPath()));
}

TEST_F(BanksWindowTest, ExitClosesTheWindow)
{
    auto w = openBanks();
    // 按钮3 only closes the window and shows no message.
    click(w.get(), "按钮3");
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
