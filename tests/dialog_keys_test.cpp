// Return and Escape in the dialogs: Return in a box presses no button of the entry, reasons,
// operators, banks, bank-operation, loan and trade dialogs, and logs in from the login window;
// Escape closes each like its cancel button.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "WindowFixture.h"
#include "frame/Session.h"
#include "app/MainWindow.h"
#include "ledger/AddEntryWindow.h"
#include "ledger/EditEntryWindow.h"
#include "ledger/ReasonsWindow.h"
#include "login/LoginWindow.h"
#include "login/UsersWindow.h"
#include "money/BankOpWindow.h"
#include "money/BanksWindow.h"
#include "money/LoanWindow.h"
#include "money/TradeWindow.h"
#include "toolkit/ReportList.h"

namespace {

// Seeds one operator, one income reason, one ledger row and one loan so every dialog under test
// has data to load, and hands every window reported through onWindow to mains, whose count the
// login test checks.
class DialogKeysTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The current operator and the operator added next share a name; the login test logs in as
        // that operator with password abc.
        frame::setCurrentOperator(QStringLiteral("张三"));
        addOperator(QStringLiteral("张三"), QStringLiteral("abc"));
        exec(QStringLiteral("INSERT INTO 收入表 (项目) VALUES ('工资')"));
        // This dated row gives the main window's ledger a first row, whose key EditEntryWindow
        // loads.
        exec(QStringLiteral("INSERT INTO 收支表 (收支, 日期, 事由, 金额, 月份, 年份) "
                            "VALUES ('收入', '2010-06-15T00:00:00', '工资', 5, '6', '2010')"));
        exec(QStringLiteral("INSERT INTO 借款 (姓名, 日期, 备注, 金额, 进出) "
                            "VALUES ('李四', '2010-06-15T00:00:00', '否', 5, '借入')"));
        onWindow = [this](QWidget* w) { mains.take(w); };
    }
    void TearDown() override
    {
        // Clears the windows collected in mains before the fixture's own TearDown runs.
        mains.windows.clear();
        WindowFixture::TearDown();
    }

    // Everything a pressed button could have stored.
    QList<QVariantList> stored()
    {
        // Reads every row of every table a button could write. Each row is prefixed with its table
        // name so equal rows from different tables stay apart. Comparing two results shows whether
        // anything was stored or deleted.
        QList<QVariantList> rows;
        for (const char* table : {"收支表", "收入表", "支出表", "用户", "银行", "存贷", "借款", "交易"})
            rows += query(QStringLiteral("SELECT '%1', * FROM %1 ORDER BY rowid").arg(QString::fromUtf8(table)));
        return rows;
    }

    // Shows the dialog active, as a person would meet it, and gives the box the focus.
    static QWidget* focusIn(QDialog* dialog, const char* box)
    {
        // The dialog is made active first, since focus set in an inactive window is not the
        // application's focus widget.
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        unit<QWidget>(dialog, box)->setFocus(Qt::TabFocusReason);
        // Returns QApplication::focusWidget rather than the named unit, because the focus can sit
        // in a line edit inside a combo or date box, and keys must go there. A missing focus is
        // recorded with EXPECT so the caller can ASSERT on null.
        QWidget* focused = QApplication::focusWidget();
        EXPECT_NE(focused, nullptr) << box;
        return focused;
    }

    // A loan window whose boxes would let an OK store a row.
    static std::unique_ptr<QDialog> filledLoan(LoanWindow::Mode mode, const QString& key)
    {
        // Fills name and amount so that a press of OK would have enough to store a row; a Return
        // that pressed OK would then show up in stored.
        auto loan = std::make_unique<LoanWindow>(mode, key, [] {});
        unit<QLineEdit>(loan.get(), "编辑框3")->setText(QStringLiteral("王五"));
        unit<QLineEdit>(loan.get(), "编辑框1")->setText(QStringLiteral("9"));
        return loan;
    }

    MainWindows mains;
};

