/*
 * Drives the loan window two ways and checks its title, its shown buttons, the 借出/借入 marks and
 * what each OK or cancel writes to the 借款 table. Some tests trigger a main-window command and
 * inspect the loaded window inside the onWindow callback. Others build a LoanWindow directly from
 * a mode, a key text and a rebuild callback, then click its buttons. Stored rows are read back
 * whole through kRowsSql, so a test can prove that only one row, or one field of it, changed.
 * Success and failure texts are checked through messages, in the order they were shown.
 */
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <cstring>

#include "MainWindowFixture.h"
#include "app/MainWindow.h"
#include "money/LoanWindow.h"
#include "toolkit/Combo.h"
#include "toolkit/ReportList.h"

using toolkit::ReportList;

namespace {

// typeof(备注) is read next to 备注 so an empty text can be told from a missing value. Indexes used
// below: 0 编号, 1 姓名, 2 日期, 3 备注, 4 its stored type, 5 金额, 6 进出.
const QString kRowsSql = QStringLiteral(
    "SELECT 编号, 姓名, 日期, 备注, typeof(备注), 金额, 进出 FROM 借款 ORDER BY 编号");
// shownButtons reports names in this order, so every expected button list must keep 按钮1 to 按钮5
// order.
const char* const kButtons[] = {"按钮1", "按钮2", "按钮3", "按钮4", "按钮5"};
// The two menu actions whose checked state tells which mode a window was opened in; checkedMarks
// is only asked about these.
const QStringList kMarks{"action借出", "action借入"};

class LoanWindowTest : public MainWindowFixture {
protected:
    // One loan as the window stores it; returns its 编号.
    qint64 addLoan(const QString& person, const QString& kind, double amount,
                   const QString& date = QStringLiteral("2010-06-15T00:00:00"), const QVariant& repaid = QStringLiteral("否"))
    {
        // The repaid text goes into 备注; amount and date are parameters here so edit tests can seed
        // odd floats and times of day.
        exec(QStringLiteral("INSERT INTO 借款 (姓名, 日期, 备注, 金额, 进出) VALUES (?, ?, ?, ?, ?)"),
             {person, date, repaid, amount, kind});
        // max(编号) is the row just inserted, since nothing else writes to the book during a test.
        return query(QStringLiteral("SELECT max(编号) FROM 借款")).at(0).at(0).toLongLong();
    }

    QList<QVariantList> rows() { return query(kRowsSql); }

    // The bank overview lists every loan with its 编号 in the hidden column 5 and enables 快捷;
    // the user picks the loan of row.
    void pickLoan(int row)
    {
        pressBankOverview();
        // Row indexes follow the overview's list, which in these tests is the order the loans were
        // added: pickLoan(1) after three adds picks the second loan.
        pick(child<ReportList>("超级列表框3"), row);
    }

    // Uses isHidden, not isVisible, so the answer depends only on whether the button was hidden,
    // not on whether the window itself is on screen.
    static QStringList shownButtons(QWidget* window)
    {
        QStringList shown;
        for (const char* name : kButtons)
            if (!unit<QPushButton>(window, name)->isHidden())
                shown << QString::fromUtf8(name);
        return shown;
    }

