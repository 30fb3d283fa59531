/*
 * Drives the login window against a temporary book: each test seeds the 用户 table, opens a
 * LoginWindow, types and clicks as a user would, then checks the recorded messages, the main
 * windows kept by mains, frame's current operator and the rows left in the table. The 退出记录 row
 * stores the last operator's name in its 级别 column, so tests set or read it to check which name
 * the window preselects and what a login writes. Table-driven tests call fresh before each case so
 * no case sees another's rows, windows or messages. Windows passed to onWindow are sorted: main
 * windows go to mains, any other to onUsersWindow, which a test fills to register or delete
 * operators.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <functional>

#include "ScopedEnvironmentVariable.h"
#include "WindowFixture.h"
#include "frame/Session.h"
#include "login/LoginWindow.h"
#include "login/UsersWindow.h"
#include "store/Book.h"
#include "store/PasswordHash.h"

namespace {

// Texts the tests compare with: kAskToRegister is the operator box's edit text on a book with no
// operators; kWrongName and kWrongPassword are the only message left by a login refused for an
// unknown name or a wrong password.
const QString kAskToRegister = QStringLiteral("请先注册用户");
const QString kWrongName = QStringLiteral("用户名错误。");
const QString kWrongPassword = QStringLiteral("用户名或密码错误！");

class LoginWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // frame keeps the current operator outside this fixture, so a login from an earlier test
        // would otherwise still be visible here.
        frame::setCurrentOperator(QString());
        // mains.take runs first, so a MainWindow never reaches onUsersWindow; any other window is
        // dropped when no onUsersWindow is set.
        onWindow = [this](QWidget* w) {
            if (!mains.take(w) && onUsersWindow)
                onUsersWindow(w);
        };
    }

    // A new copy of the delivered book and nothing recorded: one case of a table.
    void fresh()
    {
        // Main windows are deleted and the operator reset before TearDown; after it the book is
        // renewed, the recordings cleared and onUsersWindow dropped, and SetUp puts onWindow back.
        mains.windows.clear();
        frame::setCurrentOperator(QString());
        TearDown();
        // An ASSERT inside a helper returns only from fresh, so a failed renew is reported but the
        // calling case still runs.
        ASSERT_TRUE(book.renew());
        messages.clear();
        loadedWindows.clear();
        // Without this, a registering lambda set by the previous case would fill the next case's
        // operators window.
        onUsersWindow = nullptr;
        SetUp();
    }

    std::unique_ptr<LoginWindow> openLogin()
    {
        // The window is shown so clicks, focus and isVisible checks act on a real window; the
        // caller owns it, and destroying it is what ClosingWithANameTypedRunsNothing tests.
        auto login = std::make_unique<LoginWindow>();
        login->show();
        return login;
    }

    void setLastOperator(const QString& name)
    {
        // Writing a name into the exit-record row's 级别 makes the next LoginWindow preselect that
        // name.
        exec(QStringLiteral("UPDATE 用户 SET 级别=? WHERE 用户='退出记录'"), {name});
    }
    QVariant exitRowLevel()
    {
        // A missing exit-record row gives an invalid QVariant, whose toString is empty, so
        // expectLoggedIn then fails on the name.
        const auto rows = query(QStringLiteral("SELECT 级别 FROM 用户 WHERE 用户='退出记录'"));
        return rows.isEmpty() ? QVariant() : rows.first().value(0);
    }
    QVariant rememberFlag(const QString& name)
    {
        // 密码记忆 is the remember flag; tests compare it with qlonglong 0 or 1.
        const auto rows = query(QStringLiteral("SELECT 密码记忆 FROM 用户 WHERE 用户=?"), {name});
        return rows.isEmpty() ? QVariant() : rows.first().value(0);
    }
    // rowid is column 0, so value(1) is the first table column (用户); comparing whole lists before
    // and after also catches a row deleted and added again, since its rowid changes.
    QList<QVariantList> allUsers() { return query(QStringLiteral("SELECT rowid, * FROM 用户 ORDER BY rowid")); }

    // Types name and password into the boxes and presses "确  定".
    void logIn(LoginWindow& login, const QString& name, const QString& password, bool remember = false)
    {
        // setEditText only sets the name; it chooses no item, so the password set next is not
        // replaced.
        combo(&login)->setEditText(name);
        edit(&login, "编辑框1")->setText(password);
        unit<QCheckBox>(&login, "选择框1")->setChecked(remember);
        click(&login, "按钮1");
    }

    void expectLoggedIn(LoginWindow& login, const QString& name)
    {
        // A successful login leaves exactly one main window, sets the current operator, hides the
        // login window and records the name in the exit-record row.
        EXPECT_EQ(mains.count(), 1u);
        EXPECT_EQ(frame::currentOperator(), name);
        EXPECT_FALSE(login.isVisible());
        EXPECT_EQ(exitRowLevel().toString(), name);
    }

    void expectRefused(LoginWindow& login, const QString& message, const QString& name, const QString& password)
    {
        // A refusal shows exactly one message, opens no main window, sets no operator, and keeps
        // both boxes as typed so the user can try again.
        EXPECT_EQ(messages, QStringList{message});
        EXPECT_EQ(mains.count(), 0u);
        EXPECT_TRUE(frame::currentOperator().isEmpty());
        EXPECT_TRUE(login.isVisible());
        EXPECT_EQ(combo(&login)->currentText(), name);
        EXPECT_EQ(edit(&login, "编辑框1")->text(), password);
    }

    // Owns the main windows logins open; tests clear it between two logins so count() starts again
    // from zero.
    MainWindows mains;
    // Receives every non-main window, such as the UsersWindow opened by 按钮3; null means such
    // windows are ignored.
    std::function<void(QWidget*)> onUsersWindow;
};

// Fills the operators window as a user registering someone would, and presses "确  定".
std::function<void(QWidget*)> registerOperator(const QString& name, const QString& password,
                                               const QString& level = QStringLiteral("管理员"))
{
    // Captures by value because it runs later, when the operators window appears; an ASSERT here
    // returns only from this lambda. The same password goes into 编辑框1 and 编辑框2.
    return [=](QWidget* w) {
        auto* users = qobject_cast<UsersWindow*>(w);
        ASSERT_NE(users, nullptr);
        users->show();
        edit(users, "编辑框3")->setText(name);
        combo(users)->setEditText(level);
        edit(users, "编辑框1")->setText(password);
        edit(users, "编辑框2")->setText(password);
        click(users, "按钮1");
    };
}

// A book with no operators leaves the box empty with index -1 and only the kAskToRegister text,
// and raises no message.
TEST_F(LoginWindowTest, FreshBookAsksForAFirstOperator)
{
    auto login = openLogin();
    EXPECT_EQ(combo(login.get())->currentText(), kAskToRegister);
    EXPECT_EQ(combo(login.get())->count(), 0);
    EXPECT_EQ(combo(login.get())->currentIndex(), -1);
    EXPECT_TRUE(edit(login.get(), "编辑框1")->text().isEmpty());
    EXPECT_FALSE(unit<QCheckBox>(login.get(), "选择框1")->isChecked());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(LoginWindowTest, FirstOperatorRegistersThroughTheLoginWindowAndLogsIn)
{
    // The second name carries an apostrophe through registering, the exit-record write and the
    // login; each name gets a fresh book.
    for (const QString& name : {QStringLiteral("张三"), QStringLiteral("O'Brien")}) {
        SCOPED_TRACE(name.toStdString());
        fresh();
        auto login = openLogin();
        onUsersWindow = registerOperator(name, QStringLiteral("芝麻 open"));
        // 按钮3 opens the operators window, recorded in loadedWindows, and onUsersWindow registers
        // the name there.
        click(login.get(), "按钮3");
        EXPECT_EQ(loadedWindows, QStringList{QStringLiteral("UsersWindow")});
        EXPECT_EQ(messages, QStringList{QStringLiteral("新添加用户成功。")});
        // The box shows the new name; its list is not refilled.
        EXPECT_EQ(combo(login.get())->currentText(), name);
        EXPECT_EQ(combo(login.get())->count(), 0);
        EXPECT_TRUE(login->isVisible());

        // Cleared so any message from here on comes from the login itself.
        messages.clear();
        edit(login.get(), "编辑框1")->setText(QStringLiteral("芝麻 open"));
        click(login.get(), "按钮1");
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        expectLoggedIn(*login, name);
        // The remember box was left unticked at this login, so the flag is stored as 0.
        EXPECT_EQ(rememberFlag(name), QVariant(qlonglong(0)));
        // The exit-record row stays first.
        EXPECT_EQ(allUsers().first().value(1).toString(), QStringLiteral("退出记录"));
    }
}

TEST_F(LoginWindowTest, OperatorsAreListedInTableOrderWithNothingChosen)
{
    // Added out of sorted order: the box keeps insertion order, 王五 before 张三 before 李四.
    for (const char* name : {"王五", "张三", "李四"})
        addOperator(QString::fromUtf8(name), QStringLiteral("x"));
    auto login = openLogin();
    EXPECT_EQ(itemTexts(combo(login.get())),
              (QStringList{QStringLiteral("王五"), QStringLiteral("张三"), QStringLiteral("李四")}));
    EXPECT_EQ(combo(login.get())->currentIndex(), -1);
    EXPECT_TRUE(combo(login.get())->currentText().isEmpty());
    EXPECT_TRUE(edit(login.get(), "编辑框1")->text().isEmpty());
}

TEST_F(LoginWindowTest, TheLastOperatorIsPreselectedWithAStandInOnlyWhenRemembered)
{
    const QString password = QStringLiteral("Pa55 word");
    // Each value of remember runs on its own fresh book; the inner block destroys the first
    // window, and clearing mains and the operator imitates the next start.
    for (bool remember : {true, false}) {
        SCOPED_TRACE(remember);
        fresh();
        addOperator(QStringLiteral("张三"), password, QStringLiteral("管理员"));
        addOperator(QStringLiteral("李四"), QStringLiteral("other"));
        {
            auto first = openLogin();
            logIn(*first, QStringLiteral("张三"), password, remember);
            expectLoggedIn(*first, QStringLiteral("张三"));
            EXPECT_EQ(rememberFlag(QStringLiteral("张三")), QVariant(qlonglong(remember ? 1 : 0)));
        }
        mains.windows.clear();
        frame::setCurrentOperator(QString());

        auto next = openLogin();
        // When remembered, the box holds text that is neither the typed password nor the stored
        // hash, and is masked; otherwise it is empty.
        QLineEdit* box = edit(next.get(), "编辑框1");
        EXPECT_EQ(combo(next.get())->currentText(), QStringLiteral("张三"));
        // The remember box never starts ticked.
        EXPECT_FALSE(unit<QCheckBox>(next.get(), "选择框1")->isChecked());
        if (remember) {
            EXPECT_FALSE(box->text().isEmpty());
            EXPECT_NE(box->text(), password);
            const QString stored = query(QStringLiteral("SELECT 密码 FROM 用户 WHERE 用户='张三'")).first().value(0).toString();
            EXPECT_TRUE(store::isPasswordHash(stored));
            EXPECT_NE(box->text(), stored);
            EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        } else {
            EXPECT_TRUE(box->text().isEmpty());
        }

        // OK with the box as it was filled.
        click(next.get(), "按钮1");
        if (remember) {
            EXPECT_TRUE(messages.isEmpty());
            expectLoggedIn(*next, QStringLiteral("张三"));
            // The remember box was left unticked, so the next start asks for the password again.
            EXPECT_EQ(rememberFlag(QStringLiteral("张三")), QVariant(qlonglong(0)));
        } else {
            // Not remembered, the empty password box is refused with kWrongPassword and the
            // preselected name kept.
            expectRefused(*next, kWrongPassword, QStringLiteral("张三"), QString());
        }
    }
}

TEST_F(LoginWindowTest, AnEditedStandInNeedsTheTypedPassword)
{
    // The fourth argument sets 密码记忆, so this window preselects 张三 and fills the password box.
    addOperator(QStringLiteral("张三"), QStringLiteral("abc"), QString(), true);
    setLastOperator(QStringLiteral("张三"));
    auto login = openLogin();
    QLineEdit* box = edit(login.get(), "编辑框1");
    const QString standIn = box->text();
    ASSERT_FALSE(standIn.isEmpty());

    // Rubbing out one character and typing it again gives the same text, but it was edited.
    box->setFocus();
    // end(false) puts the cursor at the end without selecting; Backspace removes the last
    // character and the key event with Key_unknown types it back, so the text matches but was
    // edited.
    box->end(false);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, standIn.right(1), {});
    ASSERT_EQ(box->text(), standIn);
    click(login.get(), "按钮1");
    // The window tells the preset text from typed text by whether it was edited, not by comparing
    // it, so this is refused.
    expectRefused(*login, kWrongPassword, QStringLiteral("张三"), standIn);

    // Typed by hand, the password logs in.
    messages.clear();
    // selectAll then Backspace empties the box before the real password is typed.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("abc"));
    click(login.get(), "按钮1");
    EXPECT_TRUE(messages.isEmpty());
    expectLoggedIn(*login, QStringLiteral("张三"));
}

TEST_F(LoginWindowTest, TheStandInLogsInNoOtherName)
{
    addOperator(QStringLiteral("张三"), QStringLiteral("abc"), QString(), true);
    addOperator(QStringLiteral("李四"), QStringLiteral("def"), QString(), true);
    setLastOperator(QStringLiteral("张三"));
    auto login = openLogin();
    const QString standIn = edit(login.get(), "编辑框1")->text();
    ASSERT_FALSE(standIn.isEmpty());

    // 李四 is also remembered, yet the text preset for 张三 is refused for him, and the exit-record
    // row still names 张三.
    combo(login.get())->setEditText(QStringLiteral("李四"));
    click(login.get(), "按钮1");
    expectRefused(*login, kWrongPassword, QStringLiteral("李四"), standIn);
    EXPECT_EQ(exitRowLevel().toString(), QStringLiteral("张三"));
}

TEST_F(LoginWindowTest, TheStandInDoesNotLogInANewOperatorOfTheSameName)
{
    addOperator(QStringLiteral("张三"), QStringLiteral("abc"), QString(), true);
    setLastOperator(QStringLiteral("张三"));
    auto login = openLogin();
    const QString standIn = edit(login.get(), "编辑框1")->text();
    ASSERT_FALSE(standIn.isEmpty());

    // Through "注  册": 张三 is deleted and registered again with another password.
    onUsersWindow = [](QWidget* w) {
        w->show();
        edit(w, "编辑框3")->setText(QStringLiteral("张三"));
        edit(w, "编辑框4")->setText(QStringLiteral("abc"));
        click(w, "按钮3");
        edit(w, "编辑框1")->setText(QStringLiteral("new"));
        edit(w, "编辑框2")->setText(QStringLiteral("new"));
        click(w, "按钮1");
    };
    click(login.get(), "按钮3");
    // Both messages, in this order, show the delete and the new registration happened before the
    // login is tried.
    ASSERT_EQ(messages, (QStringList{QStringLiteral("删除用户张三成功。"), QStringLiteral("新添加用户成功。")}));
    messages.clear();

    click(login.get(), "按钮1");
    // Same name, new row: the text preset for the deleted 张三 no longer logs in.
    expectRefused(*login, kWrongPassword, QStringLiteral("张三"), standIn);
}

TEST_F(LoginWindowTest, ChoosingAnOperatorFillsOrEmptiesThePasswordBox)
{
    addOperator(QStringLiteral("甲"), QStringLiteral("pa"), QString(), true);
    addOperator(QStringLiteral("乙"), QStringLiteral("pb"), QString(), false);
    addOperator(QStringLiteral("丙"), QStringLiteral("pc"), QString(), true);
    auto login = openLogin();
    QComboBox* box = combo(login.get());
    QLineEdit* password = edit(login.get(), "编辑框1");
    password->setText(QStringLiteral("typed"));

    // index is the item a user chooses; filled says whether the password box then holds preset
    // text, which replaces even the typed text for a remembered operator and empties the box for
    // 乙.
    struct Step {
        int index;
        bool filled;
    };
    for (const Step& step : {Step{0, true}, Step{1, false}, Step{2, true}, Step{1, false}, Step{0, true}}) {
        SCOPED_TRACE(step.index);
        chooseItem(box, step.index);
        EXPECT_EQ(box->currentText(), box->itemText(step.index));
        EXPECT_EQ(password->text().isEmpty(), !step.filled);
        // Whatever fills the box, it is never 甲's actual password.
        EXPECT_NE(password->text(), QStringLiteral("pa"));
    }
    // A name set by code is no choice of the user: the box keeps what it holds.
    const QString shown = password->text();
    // setCurrentIndex is a change by code, so the box keeps the text it had.
    box->setCurrentIndex(1);
    EXPECT_EQ(password->text(), shown);

    // The stand-in for 甲, chosen last, logs 甲 in.
    box->setCurrentIndex(0);
    click(login.get(), "按钮1");
    EXPECT_TRUE(messages.isEmpty());
    expectLoggedIn(*login, QStringLiteral("甲"));
}

TEST_F(LoginWindowTest, ChoosingWithTheKeyboardFillsThePasswordBox)
{
    addOperator(QStringLiteral("甲"), QStringLiteral("pa"), QString(), false);
    addOperator(QStringLiteral("乙"), QStringLiteral("pb"), QString(), true);
    auto login = openLogin();
    QComboBox* box = combo(login.get());
    box->setFocus();
    // From index -1 the first Down chooses 甲 (not remembered, box stays empty) and the second 乙
    // (remembered, box filled): keyboard choices count as a user's.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), QStringLiteral("甲"));
    EXPECT_TRUE(edit(login.get(), "编辑框1")->text().isEmpty());
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), QStringLiteral("乙"));
    EXPECT_FALSE(edit(login.get(), "编辑框1")->text().isEmpty());
}

// Leaving the operator box chooses nobody: the name is compared exactly and the password box keeps
// what was typed into it first.
TEST_F(LoginWindowTest, ANameTypedAfterThePasswordChoosesNobody)
{
    struct Case {
        const char* name;
        const char* password;
        bool remembered;  // Bob's 密码记忆
        QString message;  // empty: the name logs in
    };
    // Bob with "wrong" and remembered: had leaving the box chosen Bob, his preset text would
    // replace "wrong" and log in; instead kWrongPassword. Lowercase bob matches no name exactly,
    // even with an empty password.
    const Case cases[] = {
        {"Bob", "pw", false, {}},
        {"甲", "pj", false, {}},
        {"Bob", "wrong", true, kWrongPassword},  // the stand-in would have taken its place
        {"bob", "pw", false, kWrongName},
        {"bob", "", true, kWrongName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.password);
        fresh();
        addOperator(QStringLiteral("Bob"), QStringLiteral("pw"), QString(), c.remembered);
        addOperator(QStringLiteral("甲"), QStringLiteral("pj"));
        const auto before = allUsers();
        auto login = openLogin();
        // The window must be active for typed keys to reach the boxes and for focus to leave the
        // operator box.
        login->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(login.get()));
        QComboBox* box = combo(login.get());
        QLineEdit* password = edit(login.get(), "编辑框1");
        // Password first, then the name, then focus back to the password box: the order that
        // leaves the operator box after both are filled.
        typeInto(password, QString::fromUtf8(c.password));
        typeInto(box, QString::fromUtf8(c.name));
        password->setFocus();
        EXPECT_EQ(box->currentText(), QString::fromUtf8(c.name));
        EXPECT_EQ(password->text(), QString::fromUtf8(c.password));

        click(login.get(), "按钮1");
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty());
            expectLoggedIn(*login, QString::fromUtf8(c.name));
        } else {
            expectRefused(*login, c.message, QString::fromUtf8(c.name), QString::fromUtf8(c.password));
            // Refusals write nothing to 用户.
            EXPECT_EQ(allUsers(), before);
        }
    }
}

// Focus leaves the operator box when the window goes; nothing may then run on the half-destroyed window.
TEST_F(LoginWindowTest, ClosingWithANameTypedRunsNothing)
{
    // Both are remembered, so any choice made on closing would fill the box or write a row.
    addOperator(QStringLiteral("Bob"), QStringLiteral("pw"), QString(), true);
    addOperator(QStringLiteral("甲"), QStringLiteral("pj"), QString(), true);
    const auto before = allUsers();
    for (const char* name : {"Bob", "bob", "甲"}) {
        SCOPED_TRACE(name);
        auto login = openLogin();
        login->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(login.get()));
        typeInto(combo(login.get()), QString::fromUtf8(name));
        // Destroying the window while the operator box has focus makes focus leave it during
        // destruction.
        login.reset();
    }
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(loadedWindows.isEmpty());
    EXPECT_EQ(allUsers(), before);
}

TEST_F(LoginWindowTest, ADeletedLastOperatorIsPreselectedButUnknown)
{
    addOperator(QStringLiteral("张三"), QStringLiteral("abc"), QString(), true);
    // 王五 has no row, yet the window preselects the name with an empty password box; OK is refused
    // with kWrongName and the exit-record row keeps 王五.
    setLastOperator(QStringLiteral("王五"));
    auto login = openLogin();
    EXPECT_EQ(combo(login.get())->currentText(), QStringLiteral("王五"));
    EXPECT_TRUE(edit(login.get(), "编辑框1")->text().isEmpty());
    click(login.get(), "按钮1");
    expectRefused(*login, kWrongName, QStringLiteral("王五"), QString());
    EXPECT_EQ(exitRowLevel().toString(), QStringLiteral("王五"));
}

TEST_F(LoginWindowTest, PasswordsAreComparedExactly)
{
    // hashed picks whether 密码 holds store::hashPassword's result or the plain text; logsIn is the
    // expected outcome.
    struct Case {
        const char* stored;  // nullptr: no password stored at all
        const char* typed;
        bool hashed;
        bool logsIn;
    };
    // Trace: "Secret" against "Secret " or "secret" is refused, so nothing is trimmed or folded;
    // an empty or NULL 密码 accepts only an empty password.
    const Case cases[] = {
        {"Secret", "Secret", true, true},     {"Secret", "secret", true, false},
        {"Secret", "SECRET", true, false},    {"Secret", "Secret ", true, false},
        {"Secret", " Secret", true, false},   {"a b", "a  b", true, false},
        {"", "", true, true},                 {"", " ", true, false},
        {"x", "", true, false},               {"密码 一", "密码 一", true, true},
        {"密码 一", "密码一", true, false},    {"Secret", "Secret", false, true},
        {"Secret", "secret", false, false},   {"Secret", "Secret ", false, false},
        {"", "", false, true},                {nullptr, "", false, true},
        {nullptr, "x", false, false},         {"$2y$not-argon", "$2y$not-argon", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " / " + c.typed + (c.hashed ? " hashed" : " plain"));
        fresh();
        // 甲 goes in through addOperator; 乙 is inserted by hand so its 密码 holds exactly NULL, a
        // hash or plain text.
        addOperator(QStringLiteral("甲"), QStringLiteral("unused"));
        const QVariant stored = !c.stored ? QVariant()
                                : c.hashed ? QVariant(store::hashPassword(QString::fromUtf8(c.stored)).value())
                                           : QVariant(QString::fromUtf8(c.stored));
        exec(QStringLiteral("INSERT INTO 用户 (用户, 密码, 级别) VALUES ('乙', ?, '')"), {stored});
        auto login = openLogin();
        logIn(*login, QStringLiteral("乙"), QString::fromUtf8(c.typed));
        if (c.logsIn) {
            EXPECT_TRUE(messages.isEmpty());
            expectLoggedIn(*login, QStringLiteral("乙"));
        } else {
            expectRefused(*login, kWrongPassword, QStringLiteral("乙"), QString::fromUtf8(c.typed));
        }
    }
}

TEST_F(LoginWindowTest, RefusedLoginsLeaveEverythingAsItWas)
{
    struct Case {
        const char* name;
        const char* password;
        QString message;
    };
    // A trailing space in the name or an empty name is refused as an unknown name; a wrong or
    // empty password for 张三 as a wrong password.
    const Case cases[] = {
        {"王五", "", kWrongName},
        {"王五", "abc", kWrongName},
        {"张三 ", "abc", kWrongName},
        {"", "", kWrongName},
        {"张三", "abd", kWrongPassword},
        {"张三", "", kWrongPassword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.password);
        fresh();
        addOperator(QStringLiteral("张三"), QStringLiteral("abc"));
        setLastOperator(QStringLiteral("张三"));
        const auto before = allUsers();
        auto login = openLogin();
        logIn(*login, QString::fromUtf8(c.name), QString::fromUtf8(c.password), true);
        expectRefused(*login, c.message, QString::fromUtf8(c.name), QString::fromUtf8(c.password));
        // The ticked remember box survives a refusal.
        EXPECT_TRUE(unit<QCheckBox>(login.get(), "选择框1")->isChecked());
        EXPECT_EQ(allUsers(), before);

        // The user may try again.
        messages.clear();
        // The retry with the box still ticked stores the flag as 1.
        logIn(*login, QStringLiteral("张三"), QStringLiteral("abc"), true);
        expectLoggedIn(*login, QStringLiteral("张三"));
        EXPECT_EQ(rememberFlag(QStringLiteral("张三")), QVariant(qlonglong(1)));
    }
}

// Its password is empty, yet the exit-record row never logs in and is never written by a login.
TEST_F(LoginWindowTest, TheExitRecordIsNoOperator)
{
    struct Case {
        const char* what;
        bool leftByAnEarlierLogin;  // its 级别 names itself and its 密码记忆 is set
    };
    // The exit-record row is tried once by typing its name and once preselected, as if it had been
    // written by an earlier login.
    for (const Case& c : {Case{"typed", false}, Case{"preselected", true}}) {
        SCOPED_TRACE(c.what);
        fresh();
        addOperator(QStringLiteral("张三"), QStringLiteral("abc"));
        if (c.leftByAnEarlierLogin)
            exec(QStringLiteral("UPDATE 用户 SET 级别='退出记录', 密码记忆=1 WHERE 用户='退出记录'"));
        const auto before = allUsers();
        auto login = openLogin();
        if (c.leftByAnEarlierLogin) {
            EXPECT_EQ(combo(login.get())->currentText(), QStringLiteral("退出记录"));
            EXPECT_TRUE(edit(login.get(), "编辑框1")->text().isEmpty());
            unit<QCheckBox>(login.get(), "选择框1")->setChecked(true);
            click(login.get(), "按钮1");
        } else {
            logIn(*login, QStringLiteral("退出记录"), QString(), true);
        }
        // Both ways give kWrongName and leave 用户 as it was.
        expectRefused(*login, kWrongName, QStringLiteral("退出记录"), QString());
        EXPECT_EQ(allUsers(), before);
    }
}

TEST_F(LoginWindowTest, AMissingExitRecordIsReportedAndTheLoginGoesOn)
{
    addOperator(QStringLiteral("张三"), QStringLiteral("abc"));
    addOperator(QStringLiteral("李四"), QStringLiteral("def"));
    // Without the exit-record row nothing is preselected and the password box stays empty.
    exec(QStringLiteral("DELETE FROM 用户 WHERE 用户='退出记录'"));
    auto login = openLogin();
    EXPECT_TRUE(combo(login.get())->currentText().isEmpty());
    EXPECT_TRUE(edit(login.get(), "编辑框1")->text().isEmpty());

    logIn(*login, QStringLiteral("李四"), QStringLiteral("def"));
    // The login still goes through, with one failure message, and the row is not created again.
    EXPECT_EQ(messages, QStringList{QStringLiteral("查找失败。")});
    EXPECT_EQ(mains.count(), 1u);
    EXPECT_EQ(frame::currentOperator(), QStringLiteral("李四"));
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM 用户 WHERE 用户='退出记录'")).first().value(0), QVariant(qlonglong(0)));
}

TEST_F(LoginWindowTest, AnApostropheInTheNameLogsInAndIsRemembered)
{
    const QString name = QStringLiteral("O'Brien");
    addOperator(QStringLiteral("张三"), QStringLiteral("abc"));
    addOperator(name, QStringLiteral("it's"));
    {
        auto login = openLogin();
        logIn(*login, name, QStringLiteral("it's"), true);
        EXPECT_TRUE(messages.isEmpty());
        expectLoggedIn(*login, name);
    }
    mains.windows.clear();
    auto next = openLogin();
    // The remembered name with an apostrophe is preselected with its password box filled, and OK
    // logs in again.
    EXPECT_EQ(combo(next.get())->currentText(), name);
    EXPECT_FALSE(edit(next.get(), "编辑框1")->text().isEmpty());
    click(next.get(), "按钮1");
    expectLoggedIn(*next, name);
}

TEST_F(LoginWindowTest, CancelClosesTheWindow)
{
    addOperator(QStringLiteral("张三"), QStringLiteral("abc"));
    auto login = openLogin();
    // 按钮2 only hides the window: no message, no window opened, no operator set.
    click(login.get(), "按钮2");
    EXPECT_FALSE(login->isVisible());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(loadedWindows.isEmpty());
    EXPECT_TRUE(frame::currentOperator().isEmpty());
}

// A book that cannot be opened or read is not one without operators: the start says so once,
// naming the file and the key setting, and offers no registering.
TEST_F(LoginWindowTest, AnUnreadableBookIsReportedInsteadOfAskingForAFirstOperator)
{
    // spoil damages the book before the window opens; key is the value given to CALVORO_DB_KEY;
    // locks means the book must be unlocked afterwards; opens selects which refusal a login gets.
    struct Case {
        const char* what;
        std::function<bool(testbook::TempBook&)> spoil;
        const char* key;
        bool locks = false;
        // The file opens but does not read: a login is refused for that, not for its name.
        bool opens = false;
    };
    // The book is removed, opened with the wrong key, has the page of the 用户 table (its rootpage
    // from sqlite_master) damaged, or is locked.
    const Case cases[] = {
        {"missing file", [](testbook::TempBook& b) { b.closeRaw(); return QFile::remove(b.path()); }, nullptr},
        {"wrong key", nullptr, "not-the-key"},
        {"damaged operator table",
         [](testbook::TempBook& b) {
             return b.damagePage(b.value(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name='用户'")).toLongLong());
         },
         nullptr, false, true},
        {"locked past the busy timeout", [](testbook::TempBook& b) { return b.lock(); }, nullptr, true, true},
    };
    // Kept for the whole loop so it applies to every case.
    const testbook::ShortBusyTimeout shortWaits;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        addOperator(QStringLiteral("张三"), QStringLiteral("abc"));
        setLastOperator(QStringLiteral("张三"));
        if (c.spoil) {
            ASSERT_TRUE(c.spoil(book));
        }
        // The variable is set only for this case and restored when key leaves scope.
        const ScopedEnvironmentVariable key("CALVORO_DB_KEY", c.key);
        auto login = openLogin();
        // The unreadable-book text is shown exactly once and names the book's path in native
        // separators and the key variable.
        const QString text = store::unreadableBookText();
        EXPECT_EQ(messages, QStringList{text});
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(bookPath()))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("CALVORO_DB_KEY")));
        // The box stays empty, without kAskToRegister, so no registering is offered.
        EXPECT_TRUE(combo(login.get())->currentText().isEmpty());
        EXPECT_EQ(combo(login.get())->count(), 0);
        EXPECT_TRUE(edit(login.get(), "编辑框1")->text().isEmpty());
        messages.clear();
        logIn(*login, QStringLiteral("张三"), QStringLiteral("abc"));
        // Missing file and wrong key refuse with kWrongName; a damaged or locked book refuses with
        // the unreadable-book text again.
        expectRefused(*login, c.opens ? text : kWrongName, QStringLiteral("张三"), QStringLiteral("abc"));
        if (c.locks) {
            // Released before the next case renews the book.
            EXPECT_TRUE(book.unlock());
        }
    }
}

} // namespace
