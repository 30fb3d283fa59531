/*
 * Tests the operator maintenance window against a temporary book. Its 用户 table holds the
 * exit-record row first, then three operators that SetUp adds. Tests fill the name, level,
 * old-password, new-password and confirm boxes through fill, then press 按钮1 (add, or change when
 * the named operator exists), 按钮3 (delete) or 按钮2 (cancel). Each test compares the fixture's
 * collected messages with the constants below and compares table rows read before and after. Cases
 * cover password hashing, checks going by the named operator rather than the selected node, the
 * protected exit record, effects on an open login window, and books that are missing, keyed
 * wrongly, damaged, locked or removed mid-use.
 */
#include <QFile>

#include "ScopedEnvironmentVariable.h"
#include "WindowFixture.h"
#include "login/LoginWindow.h"
#include "login/UsersWindow.h"
#include "store/Book.h"
#include "store/PasswordHash.h"

namespace {

// These are the texts the window reports. Tests compare the fixture's messages list against them,
// in order and in full.
const QString kMismatch = QStringLiteral("你两次输入的密码不一致，请重新输入。");
const QString kWrongOld = QStringLiteral("你输入的密码错误。");
const QString kChanged = QStringLiteral("修改成功。");
const QString kAdded = QStringLiteral("新添加用户成功。");
const QString kAddFailed = QStringLiteral("新添加用户失败。");
const QString kDeleteFailed = QStringLiteral("删除失败!");
// This row stays first in 用户. The tree never lists it, and neither a change nor a delete may touch
// it.
const QString kExitRecord = QStringLiteral("退出记录");

// Holds one 用户 row as read back. The password stays a QVariant, so a hash, legacy plain text or
// NULL compares exactly as stored.
struct Row {
    QString name;
    QVariant password;
    QString level;
    // This is the 密码记忆 column. An add stores 0, and a change must leave whatever was there.
    qlonglong remember = 0;
};

class UsersWindowTest : public WindowFixture {
protected:
    // 张三 is added with remember set and 王五 with an empty level. The selection and change tests
    // rely on both.
    void SetUp() override
    {
        WindowFixture::SetUp();
        addOperator(QStringLiteral("张三"), QStringLiteral("abc"), QStringLiteral("超级管理员"), true);
        addOperator(QStringLiteral("李四"), QStringLiteral("def"), QStringLiteral("操作员"));
        addOperator(QStringLiteral("王五"), QStringLiteral("ghi"), QString());
    }

    // A new copy of the delivered book with the three operators above: one case of a table.
    void fresh()
    {
        // TearDown runs before the book is renewed and SetUp after it, so the three operators are
        // added to the fresh copy. Clearing messages in between keeps each case's list to its own
        // press.
        TearDown();
        ASSERT_TRUE(book.renew());
        messages.clear();
        SetUp();
    }

    // The window is shown before use and owned by the caller. Each window is destroyed when the
    // returned pointer leaves its scope.
    std::unique_ptr<UsersWindow> openUsers()
    {
        auto users = std::make_unique<UsersWindow>();
        users->show();
        return users;
    }

    // Every row of 用户 in table order; passwords as stored.
    QList<Row> rows()
    {
        QList<Row> result;
        // Ordering by rowid gives insertion order. The tree and names() are expected to follow
        // that same order.
        for (const QVariantList& r : query(QStringLiteral("SELECT 用户, 密码, 级别, 密码记忆 FROM 用户 ORDER BY rowid")))
            result << Row{r.value(0).toString(), r.value(1), r.value(2).toString(), r.value(3).toLongLong()};
        return result;
    }
    // Every column plus rowid is read. Comparing two snapshots therefore catches any write,
    // including to columns Row leaves out or a row deleted and re-inserted.
    QList<QVariantList> rawRows() { return query(QStringLiteral("SELECT rowid, * FROM 用户 ORDER BY rowid")); }
    std::optional<Row> row(const QString& name)
    {
        for (const Row& r : rows())
            if (r.name == name)
                return r;
        return std::nullopt;
    }
    QStringList names()
    {
        QStringList list;
        for (const Row& r : rows())
            list << r.name;
        return list;
    }