    static QString title(QWidget* window) { return unit<QLabel>(window, "透明标签1")->text(); }
};

// What a window showed when it was loaded.
struct Seen {
    QString title;
    QStringList buttons;
    QStringList marks;
};

// Each case must load exactly one window, show its mode's title, buttons and single checked mark
// while loaded, and leave both marks unchecked afterwards.
TEST_F(LoanWindowTest, EachCommandOpensItsModeWithItsTitleButtonsAndMarks)
{
    addLoan(QStringLiteral("张三"), QStringLiteral("借入"), 5);
    showExposed();
    QList<Seen> seen;
    // Runs once per loaded window; the ASSERT inside the lambda only leaves the lambda, so the
    // size check at 321 catches a wrong window type that produced no record.
    onWindow = [&](QWidget* loaded) {
        ASSERT_NE(qobject_cast<LoanWindow*>(loaded), nullptr);
        seen << Seen{title(loaded), shownButtons(loaded), checkedMarks(kMarks)};
    };
    struct Case {
        const char* name;
        std::function<void()> command;
        Seen expected;
    };
    // With no mode all five buttons are shown, including the three OK buttons that share one spot.
    const QStringList all{"按钮1", "按钮2", "按钮3", "按钮4", "按钮5"};
    // Cases run in order and share state: the last 修改 case relies on the loan row picked in the
    // fourth case still being current.
    const QList<Case> cases{
        {"借出", [&] { child<QAction>("action借出")->trigger(); },
         {QStringLiteral("借出款维护"), {"按钮1", "按钮4"}, {"action借出"}}},
        {"借入", [&] { child<QAction>("action借入")->trigger(); },
         {QStringLiteral("借入款维护"), {"按钮2", "按钮4"}, {"action借入"}}},
        {"修改 with no loan row current", [&] { child<QAction>("action修改")->trigger(); },
         {QStringLiteral("个人借款维护"), all, {}}},
        {"借出 with a loan row current", [&] {
             // A current loan row does not turn 借出 into an edit; it still opens lend mode.
             pickLoan(0);
             child<QAction>("action借出")->trigger();
         },
         {QStringLiteral("借出款维护"), {"按钮1", "按钮4"}, {"action借出"}}},
        {"借入 after 借出", [&] {
             child<QAction>("action借出")->trigger();
             // The 借出 window has already closed and been recorded; clearing here leaves only the
             // 借入 window, which then must be the only one seen.
             seen.clear();
             child<QAction>("action借入")->trigger();
         },
         {QStringLiteral("借入款维护"), {"按钮2", "按钮4"}, {"action借入"}}},
        {"修改 with a loan row current", [&] { child<QAction>("action修改")->trigger(); },
         {QStringLiteral("借入款修改"), {"按钮3", "按钮5"}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        c.command();
        // Exactly one window per command; zero or two both fail here before the fields are
        // compared.
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen[0].title, c.expected.title);
        EXPECT_EQ(seen[0].buttons, c.expected.buttons);
        EXPECT_EQ(seen[0].marks, c.expected.marks);
        // The marks only stay checked while the window is open.
        EXPECT_TRUE(checkedMarks(kMarks).isEmpty());
    }
    // Opening and closing windows shows no message in any mode.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(LoanWindowTest, TheFormHasTheStoredUnitsAndTexts)
{
    // Built directly with no mode, no key and no rebuild callback, so only the form's own defaults
    // are checked.
    LoanWindow window(LoanWindow::Mode::None, QString(), {});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("借  款"));
    EXPECT_EQ(window.pos(), QPoint(50, 50));
    EXPECT_EQ(window.size(), QSize(223, 232));
    const QList<QPair<const char*, const char*>> labels{{"透明标签1", "个人借款维护"}, {"透明标签2", "借款人员："},
                                                        {"透明标签3", "借款金额："}, {"透明标签4", "借款日期："},
                                                        {"透明标签5", "是否还款："}};
    for (const auto& [name, text] : labels)
        EXPECT_EQ(unit<QLabel>(&window, name)->text(), QString::fromUtf8(text)) << name;
    for (const char* name : {"按钮1", "按钮2", "按钮3"})
        EXPECT_EQ(unit<QPushButton>(&window, name)->text(), QStringLiteral("确  定")) << name;
    for (const char* name : {"按钮4", "按钮5"})
        EXPECT_EQ(unit<QPushButton>(&window, name)->text(), QStringLiteral("取  消")) << name;
    // Every unit where the form puts it: the three OK buttons on one spot, the two cancels on another.
    const struct {
        const char* name;
        QRect place;
    } places[] = {
        {"透明标签1", {8, 8, 136, 32}},   {"透明标签2", {16, 46, 72, 26}}, {"透明标签3", {16, 72, 72, 24}},
        {"透明标签4", {16, 98, 72, 24}},  {"透明标签5", {16, 128, 72, 20}}, {"编辑框3", {96, 46, 112, 24}},
        {"编辑框1", {96, 72, 112, 24}},   {"日期框1", {96, 98, 112, 24}},  {"组合框1", {96, 124, 112, 20}},
        {"按钮1", {24, 160, 56, 24}},     {"按钮2", {24, 160, 56, 24}},    {"按钮3", {24, 160, 56, 24}},
        {"按钮4", {128, 160, 56, 24}},    {"按钮5", {128, 160, 56, 24}},
    };
    // The three OK buttons share one rectangle and the two cancels another; which button is seen
    // there depends on which ones the mode hides.
    for (const auto& p : places)
        EXPECT_EQ(unit<QWidget>(&window, p.name)->geometry(), p.place) << p.name;
    // Checked for every button, hidden ones too, since the no-mode form shows all of them.
    for (const char* name : kButtons) {
        auto* button = unit<QPushButton>(&window, name);
        EXPECT_FALSE(button->autoDefault()) << name;
        EXPECT_FALSE(button->isDefault()) << name;
    }
    auto* repaid = unit<QComboBox>(&window, "组合框1");
    EXPECT_EQ(itemTexts(repaid), (QStringList{QStringLiteral("是"), QStringLiteral("否")}));
    // No item is chosen at first, and comboText then gives the empty text rather than the first
    // item.
    EXPECT_EQ(repaid->currentIndex(), -1);
    EXPECT_EQ(toolkit::comboText(repaid), QString());
    EXPECT_EQ(unit<QLineEdit>(&window, "编辑框1")->text(), QString());
    EXPECT_EQ(unit<QLineEdit>(&window, "编辑框3")->text(), QString());
}

// In both add modes two presses with unchanged boxes store two equal rows under distinct keys, and
// the window stays open with its boxes intact.
TEST_F(LoanWindowTest, LendAndBorrowStoreTheFiveFieldsAndStayOpen)
{
    struct Case {
        const char* command;
        const char* ok;
        const char* kind;
        const char* done;
        const char* title;
    };
    const Case cases[] = {{"action借出", "按钮1", "借出", "借出款成功。", "借出款维护"},
                          {"action借入", "按钮2", "借入", "借入款成功。", "借入款维护"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        exec(QStringLiteral("DELETE FROM 借款"));
        messages.clear();
        onWindow = [&](QWidget* loaded) {
            // The apostrophe checks the name is stored as typed, not cut at the quote.
            unit<QLineEdit>(loaded, "编辑框3")->setText(QStringLiteral("O'Neil 王"));
            // The amount text is read leniently: "12.5元" is stored as 12.5 (checked at 406), the
            // trailing text dropped.
            unit<QLineEdit>(loaded, "编辑框1")->setText(QStringLiteral("12.5元"));
            unit<QDateEdit>(loaded, "日期框1")->setDate(QDate(2010, 6, 15));
            // Items are 是 then 否 (see 364), so index 1 stores 否.
            chooseItem(unit<QComboBox>(loaded, "组合框1"), 1);
            click(loaded, c.ok);
            // Pressed again unchanged: a second, equal loan.
            click(loaded, c.ok);
            EXPECT_EQ(title(loaded), QString::fromUtf8(c.title));
            EXPECT_EQ(unit<QLineEdit>(loaded, "编辑框1")->text(), QStringLiteral("12.5元"));
            EXPECT_EQ(toolkit::comboText(unit<QComboBox>(loaded, "组合框1")), QStringLiteral("否"));
        };
        child<QAction>(c.command)->trigger();
        // One success text per press, in press order.
        EXPECT_EQ(messages, (QStringList{QString::fromUtf8(c.done), QString::fromUtf8(c.done)}));
        const auto stored = rows();
        ASSERT_EQ(stored.size(), 2);
        for (const QVariantList& r : stored) {
            EXPECT_EQ(r[1].toString(), QStringLiteral("O'Neil 王"));
            EXPECT_EQ(r[2].toString(), QStringLiteral("2010-06-15T00:00:00"));
            EXPECT_EQ(r[3].toString(), QStringLiteral("否"));
            EXPECT_EQ(r[5].toDouble(), 12.5);
            EXPECT_EQ(r[6].toString(), QString::fromUtf8(c.kind));
        }
        // The two rows are separate inserts, not one row written twice.
        EXPECT_NE(stored[0][0], stored[1][0]);
    }
}

TEST_F(LoanWindowTest, AmountsAndAnUnchosenRepaidBoxAreStoredAsTheBoxesHoldThem)
{
    struct Case {
        const char* typed;
        double stored;
    };
    // "abc" stores 0, a sign is kept, "16777217" comes back as 16777216 because 2^24+1 has no
    // float, and "0.1" equals double(0.1f): the amount passes through a float before it is stored.
    const Case cases[] = {{"12.5元", 12.5}, {"abc", 0.0}, {"-30", -30.0}, {"16777217", 16777216.0}, {"0.1", double(0.1f)}};
    // One window for every case; the person set once stays in its box across presses.
    LoanWindow window(LoanWindow::Mode::Borrow, QString(), {});
    unit<QLineEdit>(&window, "编辑框3")->setText(QStringLiteral("李四"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        exec(QStringLiteral("DELETE FROM 借款"));
        messages.clear();
        unit<QLineEdit>(&window, "编辑框1")->setText(QString::fromUtf8(c.typed));
        click(&window, "按钮2");
        EXPECT_EQ(messages, QStringList{QStringLiteral("借入款成功。")});
        const auto stored = rows();
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored[0][5].toDouble(), c.stored);
        // No item chosen: the empty text, not a missing value.
        EXPECT_EQ(stored[0][3].toString(), QString());
        // typeof gives 'text', so the unchosen box stored an empty string and not NULL.
        EXPECT_EQ(stored[0][4].toString(), QStringLiteral("text"));
    }
}

// The row is added before the boxes are looked at; an empty box ends the press silently and that
// row is never stored, also when a later press saves its own.
TEST_F(LoanWindowTest, AnEmptyAmountOrPersonEndsSilentlyAndStoresNothing)
{
    // Same steps in both add modes; only the OK button differs.
    for (const auto mode : {LoanWindow::Mode::Lend, LoanWindow::Mode::Borrow}) {
        const char* ok = mode == LoanWindow::Mode::Lend ? "按钮1" : "按钮2";
        SCOPED_TRACE(ok);
        exec(QStringLiteral("DELETE FROM 借款"));
        messages.clear();
        LoanWindow window(mode, QString(), {});
        auto* person = unit<QLineEdit>(&window, "编辑框3");
        auto* amount = unit<QLineEdit>(&window, "编辑框1");
        person->setText(QStringLiteral("张三"));
        // Person filled, amount empty: nothing stored, no message.
        click(&window, ok);
        person->clear();
        amount->setText(QStringLiteral("5"));
        // Amount filled, person cleared: again nothing stored, no message.
        click(&window, ok);
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_TRUE(rows().isEmpty());
        // A silent end clears no box, so the typed amount is still there.
        EXPECT_EQ(amount->text(), QStringLiteral("5"));

        person->setText(QStringLiteral("张三"));
        click(&window, ok);
        EXPECT_EQ(messages.size(), 1);
        // Exactly one row after a saving press, so the rows of the two silent presses never appear
        // later.
        EXPECT_EQ(rows().size(), 1);
    }
}

TEST_F(LoanWindowTest, ARefusedSaveOrANonFiniteAmountShowsTheFailureText)
{
    struct Case {
        const char* name;
        LoanWindow::Mode mode;
        const char* ok;
        QString amount;
        bool refuse;
        const char* failed;
        const char* done;
    };
    // "1" followed by 39 zeros, that is 1e39, above the largest finite float of about 3.4e38.
    const QString tooLarge = QStringLiteral("1") + QString(39, QLatin1Char('0'));
    const Case cases[] = {
        {"lend, save refused", LoanWindow::Mode::Lend, "按钮1", QStringLiteral("5"), true, "借出款失败。", "借出款成功。"},
        {"borrow, save refused", LoanWindow::Mode::Borrow, "按钮2", QStringLiteral("5"), true, "借入款失败。", "借入款成功。"},
        {"lend, beyond a float", LoanWindow::Mode::Lend, "按钮1", tooLarge, false, "借出款失败。", "借出款成功。"},
        {"borrow, an infinity's text", LoanWindow::Mode::Borrow, "按钮2", QStringLiteral("inf"), false, "借入款失败。",
         "借入款成功。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM 借款"));
        messages.clear();
        // Makes the book turn down inserts into 借款 until allowWrites at 500.
        if (c.refuse) {
            ASSERT_TRUE(book.refuseWrites(QStringLiteral("借款"), QStringLiteral("INSERT")));
        }
        LoanWindow window(c.mode, QString(), {});
        unit<QLineEdit>(&window, "编辑框3")->setText(QStringLiteral("张三"));
        unit<QLineEdit>(&window, "编辑框1")->setText(c.amount);
        click(&window, c.ok);
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.failed)});
        EXPECT_TRUE(rows().isEmpty());