TEST_F(DialogKeysTest, ReturnPressesNothingAndEscapeClosesLikeCancel)
{
    // The ledger is shown and its first row made current so EditEntryWindow has a key to load;
    // entryBeneath is the window ReasonsWindow opens over.
    MainWindow main;
    main.showLedger();
    auto* ledger = unit<toolkit::ReportList>(&main, "超级列表框1");
    ledger->flush();
    ledger->setCurrentRow(0);
    AddEntryWindow entryBeneath;

    struct Case {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> open;
        QList<const char*> boxes;
        const char* cancel;
    };
    // Every box of the entry dialogs is tried, since any box could pass Return on to a button.
    const QList<const char*> entryBoxes{"组合框1", "组合框2", "编辑框1", "组合框3", "组合框4", "日期框1"};
    const QList<const char*> loanBoxes{"编辑框3", "编辑框1", "日期框1", "组合框1"};
    // Each case gives the dialog's opener, the boxes to press keys in and its cancel button; the
    // editing loan window's cancel is 按钮5, while the other loan modes use 按钮4.
    QList<Case> cases{
        {"AddEntryWindow", [] { return std::make_unique<AddEntryWindow>(); }, entryBoxes, "按钮2"},
        {"EditEntryWindow", [&] { return std::make_unique<EditEntryWindow>(main.ledgerView().currentKey(), &main); }, entryBoxes, "按钮2"},
        {"ReasonsWindow",
         [&] {
             auto reasons = std::make_unique<ReasonsWindow>(&entryBeneath);
             unit<QLineEdit>(reasons.get(), "编辑框1")->setText(QStringLiteral("新事由"));
             return reasons;
         },
         {"编辑框1"},
         "按钮2"},
        {"UsersWindow",
         [] {
             auto users = std::make_unique<UsersWindow>();
             unit<QLineEdit>(users.get(), "编辑框3")->setText(QStringLiteral("新人"));
             unit<QLineEdit>(users.get(), "编辑框1")->setText(QStringLiteral("pw"));
             unit<QLineEdit>(users.get(), "编辑框2")->setText(QStringLiteral("pw"));
             return users;
         },
         {"编辑框3", "组合框1", "编辑框4", "编辑框1", "编辑框2"},
         "按钮2"},
        {"LoanWindow lending", [] { return filledLoan(LoanWindow::Mode::Lend, QString()); }, loanBoxes, "按钮4"},
        {"LoanWindow borrowing", [] { return filledLoan(LoanWindow::Mode::Borrow, QString()); }, loanBoxes, "按钮4"},
        {"LoanWindow editing", [] { return filledLoan(LoanWindow::Mode::Edit, QStringLiteral("1")); }, loanBoxes, "按钮5"},
        {"TradeWindow",
         [] {
             auto trade = std::make_unique<TradeWindow>(QStringLiteral("股票"));
             unit<QLineEdit>(trade.get(), "编辑框1")->setText(QStringLiteral("5"));
             return trade;
         },
         {"编辑框3", "编辑框1", "日期框1", "编辑框2"},
         "按钮4"},
        {"BanksWindow",
         [] {
             auto banks = std::make_unique<BanksWindow>();
             unit<QLineEdit>(banks.get(), "编辑框1")->setText(QStringLiteral("新银行"));
             return banks;
         },
         {"编辑框1"},
         "按钮3"},
    };
    // BankOpWindow is added once per mode, with a bank and an amount typed so an OK could store a
    // row.
    for (const BankOpWindow::Mode mode : {BankOpWindow::Mode::Deposit, BankOpWindow::Mode::Loan}) {
        cases.push_back({mode == BankOpWindow::Mode::Deposit ? "BankOpWindow deposit" : "BankOpWindow loan",
                         [mode] {
                             auto op = std::make_unique<BankOpWindow>(mode);
                             combo(op.get())->setEditText(QStringLiteral("工商银行"));
                             unit<QLineEdit>(op.get(), "编辑框1")->setText(QStringLiteral("100"));
                             return op;
                         },
                         {"组合框1", "编辑框1", "日期框1", "编辑框2"},
                         "按钮4"});
    }
    // Taken once before any case; every case must leave the tables exactly as they are here.
    const auto before = stored();
    for (const Case& c : cases) {
        for (const char* box : c.boxes) {
            SCOPED_TRACE(std::string(c.name) + " " + box);
            const std::unique_ptr<QDialog> dialog = c.open();
            QWidget* focused = focusIn(dialog.get(), box);
            ASSERT_NE(focused, nullptr);

            QTest::keyClick(focused, Qt::Key_Return);
            // Lets any queued reaction to Return run before the checks, which require no message,
            // no loaded window, a visible dialog and nothing stored.
            QApplication::processEvents();
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(loadedWindows.isEmpty()) << loadedWindows.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(stored(), before);

            // Escape from the same box must hide and reject the dialog, as its cancel button does.
            QTest::keyClick(focused, Qt::Key_Escape);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(dialog->result(), QDialog::Rejected);
            EXPECT_TRUE(messages.isEmpty());
            EXPECT_EQ(stored(), before);
            // Cleared after each box so that a failure in one box does not carry into the next.
            messages.clear();
            loadedWindows.clear();
        }
        SCOPED_TRACE(c.name);
        // Finally the cancel button itself must hide the dialog without a message or a write, the
        // behaviour Escape was compared with.
        const std::unique_ptr<QDialog> dialog = c.open();
        dialog->show();
        unit<QPushButton>(dialog.get(), c.cancel)->click();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(stored(), before);
    }
}