    void fill(UsersWindow* w, const QString& name, const QString& level, const QString& oldPassword,
              const QString& newPassword, const QString& confirm)
    {
        // The level is set with setEditText, so any text can be entered, not only the three items
        // the combo offers.
        edit(w, "编辑框3")->setText(name);
        combo(w)->setEditText(level);
        edit(w, "编辑框4")->setText(oldPassword);
        edit(w, "编辑框1")->setText(newPassword);
        edit(w, "编辑框2")->setText(confirm);
    }
};

// Returns the whole file, or an empty array when it cannot be opened. Used to show that a failed
// add leaves a damaged book byte for byte unchanged.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QStringList kOperators{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")};

TEST_F(UsersWindowTest, TheTreeListsOperatorsInTableOrderWithoutTheExitRecord)
{
    auto users = openUsers();
    EXPECT_EQ(nodeTexts(tree(users.get())), kOperators);
    EXPECT_TRUE(messages.isEmpty());
    // No level is chosen when the window opens.
    EXPECT_EQ(combo(users.get())->currentIndex(), -1);
    EXPECT_TRUE(combo(users.get())->currentText().isEmpty());
    // The combo offers exactly these three levels, but none is preselected.
    EXPECT_EQ(itemTexts(combo(users.get())),
              (QStringList{QStringLiteral("超级管理员"), QStringLiteral("管理员"), QStringLiteral("操作员")}));
}

TEST_F(UsersWindowTest, AnEmptyTableGivesAnEmptyTreeAndTheFirstAddIsItsOnlyNode)
{
    // Every operator is removed but the exit record survives. The tree then starts empty, and the
    // first add lands second in the table.
    exec(QStringLiteral("DELETE FROM 用户 WHERE 用户<>'退出记录'"));
    auto users = openUsers();
    EXPECT_EQ(tree(users.get())->topLevelItemCount(), 0);
    fill(users.get(), QStringLiteral("赵六"), QStringLiteral("操作员"), QString(), QStringLiteral("p"), QStringLiteral("p"));
    click(users.get(), "按钮1");
    EXPECT_EQ(messages, QStringList{kAdded});
    EXPECT_EQ(nodeTexts(tree(users.get())), QStringList{QStringLiteral("赵六")});
    EXPECT_EQ(names(), (QStringList{kExitRecord, QStringLiteral("赵六")}));
}

TEST_F(UsersWindowTest, SelectingANodeShowsNameAndLevelAndEmptiesTheNewPasswords)
{
    struct Case {
        const char* node;
        const char* level;
    };
    auto users = openUsers();
    for (const Case& c : {Case{"李四", "操作员"}, Case{"王五", ""}, Case{"张三", "超级管理员"}}) {
        SCOPED_TRACE(c.node);
        // Every box is filled with other text first. The checks can then see which boxes a
        // selection overwrites (name, level), keeps (old password) or empties (new and confirm).
        fill(users.get(), QStringLiteral("别人"), QStringLiteral("管理员"), QStringLiteral("old"), QStringLiteral("n1"),
             QStringLiteral("n2"));
        selectNode(tree(users.get()), QString::fromUtf8(c.node));
        EXPECT_EQ(edit(users.get(), "编辑框3")->text(), QString::fromUtf8(c.node));
        EXPECT_EQ(combo(users.get())->currentText(), QString::fromUtf8(c.level));
        EXPECT_EQ(edit(users.get(), "编辑框4")->text(), QStringLiteral("old"));
        EXPECT_TRUE(edit(users.get(), "编辑框1")->text().isEmpty());
        EXPECT_TRUE(edit(users.get(), "编辑框2")->text().isEmpty());
    }
    EXPECT_TRUE(messages.isEmpty());
}

// The row is removed after the tree was built, so its node still exists when it is selected.
TEST_F(UsersWindowTest, SelectingAnOperatorDeletedMeanwhileSaysFailed)
{
    auto users = openUsers();
    fill(users.get(), QStringLiteral("别人"), QStringLiteral("管理员"), QString(), QStringLiteral("n"), QStringLiteral("n"));
    exec(QStringLiteral("DELETE FROM 用户 WHERE 用户='李四'"));
    selectNode(tree(users.get()), QStringLiteral("李四"));
    // A failed lookup reports "失败!". The name and level boxes keep the text typed before, and only
    // the new-password box is emptied.
    EXPECT_EQ(messages, QStringList{QStringLiteral("失败!")});
    EXPECT_EQ(edit(users.get(), "编辑框3")->text(), QStringLiteral("别人"));
    EXPECT_EQ(combo(users.get())->currentText(), QStringLiteral("管理员"));
    EXPECT_TRUE(edit(users.get(), "编辑框1")->text().isEmpty());
}

TEST_F(UsersWindowTest, UnequalPasswordsOrAnEmptyNameWriteNothing)
{
    struct Case {
        const char* name;
        const char* newPassword;
        const char* confirm;
    };
    // The comparison is case-sensitive ("Abc" vs "abc"). An empty name gives the same mismatch
    // message even with equal passwords, and so does the exit record's name with unequal ones.
    const Case cases[] = {
        {"张三", "abc1", "abc2"}, {"赵六", "x", ""}, {"赵六", "", "x"}, {"赵六", "Abc", "abc"},
        {"", "same", "same"},     {"", "", ""},      {"退出记录", "a", "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        const auto before = rawRows();
        auto users = openUsers();
        fill(users.get(), QString::fromUtf8(c.name), QStringLiteral("管理员"), QStringLiteral("abc"),
             QString::fromUtf8(c.newPassword), QString::fromUtf8(c.confirm));
        click(users.get(), "按钮1");
        EXPECT_EQ(messages, QStringList{kMismatch});
        // After a mismatch both new-password boxes are emptied, while the name and old-password
        // boxes keep their text.
        EXPECT_TRUE(edit(users.get(), "编辑框1")->text().isEmpty());
        EXPECT_TRUE(edit(users.get(), "编辑框2")->text().isEmpty());
        EXPECT_EQ(edit(users.get(), "编辑框3")->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(edit(users.get(), "编辑框4")->text(), QStringLiteral("abc"));
        EXPECT_EQ(rawRows(), before);
        EXPECT_EQ(nodeTexts(tree(users.get())), kOperators);
    }
}

TEST_F(UsersWindowTest, ChangeWithTheOldPasswordStoresTheNewPasswordAndLevel)
{
    struct Case {
        const char* name;
        const char* oldPassword;
        const char* newPassword;
        const char* level;
    };
    const Case cases[] = {
        {"李四", "def", "新密码 1", "管理员"},
        {"张三", "abc", "", ""},                 // an empty password is allowed
        {"王五", "ghi", "ghi", "随便写的级别"},   // any level text is stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        const auto before = rows();
        auto users = openUsers();
        selectNode(tree(users.get()), QString::fromUtf8(c.name));
        fill(users.get(), QString::fromUtf8(c.name), QString::fromUtf8(c.level), QString::fromUtf8(c.oldPassword),
             QString::fromUtf8(c.newPassword), QString::fromUtf8(c.newPassword));
        click(users.get(), "按钮1");
        EXPECT_EQ(messages, QStringList{kChanged});

        const auto after = rows();
        ASSERT_EQ(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(after[i].name.toStdString());
            EXPECT_EQ(after[i].name, before[i].name);
            // A change never alters the remember flag of any row, the changed one included.
            EXPECT_EQ(after[i].remember, before[i].remember);
            if (after[i].name != QString::fromUtf8(c.name)) {
                EXPECT_EQ(after[i].password, before[i].password);
                EXPECT_EQ(after[i].level, before[i].level);
                continue;
            }
            // The stored value must be a hash that accepts the new password and rejects it with
            // one extra character. The plain text therefore never reaches the table.
            const QString stored = after[i].password.toString();
            EXPECT_TRUE(store::isPasswordHash(stored));
            EXPECT_TRUE(store::passwordMatches(stored, QString::fromUtf8(c.newPassword)));
            EXPECT_FALSE(store::passwordMatches(stored, QString::fromUtf8(c.newPassword) + QLatin1Char('x')));
            EXPECT_EQ(after[i].level, QString::fromUtf8(c.level));
        }
        // The tree is not rebuilt and the boxes keep their text.
        EXPECT_EQ(nodeTexts(tree(users.get())), kOperators);
        EXPECT_EQ(edit(users.get(), "编辑框4")->text(), QString::fromUtf8(c.oldPassword));
        EXPECT_EQ(edit(users.get(), "编辑框1")->text(), QString::fromUtf8(c.newPassword));
    }
}

TEST_F(UsersWindowTest, ALegacyPlainPasswordAllowsAChangeAndIsThenHashed)
{
    // The stored password is overwritten with plain text. The old-password check must still accept
    // it, and the change must leave a hash in its place.
    exec(QStringLiteral("UPDATE 用户 SET 密码='plain old' WHERE 用户='李四'"));
    auto users = openUsers();
    fill(users.get(), QStringLiteral("李四"), QStringLiteral("管理员"), QStringLiteral("plain old"), QStringLiteral("n"),
         QStringLiteral("n"));
    click(users.get(), "按钮1");
    EXPECT_EQ(messages, QStringList{kChanged});
    const QString stored = row(QStringLiteral("李四"))->password.toString();
    EXPECT_TRUE(store::isPasswordHash(stored));
    EXPECT_TRUE(store::passwordMatches(stored, QStringLiteral("n")));
}

TEST_F(UsersWindowTest, AWrongOldPasswordChangesNothing)
{
    struct Case {
        const char* selected;  // nullptr: no node selected
        const char* name;
        const char* oldPassword;
    };
    // The first three cases show the old password is compared exactly: empty, a different case and
    // a trailing space are all refused.
    const Case cases[] = {
        {"李四", "李四", ""},     {"李四", "李四", "DEF"},    {"李四", "李四", "def "},
        {nullptr, "李四", "abc"},  // another operator's password
        // The old password must be that of the operator named in the name box, not the selected one.
        {"张三", "李四", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selected ? c.selected : "-") + " / " + c.name + " / " + c.oldPassword);
        fresh();
        const auto before = rawRows();
        auto users = openUsers();
        if (c.selected)
            selectNode(tree(users.get()), QString::fromUtf8(c.selected));
        fill(users.get(), QString::fromUtf8(c.name), QStringLiteral("管理员"), QString::fromUtf8(c.oldPassword),
             QStringLiteral("new"), QStringLiteral("new"));
        click(users.get(), "按钮1");
        EXPECT_EQ(messages, QStringList{kWrongOld});
        // A wrong old password empties only the old-password box. The new password and the name
        // stay as typed.
        EXPECT_TRUE(edit(users.get(), "编辑框4")->text().isEmpty());
        EXPECT_EQ(edit(users.get(), "编辑框1")->text(), QStringLiteral("new"));
        EXPECT_EQ(edit(users.get(), "编辑框3")->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(rawRows(), before);
    }
}

TEST_F(UsersWindowTest, ChangeChecksTheNamedOperatorNotTheSelectedNode)
{
    auto users = openUsers();
    // 张三 is selected while the name box names 李四. Only 李四's row may change, and 张三 keeps his
    // password and level.
    selectNode(tree(users.get()), QStringLiteral("张三"));
    fill(users.get(), QStringLiteral("李四"), QStringLiteral("管理员"), QStringLiteral("def"), QStringLiteral("new"),
         QStringLiteral("new"));
    click(users.get(), "按钮1");
    EXPECT_EQ(messages, QStringList{kChanged});
    EXPECT_TRUE(store::passwordMatches(row(QStringLiteral("李四"))->password.toString(), QStringLiteral("new")));
    EXPECT_EQ(row(QStringLiteral("李四"))->level, QStringLiteral("管理员"));
    EXPECT_TRUE(store::passwordMatches(row(QStringLiteral("张三"))->password.toString(), QStringLiteral("abc")));
    EXPECT_EQ(row(QStringLiteral("张三"))->level, QStringLiteral("超级管理员"));
}

TEST_F(UsersWindowTest, AddStoresAHashedPasswordNameAndLevel)
{
    struct Case {
        const char* name;
        const char* password;
        const char* level;
    };
    const Case cases[] = {
        {"赵六", "pw 赵", "操作员"},
        {"O'Brien", "it's", "管理员"},
        {"无密码", "", ""},
        {"Zhang", "x", "自定级别"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        auto users = openUsers();
        selectNode(tree(users.get()), QStringLiteral("李四"));
        // Neither the selected node nor the old-password box plays a part in adding.
        fill(users.get(), QString::fromUtf8(c.name), QString::fromUtf8(c.level), QStringLiteral("wrong"),
             QString::fromUtf8(c.password), QString::fromUtf8(c.password));
        click(users.get(), "按钮1");
        EXPECT_EQ(messages, QStringList{kAdded});

        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(names(), QStringList{kExitRecord} + kOperators + QStringList{name});
        const Row added = rows().last();
        EXPECT_TRUE(store::isPasswordHash(added.password.toString()));
        EXPECT_TRUE(store::passwordMatches(added.password.toString(), QString::fromUtf8(c.password)));
        EXPECT_EQ(added.level, QString::fromUtf8(c.level));
        // A new row starts with its remember flag off.
        EXPECT_EQ(added.remember, 0);
        EXPECT_EQ(nodeTexts(tree(users.get())), kOperators + QStringList{name});
        // The boxes keep their text.
        EXPECT_EQ(edit(users.get(), "编辑框3")->text(), name);
        EXPECT_EQ(edit(users.get(), "编辑框4")->text(), QStringLiteral("wrong"));
        EXPECT_EQ(edit(users.get(), "编辑框1")->text(), QString::fromUtf8(c.password));

        // A second OK with the same name is a change, not a second row.
        messages.clear();
        // The old-password box now holds the password just added, so the second press passes the
        // check as a change of the same row.
        edit(users.get(), "编辑框4")->setText(QString::fromUtf8(c.password));
        click(users.get(), "按钮1");
        EXPECT_EQ(messages, QStringList{kChanged});
        EXPECT_EQ(names().count(name), 1);
    }
}

TEST_F(UsersWindowTest, ARefusedWriteAddsNoRow)
{
    struct Case {
        const char* what;
        std::function<bool(testbook::TempBook&)> damage;
    };
    const Case cases[] = {
        {"no level column",
         [](testbook::TempBook& b) {
             // The table is rebuilt without the 级别 column, so an insert naming it cannot succeed.
             return b.exec(QStringLiteral("DROP TABLE 用户; "
                                          "CREATE TABLE 用户 (用户 TEXT, 密码 TEXT, 密码记忆 BOOLEAN NOT NULL DEFAULT 0); "
                                          "INSERT INTO 用户 (用户, 密码) VALUES ('退出记录', ''); "
                                          "INSERT INTO 用户 (用户, 密码) VALUES ('张三', 'abc')"));
         }},
        {"inserts refused",
         [](testbook::TempBook& b) { return b.refuseWrites(QStringLiteral("用户"), QStringLiteral("INSERT")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        ASSERT_TRUE(c.damage(book));
        const auto before = rawRows();
        QStringList nodes;
        // OFFSET 1 skips the first row, the exit record. LIMIT -1 is SQLite's "no limit", which
        // OFFSET requires. The result is the node list the tree should still show.
        for (const QVariantList& r : query(QStringLiteral("SELECT 用户 FROM 用户 ORDER BY rowid LIMIT -1 OFFSET 1")))
            nodes << r.value(0).toString();

        // An open login window shows whether a failed add leaks the name into its combo. The text
        // must stay what it was.
        LoginWindow login;
        login.show();
        const QString loginText = combo(&login)->currentText();
        auto users = openUsers();
        fill(users.get(), QStringLiteral("赵六"), QStringLiteral("管理员"), QString(), QStringLiteral("p"), QStringLiteral("p"));
        click(users.get(), "按钮1");
        EXPECT_EQ(messages, QStringList{kAddFailed});
        EXPECT_EQ(rawRows(), before);
        EXPECT_EQ(nodeTexts(tree(users.get())), nodes);
        // No name that cannot log in is offered to the login window.
        EXPECT_EQ(combo(&login)->currentText(), loginText);
    }
}

TEST_F(UsersWindowTest, ARefusedChangeStoresNothing)
{
    // Only updates are refused here. The window reports this as a wrong old password, with no
    // message of its own, and writes nothing.
    ASSERT_TRUE(book.refuseWrites(QStringLiteral("用户"), QStringLiteral("UPDATE")));
    const auto before = rawRows();
    auto users = openUsers();
    fill(users.get(), QStringLiteral("李四"), QStringLiteral("管理员"), QStringLiteral("def"), QStringLiteral("n"),
         QStringLiteral("n"));
    click(users.get(), "按钮1");
    EXPECT_EQ(messages, QStringList{kWrongOld});
    EXPECT_EQ(rawRows(), before);
}

TEST_F(UsersWindowTest, APasswordThatCannotBeHashedIsNeitherAddedNorChanged)
{
    struct Case {
        const char* name;
        const char* oldPassword;
        QString message;
    };
    // Hashing failures are reported the same way as other failures: an add as kAddFailed and a
    // change as kWrongOld.
    for (const Case& c : {Case{"赵六", "", kAddFailed}, Case{"李四", "def", kWrongOld}}) {
        SCOPED_TRACE(c.name);
        fresh();
        const auto before = rawRows();
        LoginWindow login;
        login.show();
        auto users = openUsers();
        fill(users.get(), QString::fromUtf8(c.name), QStringLiteral("管理员"), QString::fromUtf8(c.oldPassword),
             QStringLiteral("new"), QStringLiteral("new"));
        {
            // The failing object lives only across the click, so only that one press meets the
            // hashing failure the test is named for.
            const store::PasswordHashFailure failing;
            click(users.get(), "按钮1");
        }
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(rawRows(), before);
        EXPECT_EQ(nodeTexts(tree(users.get())), kOperators);
        // The login combo stays empty, because no name was stored that could log in.
        EXPECT_TRUE(combo(&login)->currentText().isEmpty());
    }
}

TEST_F(UsersWindowTest, DeleteTakesTheNamedOperatorsOwnPassword)
{
    struct Case {
        const char* name;
        const char* oldPassword;
        QString message;
        bool deleted;
    };
    // A name with a trailing space, an unknown name, an empty name and the exit record all give
    // kDeleteFailed rather than a password message. The lookup happens by exact name before any
    // password check.
    const Case cases[] = {
        {"李四", "def", QStringLiteral("删除用户李四成功。"), true},
        {"王五", "ghi", QStringLiteral("删除用户王五成功。"), true},
        {"李四", "abc", kWrongOld, false},  // another operator's password
        {"李四", "", kWrongOld, false},
        {"李四", "DEF", kWrongOld, false},
        {"赵六", "", kDeleteFailed, false},
        {"", "", kDeleteFailed, false},
        {"李四 ", "def", kDeleteFailed, false},
        {"退出记录", "", kDeleteFailed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.oldPassword);
        fresh();
        const auto before = rawRows();
        auto users = openUsers();
        // 张三 is selected in every case, to show that the selection never decides which operator is
        // deleted.
        selectNode(tree(users.get()), QStringLiteral("张三"));
        // Level and both new-password boxes are left empty. Delete uses only the name and the old
        // password.
        fill(users.get(), QString::fromUtf8(c.name), QString(), QString::fromUtf8(c.oldPassword), QString(), QString());
        click(users.get(), "按钮3");
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(edit(users.get(), "编辑框3")->text(), QString::fromUtf8(c.name));
        const QString name = QString::fromUtf8(c.name);
        if (c.deleted) {
            QStringList left = kOperators;
            left.removeAll(name);
            EXPECT_EQ(names(), QStringList{kExitRecord} + left);
            EXPECT_EQ(nodeTexts(tree(users.get())), left);
        } else {
            EXPECT_EQ(rawRows(), before);
            EXPECT_EQ(nodeTexts(tree(users.get())), kOperators);
            // Only the wrong-password outcome empties the old-password box. A failed lookup leaves
            // it as typed.
            if (c.message == kWrongOld) {
                EXPECT_TRUE(edit(users.get(), "编辑框4")->text().isEmpty());
            }
        }
    }
}

TEST_F(UsersWindowTest, DeletingEveryOperatorLeavesTheExitRecordAndAskForAFirstOperator)
{
    {
        // The block destroys the window before a login window is built over a table holding only
        // the exit record.
        auto users = openUsers();
        for (const auto& [name, password] : {std::pair{"张三", "abc"}, std::pair{"李四", "def"}, std::pair{"王五", "ghi"}}) {
            fill(users.get(), QString::fromUtf8(name), QString(), QString::fromUtf8(password), QString(), QString());
            click(users.get(), "按钮3");
        }
        EXPECT_EQ(messages, (QStringList{QStringLiteral("删除用户张三成功。"), QStringLiteral("删除用户李四成功。"),
                                         QStringLiteral("删除用户王五成功。")}));
        EXPECT_EQ(tree(users.get())->topLevelItemCount(), 0);
    }
    EXPECT_EQ(names(), QStringList{kExitRecord});
    LoginWindow login;
    // With no operator left, the login combo shows a prompt to register first instead of a name.
    EXPECT_EQ(combo(&login)->currentText(), QStringLiteral("请先注册用户"));
}

TEST_F(UsersWindowTest, TheExitRecordCanBeNeitherChangedNorDeleted)
{
    // The exit record's level is set to an operator's name. The final checks show the row still
    // has it, so neither press rewrote the row.
    exec(QStringLiteral("UPDATE 用户 SET 级别='张三' WHERE 用户='退出记录'"));
    const auto before = rawRows();
    auto users = openUsers();
    // Its stored password is empty, so an empty old-password box would match it.
    fill(users.get(), kExitRecord, QStringLiteral("管理员"), QString(), QStringLiteral("x"), QStringLiteral("x"));
    click(users.get(), "按钮1");
    click(users.get(), "按钮3");
    // Even with a matching empty password, OK on the exit record reports a failed add and delete
    // reports failure.
    EXPECT_EQ(messages, (QStringList{kAddFailed, kDeleteFailed}));
    EXPECT_EQ(rawRows(), before);
    EXPECT_EQ(rows().first().name, kExitRecord);
    EXPECT_EQ(rows().first().level, QStringLiteral("张三"));
}

TEST_F(UsersWindowTest, AnApostropheNameIsSelectedChangedAndDeletedLikeAnyOther)
{
    const QString name = QStringLiteral("O'Brien");
    // The name holds an apostrophe, and selecting, changing and deleting it must each touch only
    // its own row.
    addOperator(name, QStringLiteral("pw"), QStringLiteral("操作员"));
    auto users = openUsers();
    selectNode(tree(users.get()), name);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(combo(users.get())->currentText(), QStringLiteral("操作员"));
    fill(users.get(), name, QStringLiteral("管理员"), QStringLiteral("pw"), QStringLiteral("pw2"), QStringLiteral("pw2"));
    click(users.get(), "按钮1");
    EXPECT_EQ(names().count(name), 1);
    EXPECT_EQ(row(name)->level, QStringLiteral("管理员"));
    // The old-password box takes the password just set, so the delete passes its check.
    edit(users.get(), "编辑框4")->setText(QStringLiteral("pw2"));
    click(users.get(), "按钮3");
    EXPECT_EQ(messages, (QStringList{kChanged, QStringLiteral("删除用户O'Brien成功。")}));
    EXPECT_EQ(names().count(name), 0);
}

TEST_F(UsersWindowTest, AnAddSetsTheLoginBoxOnlyWhileTheLoginWindowIsOpen)
{
    struct Case {
        const char* what;
        // In state 0 the users window comes from the login window's 注册 button and reaches the test
        // through onWindow.
        int loginState;  // 0 open (the window opened by its 注册 button), 1 closed, 2 destroyed
    };
    for (const Case& c : {Case{"open", 0}, Case{"closed", 1}, Case{"destroyed", 2}}) {
        SCOPED_TRACE(c.what);
        fresh();
        auto login = std::make_unique<LoginWindow>();
        login->show();
        const QStringList items = itemTexts(combo(login.get()));
        const auto addOperator = [&](QWidget* w) {
            fill(qobject_cast<UsersWindow*>(w), QStringLiteral("赵六"), QString(), QString(), QStringLiteral("p"),
                 QStringLiteral("p"));
            click(w, "按钮1");
        };
        if (c.loginState == 0) {
            onWindow = addOperator;
            click(login.get(), "按钮3");
            // The callback is cleared right after, so a later window in the same test is not
            // filled by it.
            onWindow = nullptr;
        } else {
            if (c.loginState == 1)
                login->close();
            if (c.loginState == 2)
                login.reset();
            addOperator(openUsers().get());
        }
        EXPECT_EQ(messages, QStringList{kAdded});
        EXPECT_EQ(names().last(), QStringLiteral("赵六"));
        // In the destroyed state no login window remains to inspect.
        if (login) {
            // Only an add made through the open login window puts the new name in its combo. In
            // every state the combo's item list is unchanged.
            EXPECT_EQ(combo(login.get())->currentText(), c.loginState == 0 ? QStringLiteral("赵六") : QString());
            EXPECT_EQ(itemTexts(combo(login.get())), items);
        }
    }
}

TEST_F(UsersWindowTest, CancelClosesTheWindowAndSavesNothing)
{
    const auto before = rawRows();
    auto users = openUsers();
    fill(users.get(), QStringLiteral("赵六"), QString(), QString(), QStringLiteral("p"), QStringLiteral("p"));
    click(users.get(), "按钮2");
    EXPECT_FALSE(users->isVisible());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(rawRows(), before);
}

TEST_F(UsersWindowTest, AnUnreadableBookBehavesAsAFailedOpen)
{
    struct Case {
        const char* what;
        bool removeFile;
        const char* key;
    };
    for (const Case& c : {Case{"missing file", true, nullptr}, Case{"wrong key", false, "not-the-key"}}) {
        SCOPED_TRACE(c.what);
        fresh();
        const auto before = rawRows();
        if (c.removeFile) {
            ASSERT_TRUE(QFile::remove(bookPath()));
        }
        {
            // The key variable is set only for this block and restored before the file checks
            // below. A null key leaves it unset for the missing-file case.
            const ScopedEnvironmentVariable key("CALVORO_DB_KEY", c.key);
            auto users = openUsers();
            // Neither way of failing to read the book lists any operator, and both add and delete
            // report failure.
            EXPECT_EQ(tree(users.get())->topLevelItemCount(), 0);
            fill(users.get(), QStringLiteral("李四"), QString(), QStringLiteral("def"), QStringLiteral("p"), QStringLiteral("p"));
            click(users.get(), "按钮1");
            click(users.get(), "按钮3");
            EXPECT_EQ(messages, (QStringList{kAddFailed, kDeleteFailed}));
            EXPECT_EQ(tree(users.get())->topLevelItemCount(), 0);
        }
        // A missing book is not created by the window, and a book it could not open keeps every
        // row.
        EXPECT_EQ(QFile::exists(bookPath()), !c.removeFile);
        if (!c.removeFile) {
            EXPECT_EQ(rawRows(), before);
        }
    }
}

TEST_F(UsersWindowTest, ABookThatGoesAwayWhileTheWindowIsOpenBehavesAsAFailedOpen)
{
    auto users = openUsers();
    ASSERT_EQ(tree(users.get())->topLevelItemCount(), 3);
    // The file is removed after the tree was filled. The open window must then fail at each step
    // instead of using what it read earlier.
    ASSERT_TRUE(QFile::remove(bookPath()));

    selectNode(tree(users.get()), QStringLiteral("李四"));
    fill(users.get(), QStringLiteral("李四"), QString(), QStringLiteral("def"), QStringLiteral("p"), QStringLiteral("p"));
    click(users.get(), "按钮1");
    // A failed add leaves the tree empty, not showing the three operators listed at opening.
    EXPECT_EQ(tree(users.get())->topLevelItemCount(), 0);
    click(users.get(), "按钮3");
    EXPECT_EQ(messages, (QStringList{QStringLiteral("失败!"), kAddFailed, kDeleteFailed}));
    EXPECT_FALSE(QFile::exists(bookPath()));
}

// A find that could not read the book is never taken for a new name: the window says the book
// cannot be read and writes nothing.
TEST_F(UsersWindowTest, AnUnreadableOperatorTableIsReportedAndNothingIsAdded)
{
    // rootpage is the page where SQLite stores the 用户 table's root. Damaging it makes every read
    // of that table fail while the file still opens.
    const qint64 page = query(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name='用户'")).at(0).at(0).toLongLong();
    ASSERT_TRUE(book.damagePage(page));
    const QByteArray before = fileBytes(bookPath());
    auto users = openUsers();
    EXPECT_EQ(tree(users.get())->topLevelItemCount(), 0);
    // Opening reports the unreadable-book text once and shows no operator.
    EXPECT_EQ(messages, QStringList{store::unreadableBookText()});

    messages.clear();
    fill(users.get(), QStringLiteral("李四"), QStringLiteral("管理员"), QStringLiteral("def"), QStringLiteral("p"),
         QStringLiteral("p"));
    click(users.get(), "按钮1");
    // The failed find is not taken for an unknown name, so no add is attempted, and the book file
    // stays byte for byte as before.
    EXPECT_EQ(messages, QStringList{store::unreadableBookText()});
    EXPECT_EQ(fileBytes(bookPath()), before);
}

TEST_F(UsersWindowTest, ABookLockedPastTheBusyTimeoutIsReportedAndNotTakenForANewName)
{
    auto users = openUsers();
    ASSERT_EQ(nodeTexts(tree(users.get())), kOperators);
    const auto before = rawRows();
    // A shorter busy wait keeps the locked press from stalling the test.
    const testbook::ShortBusyTimeout shortWaits;
    ASSERT_TRUE(book.lock());
    fill(users.get(), QStringLiteral("李四"), QStringLiteral("管理员"), QStringLiteral("def"), QStringLiteral("p"),
         QStringLiteral("p"));
    click(users.get(), "按钮1");
    // The lock is released before any check, so rawRows can read the table again.
    ASSERT_TRUE(book.unlock());
    EXPECT_EQ(messages, QStringList{store::unreadableBookText()});
    EXPECT_EQ(rawRows(), before);
    // The tree keeps its three operators, because a lock is not treated like a missing book.
    EXPECT_EQ(nodeTexts(tree(users.get())), kOperators);
}

} // namespace