        // The retry on the same window must succeed, so a failed press leaves the window usable:
        // writes are allowed again, or a finite amount replaces the bad one.
        if (c.refuse) {
            ASSERT_TRUE(book.allowWrites(QStringLiteral("借款"), QStringLiteral("INSERT")));
        } else {
            unit<QLineEdit>(&window, "编辑框1")->setText(QStringLiteral("7"));
        }
        click(&window, c.ok);
        EXPECT_EQ(messages, (QStringList{QString::fromUtf8(c.failed), QString::fromUtf8(c.done)}));
        EXPECT_EQ(rows().size(), 1);
    }
}

TEST_F(LoanWindowTest, ABookThatCannotBeOpenedEndsTheAddSilently)
{
    LoanWindow window(LoanWindow::Mode::Lend, QString(), {});
    unit<QLineEdit>(&window, "编辑框3")->setText(QStringLiteral("张三"));
    unit<QLineEdit>(&window, "编辑框1")->setText(QStringLiteral("5"));
    // The book file is moved aside during one press so it cannot be opened, then put back before
    // any check reads it.
    const QString away = bookPath() + QStringLiteral(".away");
    ASSERT_TRUE(QFile::rename(bookPath(), away));
    click(&window, "按钮1");
    ASSERT_TRUE(QFile::rename(away, bookPath()));
    // Unlike a refused save at 496, a book that cannot be opened shows no text at all.
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(rows().isEmpty());
    // Each press opens the book again.
    click(&window, "按钮1");
    EXPECT_EQ(messages, QStringList{QStringLiteral("借出款成功。")});
    EXPECT_EQ(rows().size(), 1);
}

