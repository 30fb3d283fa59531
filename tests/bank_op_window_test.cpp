/*
 * Drives the bank operation window in its three modes (deposit, withdrawal and loan), both as the
 * main window opens it from a menu item and as a test builds it directly over the fixture's book.
 * The kModes table ties each mode to its menu action, its one visible OK button, its heading, its
 * stored kind and its two message texts, and most tests loop over that table. SetUp seeds three
 * banks. fill types into the boxes, and a test then presses OK and reads back the 存贷 rows through
 * rows() and the texts gathered in messages.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "MainWindowFixture.h"
#include "money/BankOpWindow.h"

namespace {

using Mode = BankOpWindow::Mode;

// The stored fields of every row of 存贷, in table order.
const QString kRowsSql = QStringLiteral("SELECT 银行, 日期, 备注, 金额, 存贷 FROM 存贷 ORDER BY rowid");
// The three checkable menu actions of the money commands. checkedMarks reports which of them are
// checked, so a test can see that only the opening item is marked while its window is open.
const QStringList kMarks{"action存款", "action取款", "action贷款"};

// One entry per mode. name labels the trace, title is the heading in 透明标签1, kind is the text
// stored in the 存贷 field, and booked and failed are the only message texts an OK press may produce
// in that mode.
struct ModeCase {
    const char* name;
    Mode mode;
    const char* action;  // the menu item that opens the window in this mode
    const char* button;  // its one visible OK button
    const char* title;
    const char* kind;
    const char* booked;
    const char* failed;
};

// The buttons 按钮1 to 按钮3 follow the order of the modes: deposit uses 按钮1, withdrawal 按钮2 and loan
// 按钮3.
const ModeCase kModes[] = {
    {"deposit", Mode::Deposit, "action存款", "按钮1", "银行存款维护", "存款", "存款成功。", "存款失败。"},
    {"withdrawal", Mode::Withdrawal, "action取款", "按钮2", "银行取款维护", "取款", "取款成功。", "取款失败。"},
    {"bank loan", Mode::Loan, "action贷款", "按钮3", "银行贷款维护", "贷款", "贷款成功。", "贷款失败。"},
};

class BankOpWindowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The banks are inserted in this order, so bankItem 0, 1 and 2 in fill choose 工商银行, 农业银行
        // and 建设银行.
        for (const char* bank : {"工商银行", "农业银行", "建设银行"})
            exec(QStringLiteral("INSERT INTO 银行 (银行) VALUES (?)"), {QString::fromUtf8(bank)});
    }

    // Rows are read by rowid, so they compare in insertion order, with the five columns in the
    // order of kRowsSql.
    QList<QVariantList> rows() { return query(kRowsSql); }

    // Fills the boxes as a person would: a bank chosen from the list, the rest typed.
    static void fill(QWidget* w, int bankItem, const QString& amount, const QDate& date, const QString& remark)
    {
        // A negative bankItem leaves the bank box untouched, which on a fresh window means no bank
        // is chosen (index -1).
        if (bankItem >= 0)
            chooseItem(combo(w), bankItem);
        edit(w, "编辑框1")->setText(amount);
        unit<QDateEdit>(w, "日期框1")->setDate(date);
        edit(w, "编辑框2")->setText(remark);
    }
};

TEST_F(BankOpWindowTest, EachMenuItemOpensTheWindowInItsModeWithOneOkButton)
{
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.name);
        // Cleared on each pass, so the check after trigger sees only the window this menu item
        // opened.
        loadedWindows.clear();
        bool seen = false;
        // The hook receives the window before trigger returns, and seen proves that it ran. The
        // window is shown here so that isVisible answers for each button.
        onWindow = [&](QWidget* w) {
            seen = true;
            w->show();
            EXPECT_EQ(w->windowTitle(), QStringLiteral("银行存贷"));
            // The position and size are fixed, and they are the same in every mode.
            EXPECT_EQ(w->pos(), QPoint(50, 50));
            EXPECT_EQ(w->size(), QSize(223, 237));
            EXPECT_EQ(unit<QLabel>(w, "透明标签1")->text(), QString::fromUtf8(c.title));
            // The field labels keep the deposit wording in every mode.
            const struct {
                const char* name;
                const char* text;
                QRect place;
            } labels[] = {{"透明标签2", "存款银行：", {16, 48, 72, 24}},
                          {"透明标签3", "存入金额：", {16, 72, 72, 24}},
                          {"透明标签4", "存款日期：", {16, 98, 72, 24}},
                          {"透明标签5", "备    注：", {16, 128, 72, 20}},
                          {"透明标签1", c.title, {8, 8, 136, 32}}};
            for (const auto& l : labels) {
                EXPECT_EQ(unit<QLabel>(w, l.name)->text(), QString::fromUtf8(l.text)) << l.name;
                EXPECT_EQ(unit<QLabel>(w, l.name)->geometry(), l.place) << l.name;
            }
            // 按钮1 to 按钮3 are the OK buttons, one per mode, all placed at (24, 168). Only the
            // mode's own button is visible. 按钮4, the cancel button, is visible in every mode.
            for (const char* button : {"按钮1", "按钮2", "按钮3", "按钮4"}) {
                auto* b = unit<QPushButton>(w, button);
                const bool ok = QByteArray(button) != "按钮4";
                EXPECT_EQ(b->isVisible(), !ok || QByteArray(button) == c.button) << button;
                EXPECT_EQ(b->text(), ok ? QStringLiteral("确  定") : QStringLiteral("取  消")) << button;
                EXPECT_EQ(b->geometry(), ok ? QRect(24, 168, 56, 24) : QRect(128, 168, 56, 24)) << button;
                EXPECT_FALSE(b->autoDefault()) << button;
                EXPECT_FALSE(b->isDefault()) << button;
            }
            EXPECT_EQ(combo(w)->geometry(), QRect(96, 48, 112, 20));
            EXPECT_EQ(edit(w, "编辑框1")->geometry(), QRect(96, 72, 112, 24));
            EXPECT_EQ(unit<QDateEdit>(w, "日期框1")->geometry(), QRect(96, 98, 112, 24));
            EXPECT_EQ(edit(w, "编辑框2")->geometry(), QRect(96, 124, 112, 24));
            // Only the item that opened it is checked while it is open.
            EXPECT_EQ(checkedMarks(kMarks), QStringList{QString::fromUtf8(c.action)});
            // The window is closed inside the hook so the pass can finish. The mark must already
            // be cleared by the time trigger returns.
            w->close();
        };
        child<QAction>(c.action)->trigger();
        EXPECT_TRUE(seen);
        // Each menu item loads exactly one window, named BankOpWindow.
        EXPECT_EQ(loadedWindows, QStringList{QStringLiteral("BankOpWindow")});
        EXPECT_TRUE(checkedMarks(kMarks).isEmpty());
    }
    // A window that is only opened and closed never shows a message, in any mode.
    EXPECT_TRUE(messages.isEmpty());
}

// However the window goes, no mark stays checked for a later command to inherit.
TEST_F(BankOpWindowTest, TheMarksAreClearedHoweverTheWindowCloses)
{
    // Four ways of ending the window. Each runs inside the hook, after the loan mark has been
    // checked.
    const struct {
        const char* name;
        std::function<void(QWidget*)> close;
    } ways[] = {
        {"取  消", [](QWidget* w) { click(w, "按钮4"); }},
        {"the close box", [](QWidget* w) { w->close(); }},
        {"Escape",
         [](QWidget* w) {
             // Escape reaches the window only through the focus widget, which exists once the
             // window is active. If activation times out, the ASSERT ends only this lambda.
             w->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(w));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
         }},
        {"after an OK",
         [](QWidget* w) {
             // Bank item 0 and amount 5 fill both required boxes, so 按钮3, the loan OK, books a row
             // before the close box ends the window.
             fill(w, 0, QStringLiteral("5"), QDate(2010, 6, 1), QString());
             click(w, "按钮3");
             w->close();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        onWindow = [&](QWidget* w) {
            w->show();
            EXPECT_EQ(checkedMarks(kMarks), QStringList{QStringLiteral("action贷款")});
            way.close(w);
            EXPECT_FALSE(w->isVisible());
        };
        // Calls the loan handler directly instead of the action. The mark is still expected to be
        // set inside the hook and gone afterwards.
        main->onLoanMenu();
        EXPECT_TRUE(checkedMarks(kMarks).isEmpty());
    }
    // Only the "after an OK" way books a row, so across all four passes exactly one loan success
    // text is collected.
    EXPECT_EQ(messages, QStringList{QStringLiteral("贷款成功。")});

    // Opened for a loan, closed, then for a deposit: the second window is a deposit window.
    QString title;
    // This hook does not show the window, so isVisibleTo(w) is used. It tells whether a button
    // would appear once w is shown, whereas isVisible would be false for every child.
    onWindow = [&](QWidget* w) {
        title = unit<QLabel>(w, "透明标签1")->text();
        EXPECT_EQ(checkedMarks(kMarks), QStringList{QStringLiteral("action存款")});
        EXPECT_TRUE(unit<QPushButton>(w, "按钮1")->isVisibleTo(w));
        EXPECT_FALSE(unit<QPushButton>(w, "按钮3")->isVisibleTo(w));
    };
    main->onDepositMenu();
    // title is read in the hook and checked here. It shows the deposit heading, not the loan
    // heading of the earlier passes.
    EXPECT_EQ(title, QStringLiteral("银行存款维护"));
}

TEST_F(BankOpWindowTest, TheBankBoxListsTheBanksInTableOrderWithNoneChosen)
{
    {
        // Scoped, so this window is gone before the banks are deleted below.
        BankOpWindow w(Mode::Deposit);
        EXPECT_EQ(itemTexts(combo(&w)),
                  (QStringList{QStringLiteral("工商银行"), QStringLiteral("农业银行"), QStringLiteral("建设银行")}));
        // The list is filled but no item is chosen, so the box opens blank. The date box starts at
        // today.
        EXPECT_EQ(combo(&w)->currentIndex(), -1);
        EXPECT_TRUE(combo(&w)->currentText().isEmpty());
        EXPECT_TRUE(edit(&w, "编辑框1")->text().isEmpty());
        EXPECT_TRUE(edit(&w, "编辑框2")->text().isEmpty());
        EXPECT_EQ(unit<QDateEdit>(&w, "日期框1")->date(), QDate::currentDate());
    }
    // With 银行 empty the box has no items, and the empty list shows no message.
    exec(QStringLiteral("DELETE FROM 银行"));
    BankOpWindow w(Mode::Withdrawal);
    EXPECT_EQ(combo(&w)->count(), 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(BankOpWindowTest, OkWritesTheFiveFieldsOfItsKindAndKeepsTheBoxes)
{
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.name);
        // Each mode starts from an empty 存贷 and no messages, so the one row and the one text
        // belong to this mode.
        exec(QStringLiteral("DELETE FROM 存贷"));
        messages.clear();
        BankOpWindow w(c.mode);
        w.show();
        // Item 1 is 农业银行. The amount carries a trailing unit and the remark carries quotes, to
        // check how both are stored.
        fill(&w, 1, QStringLiteral("12.5元"), QDate(2010, 6, 15), QStringLiteral("月底 'x'"));
        click(&w, c.button);
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.booked)});
        const QList<QVariantList> stored = rows();
        ASSERT_EQ(stored.size(), 1);
        // The date is stored as ISO text at midnight, "12.5元" as the number 12.5, and the remark
        // verbatim with its quotes. The kind holds the mode's 存贷 text.
        EXPECT_EQ(stored[0], (QVariantList{QStringLiteral("农业银行"), QStringLiteral("2010-06-15T00:00:00"),
                                           QStringLiteral("月底 'x'"), 12.5, QString::fromUtf8(c.kind)}));
        // The window stays, with its entries, and books an equal second row.
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(combo(&w)->currentText(), QStringLiteral("农业银行"));
        EXPECT_EQ(edit(&w, "编辑框1")->text(), QStringLiteral("12.5元"));
        EXPECT_EQ(edit(&w, "编辑框2")->text(), QStringLiteral("月底 'x'"));
        // The boxes are not cleared after a save, so pressing OK again books an identical row.
        click(&w, c.button);
        const QList<QVariantList> twice = rows();
        ASSERT_EQ(twice.size(), 2);
        EXPECT_EQ(twice[0], twice[1]);
    }
}

TEST_F(BankOpWindowTest, AmountsAreReadAsNumbersAndTheBankAsTyped)
{
    // Each case pairs a typed amount with the value expected in 金额. "12.5元" gives 12.5 and "abc"
    // gives 0. "0.1" gives double(0.1f) and "16777217" gives 16777216, because 2^24 + 1 has no
    // float representation. So the amount passes through single precision.
    const struct {
        const char* amount;
        double stored;
        const char* bank;
    } cases[] = {
        {"12.5元", 12.5, "工商银行"},
        {"abc", 0, "工商银行"},
        {"-30", -30, "工商银行"},
        {"0.1", double(0.1f), "工商银行"},
        {"16777217", 16777216.0, "工商银行"},
        {"7", 7, "不在表里的银行"},
        {"8", 8, "O'Brien银行"},
        {"9", 9, "x' or '1'='1"},
    };
    // One window serves every case. The date box keeps today's date and the remark box stays empty
    // throughout.
    BankOpWindow w(Mode::Deposit);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        exec(QStringLiteral("DELETE FROM 存贷"));
        messages.clear();
        // setEditText puts any text in the bank box, including a name absent from 银行 or one with
        // quotes, and the test expects it stored exactly as typed.
        combo(&w)->setEditText(QString::fromUtf8(c.bank));
        edit(&w, "编辑框1")->setText(QString::fromUtf8(c.amount));
        click(&w, "按钮1");
        EXPECT_EQ(messages, QStringList{QStringLiteral("存款成功。")});
        // SQLite's typeof gives the storage class of the remark, which tells the empty text apart
        // from NULL.
        const auto stored = query(QStringLiteral("SELECT 金额, 银行, 备注, typeof(备注) FROM 存贷"));
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored[0][0].toDouble(), c.stored);
        EXPECT_EQ(stored[0][1].toString(), QString::fromUtf8(c.bank));
        // An empty remark is stored as the empty text.
        EXPECT_EQ(stored[0][2].toString(), QString());
        EXPECT_EQ(stored[0][3].toString(), QStringLiteral("text"));
    }
}

// The row is added before the boxes are looked at; when a box is empty the handler ends without
// a word, and that row is never stored, not by a later OK nor when the window goes.
TEST_F(BankOpWindowTest, AnEmptyAmountOrBankEndsSilentlyAndStoresNothing)
{
    {
        // Four presses follow: all boxes empty, then no bank chosen, then no amount, then both
        // filled. Only the last one books.
        BankOpWindow w(Mode::Withdrawal);
        w.show();
        click(&w, "按钮2");
        // -1 leaves the bank box with no choice, while the amount, date and remark are typed.
        fill(&w, -1, QStringLiteral("30"), QDate(2011, 1, 2), QStringLiteral("无银行"));
        click(&w, "按钮2");
        // Bank item 2, 建设银行, is now chosen, but the amount is empty.
        fill(&w, 2, QString(), QDate(2011, 1, 2), QStringLiteral("无金额"));
        click(&w, "按钮2");
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_TRUE(rows().isEmpty());
        EXPECT_TRUE(w.isVisible());
        // The silent end leaves the typed remark in its box.
        EXPECT_EQ(edit(&w, "编辑框2")->text(), QStringLiteral("无金额"));

        edit(&w, "编辑框1")->setText(QStringLiteral("30"));
        click(&w, "按钮2");
        EXPECT_EQ(messages, QStringList{QStringLiteral("取款成功。")});
        ASSERT_EQ(rows().size(), 1);
        // The stored row carries the latest entries and nothing from the earlier silent presses.
        EXPECT_EQ(rows()[0], (QVariantList{QStringLiteral("建设银行"), QStringLiteral("2011-01-02T00:00:00"),
                                           QStringLiteral("无金额"), 30.0, QStringLiteral("取款")}));

        // A final silent press. The window then goes out of scope, and the count afterwards shows
        // its pending row was not stored on destruction.
        edit(&w, "编辑框1")->clear();
        click(&w, "按钮2");
    }
    EXPECT_EQ(rows().size(), 1);
}

// A refused write or save shows the failure text of the mode and stores nothing; a mended book
// then takes the row.
TEST_F(BankOpWindowTest, AFailedWriteShowsTheFailureTextAndStoresNothing)
{
    // The full layout of 存贷, used to restore the table after each schema break.
    const QString fullTable =
        QStringLiteral("CREATE TABLE 存贷 (银行 TEXT, 日期 DATETIME, 备注 TEXT, 金额 REAL, 存贷 TEXT)");
    using Change = std::function<bool(testbook::TempBook&)>;
    // run turns an SQL text into a change applied to the book. nothing is the no-op change for the
    // cases that fail only through the amount.
    const auto run = [](const QString& sql) -> Change { return [sql](testbook::TempBook& b) { return b.exec(sql); }; };
    const Change nothing = [](testbook::TempBook&) { return true; };
    // A one followed by 39 zeros is 1e39, above the largest float (about 3.4e38). These cases
    // expect the save to fail with the book left unchanged.
    const QString forty = QStringLiteral("1") + QString(39, QLatin1Char('0'));
    const struct {
        const char* name;
        Change breakBook;
        Change mendBook;
        QString amount;
    } cases[] = {
        {"the last field is missing",
         run(QStringLiteral("DROP TABLE 存贷; CREATE TABLE 存贷 (银行 TEXT, 日期 DATETIME, 备注 TEXT, 金额 REAL)")),
         run(QStringLiteral("DROP TABLE 存贷; ") + fullTable), QStringLiteral("5")},
        {"the remark field is missing",
         run(QStringLiteral("DROP TABLE 存贷; CREATE TABLE 存贷 (银行 TEXT, 日期 DATETIME, 金额 REAL, 存贷 TEXT)")),
         run(QStringLiteral("DROP TABLE 存贷; ") + fullTable), QStringLiteral("5")},
        {"the save is refused",
         [](testbook::TempBook& b) { return b.refuseWrites(QStringLiteral("存贷"), QStringLiteral("INSERT")); },
         [](testbook::TempBook& b) { return b.allowWrites(QStringLiteral("存贷"), QStringLiteral("INSERT")); },
         QStringLiteral("5")},
        {"an amount beyond a float", nothing, nothing, forty},
        {"a negative amount beyond a float", nothing, nothing, QStringLiteral("-") + forty},
    };
    // Every mode meets every case, fifteen runs in all. Each run starts with no rows because it
    // ends by deleting them.
    for (const ModeCase& m : kModes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(m.name) + ": " + c.name);
            messages.clear();
            // If a break cannot be applied, the test stops at once instead of going on with an
            // intact book.
            ASSERT_TRUE(c.breakBook(book));
            BankOpWindow w(m.mode);
            w.show();
            fill(&w, 0, c.amount, QDate(2010, 6, 15), QStringLiteral("备注"));
            click(&w, m.button);
            EXPECT_EQ(messages, QStringList{QString::fromUtf8(m.failed)});
            EXPECT_EQ(book.count(QStringLiteral("存贷")), 0);
            // The failure leaves the typed amount in its box.
            EXPECT_EQ(edit(&w, "编辑框1")->text(), c.amount);

            // After the mend, amount 5 with the same bank, date and remark books exactly one row
            // and shows the success text.
            ASSERT_TRUE(c.mendBook(book));
            messages.clear();
            edit(&w, "编辑框1")->setText(QStringLiteral("5"));
            click(&w, m.button);
            EXPECT_EQ(messages, QStringList{QString::fromUtf8(m.booked)});
            EXPECT_EQ(book.count(QStringLiteral("存贷")), 1);
            exec(QStringLiteral("DELETE FROM 存贷"));
        }
    }
}

TEST_F(BankOpWindowTest, WithoutTheBookTheBoxIsEmptyAndOkEndsSilently)
{
    // The raw connection is closed first so the file can be removed.
    book.closeRaw();
    ASSERT_TRUE(QFile::remove(bookPath()));
    BankOpWindow w(Mode::Loan);
    // With no book, the bank list loads nothing and no message is shown.
    EXPECT_EQ(combo(&w)->count(), 0);
    combo(&w)->setEditText(QStringLiteral("工商银行"));
    edit(&w, "编辑框1")->setText(QStringLiteral("5"));
    click(&w, "按钮3");
    EXPECT_TRUE(messages.isEmpty());
    // OK ends silently and does not create the book file again.
    EXPECT_FALSE(QFile::exists(bookPath()));
}

} // namespace