// The unit that holds the keyboard focus: the named box, not the line edit inside it.
QString focusedUnit(QWidget* dialog)
{
    // Climbs from the focus widget through its parents while the name is empty or starts with qt_,
    // the prefix of Qt's internal children, and stops at the dialog. For example, focus in a date
    // box's inner edit gives 日期框1. With no focus widget the result is an empty string.
    QWidget* w = QApplication::focusWidget();
    while (w && w != dialog && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

// Every dialog opens with the focus in its first box, so typing goes there at once and Space
// presses no button.
TEST_F(DialogKeysTest, EveryDialogOpensWithTheFocusInItsFirstBox)
{
    MainWindow main;
    main.showLedger();
    auto* ledger = unit<toolkit::ReportList>(&main, "超级列表框1");
    ledger->flush();
    ledger->setCurrentRow(0);
    AddEntryWindow entryBeneath;

    struct Case {
        QString name;
        std::function<std::unique_ptr<QDialog>()> open;
        const char* box;
    };
    QList<Case> cases{
        {"AddEntryWindow", [] { return std::make_unique<AddEntryWindow>(); }, "日期框1"},
        {"EditEntryWindow", [&] { return std::make_unique<EditEntryWindow>(main.ledgerView().currentKey(), &main); },
         "日期框1"},
        {"ReasonsWindow", [&] { return std::make_unique<ReasonsWindow>(&entryBeneath); }, "编辑框1"},
        {"UsersWindow", [] { return std::make_unique<UsersWindow>(); }, "编辑框3"},
        {"LoginWindow", [] { return std::make_unique<LoginWindow>(); }, "组合框1"},
        {"BanksWindow", [] { return std::make_unique<BanksWindow>(); }, "编辑框1"},
        {"TradeWindow", [] { return std::make_unique<TradeWindow>(QStringLiteral("股票")); }, "编辑框3"},
    };
    // Every BankOpWindow mode and every LoanWindow mode, None included, is checked for where the
    // focus starts.
    const QList<QPair<BankOpWindow::Mode, const char*>> bankModes{
        {BankOpWindow::Mode::Deposit, "deposit"}, {BankOpWindow::Mode::Withdrawal, "withdrawal"},
        {BankOpWindow::Mode::Loan, "loan"}};
    for (const auto& [mode, name] : bankModes)
        cases.push_back({QStringLiteral("BankOpWindow ") + QLatin1String(name),
                         [mode] { return std::make_unique<BankOpWindow>(mode); }, "组合框1"});
    const QList<QPair<LoanWindow::Mode, const char*>> loanModes{{LoanWindow::Mode::Lend, "lending"},
                                                                {LoanWindow::Mode::Borrow, "borrowing"},
                                                                {LoanWindow::Mode::Edit, "editing"},
                                                                {LoanWindow::Mode::None, "with no mode"}};
    for (const auto& [mode, name] : loanModes)
        cases.push_back({QStringLiteral("LoanWindow ") + QLatin1String(name),
                         [mode] { return std::make_unique<LoanWindow>(mode, QStringLiteral("1"), [] {}); }, "编辑框3"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const std::unique_ptr<QDialog> dialog = c.open();
        dialog->show();
        dialog->activateWindow();
        // The dialog must be active before the focus is read, since the application's focus widget
        // belongs to the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        EXPECT_EQ(focusedUnit(dialog.get()), QString::fromUtf8(c.box));
    }
}

// The login window is the one dialog where Return means OK, from either box.
TEST_F(DialogKeysTest, ReturnLogsInFromTheLoginWindowAndEscapeClosesIt)
{
    // box is where Return is pressed; messages and mains are the expected texts and the expected
    // number of main windows opened.
    struct Case {
        const char* box;
        const char* name;
        const char* password;
        QStringList messages;
        size_t mains;
    };
    // An unknown name gives one text and a known name with a wrong password another; only the
    // right password opens a main window.
    const Case cases[] = {
        {"组合框1", "无此人", "", {QStringLiteral("用户名错误。")}, 0},
        {"编辑框1", "张三", "错的", {QStringLiteral("用户名或密码错误！")}, 0},
        {"编辑框1", "张三", "abc", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.password);
        messages.clear();
        mains.windows.clear();
        LoginWindow login;
        // Typed with the focus already in the box, as a person types.
        QWidget* focused = focusIn(&login, c.box);
        ASSERT_NE(focused, nullptr);
        // Name and password are set after the focus is placed, so the focus stays in the chosen
        // box when Return arrives.
        combo(&login)->setEditText(QString::fromUtf8(c.name));
        edit(&login, "编辑框1")->setText(QString::fromUtf8(c.password));
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(mains.count(), c.mains);
    }

    // Escape from either box closes the login window without a message, a main window or a write.
    for (const char* box : {"组合框1", "编辑框1"}) {
        SCOPED_TRACE(box);
        messages.clear();
        mains.windows.clear();
        const auto before = stored();
        LoginWindow login;
        QWidget* focused = focusIn(&login, box);
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_FALSE(login.isVisible());
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(mains.count(), 0u);
        EXPECT_EQ(stored(), before);
    }

    // As the program opens it, the login window goes away on Escape as on 取  消, which ends the program.
    QPointer<LoginWindow> login = new LoginWindow();
    // With WA_DeleteOnClose the window deletes itself once closed, and the QPointer becomes null
    // when that happens.
    login->setAttribute(Qt::WA_DeleteOnClose);
    QWidget* focused = focusIn(login, "编辑框1");
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Escape);
    // Delivers the posted deferred deletion at once, so the deletion can be checked in the same
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(login.isNull());
}

} // namespace