TEST_F(LoanWindowTest, EditModeLoadsTheCurrentLoanAndRewritesThatRowOnly)
{
    addLoan(QStringLiteral("甲"), QStringLiteral("借出"), 1);
    // double(12.5f) is exact in a float, so the box can show "12.5" with no rounding digits.
    const qint64 number = addLoan(QStringLiteral("O'Neil"), QStringLiteral("借入"), double(12.5f),
                                  QStringLiteral("2011-02-03T10:20:30"), QStringLiteral("否"));
    addLoan(QStringLiteral("乙"), QStringLiteral("借入"), 3);
    const auto before = rows();
    showExposed();
    // Row 1 is this middle loan; the loans on either side must come out untouched.
    pickLoan(1);
    onWindow = [&](QWidget* loaded) {
        EXPECT_EQ(title(loaded), QStringLiteral("借入款修改"));
        EXPECT_EQ(unit<QLineEdit>(loaded, "编辑框3")->text(), QStringLiteral("O'Neil"));
        EXPECT_EQ(unit<QLineEdit>(loaded, "编辑框1")->text(), QStringLiteral("12.5"));
        EXPECT_EQ(unit<QDateEdit>(loaded, "日期框1")->date(), QDate(2011, 2, 3));
        EXPECT_EQ(toolkit::comboText(unit<QComboBox>(loaded, "组合框1")), QStringLiteral("否"));

        unit<QLineEdit>(loaded, "编辑框3")->setText(QStringLiteral("O'Neil 二"));
        unit<QLineEdit>(loaded, "编辑框1")->setText(QStringLiteral("20"));
        chooseItem(unit<QComboBox>(loaded, "组合框1"), 0);
        // First OK with name, amount and repaid changed but the date box untouched.
        click(loaded, "按钮3");
        // The date box left alone keeps the time of day; a date chosen is written at midnight.
        unit<QDateEdit>(loaded, "日期框1")->setDate(QDate(2012, 5, 6));
        click(loaded, "按钮3");
        EXPECT_EQ(title(loaded), QStringLiteral("借入款修改"));
    };
    child<QAction>("action修改")->trigger();
    // 修改 opened one LoanWindow and no other window.
    EXPECT_EQ(loadedWindows, QStringList{QStringLiteral("LoanWindow")});
    EXPECT_EQ(messages, (QStringList{QStringLiteral("借入修改成功。"), QStringLiteral("借入修改成功。")}));
    const auto after = rows();
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[2], before[2]);
    // Compared as strings, so 20 matches whatever numeric type the stored amount comes back as.
    const QVariantList expected{number, QStringLiteral("O'Neil 二"), QStringLiteral("2012-05-06T00:00:00"),
                                QStringLiteral("是"), QStringLiteral("text"), 20.0, QStringLiteral("借入")};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(after[1][i].toString(), expected[i].toString()) << i;
}

// An OK that changes nothing leaves every field as stored: the amount bit for bit, an empty repaid
// text empty, a date with its time of day, and the kind (taken from the title by characters).
TEST_F(LoanWindowTest, AnUnchangedEditOkLeavesTheRowAsItWas)
{
    struct Case {
        const char* kind;
        // A float, so the seeded amount is exactly a float value and any change to it in the edit
        // shows in the bit comparison at 603.
        float amount;
        const char* date;
        const char* repaid;
        const char* done;
    };
    // Amounts span fractional, large, negative, near the float maximum, tiny and 2^24 values;
    // dates carry times of day and repaid texts include empty and free text.
    const Case cases[] = {
        {"借入", 12.5f, "2011-02-03T10:20:30", "", "借入修改成功。"},
        {"借出", 0.1f, "2010-06-15T00:00:00", "是", "借出修改成功。"},
        {"借入", 123456.789f, "2012-12-31T23:59:59", "否", "借入修改成功。"},
        {"借出", -2.675f, "2009-01-01T08:00:00", "已还一半", "借出修改成功。"},
        {"借入", 3.4e38f, "2010-06-15T00:00:00", "", "借入修改成功。"},
        {"借出", 7.03853069e-26f, "2010-06-15T12:00:00", "否", "借出修改成功。"},
        {"借入", 16777216.0f, "2010-06-15T00:00:01", "是", "借入修改成功。"},
    };
    // The main window must be up for pickLoan's overview to list the loans.
    showExposed();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.date);
        exec(QStringLiteral("DELETE FROM 借款"));
        addLoan(QStringLiteral("张三"), QString::fromUtf8(c.kind), double(c.amount), QString::fromUtf8(c.date),
                QString::fromUtf8(c.repaid));
        const auto before = rows();
        pickLoan(0);
        messages.clear();
        onWindow = [&](QWidget* loaded) {
            click(loaded, "按钮3");
            click(loaded, "按钮3");
        };
        // Called directly rather than through action修改; it must open the same edit window.
        main->onEditLoanMenu();
        EXPECT_EQ(messages, (QStringList{QString::fromUtf8(c.done), QString::fromUtf8(c.done)}));
        const auto after = rows();
        EXPECT_EQ(after, before);
        const float back = float(after.value(0).value(5).toDouble());
        // Compares the stored amount's bits with the seeded float, so a round trip through the
        // amount box that moved even the last bit fails here.
        EXPECT_EQ(std::memcmp(&back, &c.amount, sizeof back), 0);
    }
}

// The key of a loan whose row is gone finds nothing: no row is current, the boxes stay empty, and
// OK writes to no other row.
TEST_F(LoanWindowTest, AKeyThatFindsNoRowFailsTheEditAndTouchesNoOtherRow)
{
    addLoan(QStringLiteral("甲"), QStringLiteral("借入"), 1);
    const qint64 gone = addLoan(QStringLiteral("乙"), QStringLiteral("借入"), 2);
    addLoan(QStringLiteral("丙"), QStringLiteral("借入"), 3);
    showExposed();
    pickLoan(1);
    // Deleted after the overview listed it, so the window opens with a key whose row is gone.
    exec(QStringLiteral("DELETE FROM 借款 WHERE 编号 = ?"), {gone});
    const auto before = rows();
    onWindow = [&](QWidget* loaded) {
        // Title and buttons are still those of edit mode, though the boxes load nothing.
        EXPECT_EQ(title(loaded), QStringLiteral("借出款修改"));
        EXPECT_EQ(shownButtons(loaded), (QStringList{"按钮3", "按钮5"}));
        EXPECT_EQ(unit<QLineEdit>(loaded, "编辑框3")->text(), QString());
        EXPECT_EQ(toolkit::comboText(unit<QComboBox>(loaded, "组合框1")), QString());
        unit<QLineEdit>(loaded, "编辑框3")->setText(QStringLiteral("不该写入"));
        unit<QLineEdit>(loaded, "编辑框1")->setText(QStringLiteral("9"));
        click(loaded, "按钮3");
    };
    main->onEditLoanMenu();
    EXPECT_EQ(messages, QStringList{QStringLiteral("借出修改失败。")});
    // Every remaining row is exactly as before; the OK wrote the typed name to none of them.
    EXPECT_EQ(rows(), before);
}

TEST_F(LoanWindowTest, ARefusedEditShowsTheFailureTextAndKeepsTheRow)
{
    const qint64 number = addLoan(QStringLiteral("张三"), QStringLiteral("借出"), 5);
    const auto before = rows();
    ASSERT_TRUE(book.refuseWrites(QStringLiteral("借款"), QStringLiteral("UPDATE")));
    // Edit mode straight from a 编号 given as decimal text, without the main window.
    LoanWindow window(LoanWindow::Mode::Edit, QString::number(number), {});
    // Only the amount changes; the other boxes hold the loaded values.
    unit<QLineEdit>(&window, "编辑框1")->setText(QStringLiteral("6"));
    click(&window, "按钮3");
    EXPECT_EQ(messages, QStringList{QStringLiteral("借出修改失败。")});
    EXPECT_EQ(rows(), before);

    ASSERT_TRUE(book.allowWrites(QStringLiteral("借款"), QStringLiteral("UPDATE")));
    // Same window, same boxes, after writes are allowed again: the retry stores 6.
    click(&window, "按钮3");
    EXPECT_EQ(messages, (QStringList{QStringLiteral("借出修改失败。"), QStringLiteral("借出修改成功。")}));
    EXPECT_EQ(rows().at(0).at(5).toDouble(), 6.0);
}

// With no mode the form shows all five buttons; each does what it does in its own mode, and the
// edit OK, with no table open, names the title's first two characters.
TEST_F(LoanWindowTest, WithNoModeEveryButtonKeepsItsOwnHandler)
{
    addLoan(QStringLiteral("张三"), QStringLiteral("借出"), 5);
    const auto before = rows();
    int rebuilt = 0;
    // No mode and no key: the form is not tied to any stored loan.
    LoanWindow window(LoanWindow::Mode::None, QString(), [&] { ++rebuilt; });
    EXPECT_EQ(shownButtons(&window), (QStringList{"按钮1", "按钮2", "按钮3", "按钮4", "按钮5"}));
    unit<QLineEdit>(&window, "编辑框3")->setText(QStringLiteral("李四"));
    unit<QLineEdit>(&window, "编辑框1")->setText(QStringLiteral("8"));
    // The edit OK has no loan to rewrite; it fails and leaves the stored row as it was.
    click(&window, "按钮3");
    EXPECT_EQ(messages, QStringList{QStringLiteral("个人修改失败。")});
    EXPECT_EQ(rows(), before);
    // The borrow OK on the same form still stores a new 借入 loan from the boxes.
    click(&window, "按钮2");
    EXPECT_EQ(messages, (QStringList{QStringLiteral("个人修改失败。"), QStringLiteral("借入款成功。")}));
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(rows().at(1).at(6).toString(), QStringLiteral("借入"));
    // Neither press changes the no-mode title.
    EXPECT_EQ(title(&window), QStringLiteral("个人借款维护"));
}

// 快捷 > 修改 with no mark and no loan picked: the user clicks the one "确  定" seen, on the spot
// the three OK buttons share. The edit OK takes it: it finds no loan, says so and stores nothing.
TEST_F(LoanWindowTest, WithNoModeTheSharedOkSpotStoresNothing)
{
    addLoan(QStringLiteral("张三"), QStringLiteral("借出"), 5);
    const auto before = rows();
    showExposed();
    onWindow = [&](QWidget* loaded) {
        loaded->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(loaded));
        unit<QLineEdit>(loaded, "编辑框3")->setText(QStringLiteral("李四"));
        unit<QLineEdit>(loaded, "编辑框1")->setText(QStringLiteral("8"));
        // Centre of 按钮1's rectangle, which 按钮2 and 按钮3 share (see 356).
        const QPoint spot = unit<QPushButton>(loaded, "按钮1")->geometry().center();
        // Through the window system, so the button on top at the spot takes the click.
        QTest::mouseClick(loaded->windowHandle(), Qt::LeftButton, {}, spot);
        // Closed here so the command that opened it can finish.
        loaded->close();
    };
    child<QAction>("action修改")->trigger();
    ASSERT_EQ(loadedWindows, QStringList{QStringLiteral("LoanWindow")});
    // Only the edit OK answered the click: no lend or borrow row was added.
    EXPECT_EQ(messages, QStringList{QStringLiteral("个人修改失败。")});
    EXPECT_EQ(rows(), before);
}

// The edit-mode cancel, and Escape in edit mode, rebuild the overview while the window is still
// open and then close it; the other cancel only closes.
TEST_F(LoanWindowTest, TheEditCancelRebuildsTheOverviewBeforeClosing)
{
    const qint64 number = addLoan(QStringLiteral("张三"), QStringLiteral("借出"), 5);
    struct Case {
        const char* name;
        LoanWindow::Mode mode;
        std::function<void(QWidget*)> close;
        int rebuilds;
    };
    const QList<Case> cases{
        {"按钮5", LoanWindow::Mode::Edit, [](QWidget* w) { click(w, "按钮5"); }, 1},
        {"Escape in edit mode", LoanWindow::Mode::Edit, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, 1},
        {"close box in edit mode", LoanWindow::Mode::Edit, [](QWidget* w) { w->close(); }, 0},
        {"按钮4", LoanWindow::Mode::Lend, [](QWidget* w) { click(w, "按钮4"); }, 0},
        {"Escape in lend mode", LoanWindow::Mode::Lend, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<bool> openWhenRebuilt;
        LoanWindow* opened = nullptr;
        // The callback records whether the window was still visible at each rebuild; opened is set
        // right after construction, before any close can run it.
        LoanWindow window(c.mode, QString::number(number), [&] { openWhenRebuilt << opened->isVisible(); });
        opened = &window;
        window.show();
        c.close(&window);
        EXPECT_FALSE(window.isVisible());
        // Edit-mode cancel and Escape each rebuild once with the window visible; the close box and
        // the lend-mode closes rebuild nothing.
        EXPECT_EQ(openWhenRebuilt, QList<bool>(c.rebuilds, true));
    }
    EXPECT_TRUE(messages.isEmpty());
}

// However the window closed, 借出 and 借入 are unchecked afterwards: 快捷 > 修改 then opens the loan
// of the current row in edit mode, never a stale lend or borrow mode.
TEST_F(LoanWindowTest, TheMarksAreClearedHoweverTheWindowCloses)
{
    addLoan(QStringLiteral("张三"), QStringLiteral("借入"), 5);
    showExposed();
    // The picked row stays current through every case, so each 修改 has a loan to open.
    pickLoan(0);
    struct Case {
        const char* name;
        const char* command;
        std::function<void(QWidget*)> close;
    };
    const QList<Case> cases{
        {"借出, 取  消", "action借出", [](QWidget* w) { click(w, "按钮4"); }},
        {"借出, close box", "action借出", [](QWidget* w) { w->close(); }},
        {"借入, Escape", "action借入", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"借出, OK then the close box", "action借出",
         [](QWidget* w) {
             unit<QLineEdit>(w, "编辑框3")->setText(QStringLiteral("李四"));
             unit<QLineEdit>(w, "编辑框1")->setText(QStringLiteral("1"));
             click(w, "按钮1");
             w->close();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList marksWhileOpen;
        onWindow = [&](QWidget* loaded) {
            // Read while the window is loaded, before it is closed.
            marksWhileOpen = checkedMarks(kMarks);
            loaded->show();
            c.close(loaded);
            EXPECT_FALSE(loaded->isVisible());
        };
        child<QAction>(c.command)->trigger();
        // Only the command that opened the window is checked while it is open.
        EXPECT_EQ(marksWhileOpen, QStringList{QString::fromUtf8(c.command)});
        EXPECT_TRUE(checkedMarks(kMarks).isEmpty());

        QString titleShown;
        onWindow = [&](QWidget* loaded) { titleShown = title(loaded); };
        child<QAction>("action修改")->trigger();
        // The title names the picked 借入 loan, so 修改 opened edit mode for it and not the mode of
        // the window just closed.
        EXPECT_EQ(titleShown, QStringLiteral("借入款修改"));
    }
}

} // namespace
