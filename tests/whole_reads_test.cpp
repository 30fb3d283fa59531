// A read that failed is never shown as figures: every view and dialog that reads the book, with
// the book locked by another program past the busy timeout and with a damaged page. The user is
// told once that the book cannot be read, and the view shows none of the press's figures, nor
// those of the press before it.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "MainWindowFixture.h"
#include "app/App.h"
#include "login/LoginWindow.h"
#include "store/Book.h"
#include "store/LockWait.h"
#include "toolkit/BarChart.h"
#include "toolkit/LineChart.h"
#include "toolkit/PieChart.h"
#include "toolkit/ReportList.h"
#include "toolkit/Shell.h"

namespace {

QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

class WholeReadsTest;

// One view: run(t, breakBook) does what the user does before the press, calls breakBook right
// before it, presses, and returns every figure the view then shows (empty when it shows none).
struct ReadCase {
    const char* name;
    const char* damagedTable;  // a table the press reads
    const char* failureText;   // the operation's own failure text before the message, if any
    std::function<QStringList(WholeReadsTest&, const std::function<void()>& breakBook)> run;
};

// Every cell of a list that is not empty, as "row,column:text".
QStringList cells(const toolkit::ReportList* list)
{
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r)
        for (int c = 0; c < list->columnCount(); ++c)
            if (!list->cellText(r, c).isEmpty())
                out << QStringLiteral("%1,%2:%3").arg(r).arg(c).arg(list->cellText(r, c));
    return out;
}

QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

class WholeReadsTest : public MainWindowFixture {
public:
    // For the table of views.
    using MainWindowFixture::child;
    using MainWindowFixture::pressBankOverview;
    using WindowFixture::onWindow;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        showExposed();
        seed();
    }
    void TearDown() override
    {
        book.unlock();
        store::setLockWaitHandler(nullptr);
        MainWindowFixture::TearDown();
    }

    testbook::ShortBusyTimeout shortWaits;

    // Something in every table the views read.
    void seed()
    {
        addOperator(s("张三"), s("pw"));
        for (const char* kind : {"收入", "支出"})
            for (const char* reason : {"工资", "伙食"})
                exec(s("INSERT INTO 收支表 (收支, 日期, 事由, 支配人员, 受益范围, 金额, 计划, 补充说明, 月份, 年份) "
                       "VALUES (?, '2010-06-15T00:00:00', ?, '张三', '家  庭', 120, '是', '', '6', '2010')"),
                     {s(kind), s(reason)});
        exec(s("INSERT INTO 收入表 (项目) VALUES ('工资')"));
        exec(s("INSERT INTO 支出表 (项目) VALUES ('伙食')"));
        exec(s("INSERT INTO 银行 (银行) VALUES ('工商银行')"));
        exec(s("INSERT INTO 存贷 (银行, 日期, 备注, 金额, 存贷) VALUES ('工商银行', '2010-06-15T00:00:00', '工资卡', 300, '存款')"));
        exec(s("INSERT INTO 借款 (姓名, 日期, 备注, 金额, 进出) VALUES ('李四', '2010-06-15T00:00:00', '否', 50, '借出')"));
        exec(s("INSERT INTO 交易 (项目, 日期, 备注, 金额) VALUES ('股票', '2010-06-15T00:00:00', '', 80)"));
    }

    // The table's pages no longer read. The book's change counter moves first, so a connection
    // that read those pages before reads them again from the file.
    void damage(const char* table)
    {
        const qint64 version = book.value(s("PRAGMA user_version")).toLongLong();
        ASSERT_TRUE(book.exec(QStringLiteral("PRAGMA user_version = %1").arg(version + 1)));
        const qint64 root = book.value(s("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"),
                                       {s(table)})
                                .toLongLong();
        ASSERT_TRUE(book.damagePage(root));
    }
    // The table spreads over many pages, then pages from the file's end are damaged until one of
    // the table's own is: a read of it lists the rows of its first pages, then fails.
    void damagePartWay(const char* table)
    {
        const QString name = s(table);
        QStringList columns;
        for (const QVariantList& column : query(QStringLiteral("PRAGMA table_info(%1)").arg(name)))
            if (column.at(5).toInt() == 0)  // not the key
                columns << column.at(1).toString();
        const QString copy = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %1").arg(name, columns.join(','));
        while (book.count(name) < 2048)
            ASSERT_TRUE(book.exec(copy));
        const QString scan = QStringLiteral("SELECT count(%1) FROM %2 NOT INDEXED").arg(columns.first(), name);
        for (qint64 page = book.pageCount(); book.exec(scan); --page)
            ASSERT_TRUE(page > 1 && book.damagePage(page));
        ASSERT_TRUE(book.exec(QStringLiteral("SELECT %1 FROM %2 NOT INDEXED LIMIT 1").arg(columns.first(), name)))
            << "the table's first page reads";
    }
    void lock() { ASSERT_TRUE(book.lock()); }

    void trigger(const char* action) const { child<QAction>(action)->trigger(); }
    void press(const char* button) const { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }

    QStringList statsFigures() const
    {
        QStringList out = cells(child<toolkit::ReportList>("超级列表框2"));
        const auto* bar = child<toolkit::BarChart>("柱状图控件1");
        for (int c = 0; c < bar->categoryCount(); ++c)
            for (int series = 0; series < bar->seriesCount(); ++series)
                if (bar->value(series, c) != 0)
                    out << QStringLiteral("bar %1/%2: %3").arg(series).arg(c).arg(bar->value(series, c));
        const auto* pie = child<toolkit::PieChart>("饼形图控件1");
        for (int slice = 0; slice < pie->sliceCount(); ++slice)
            if (pie->value(slice) != 0)
                out << QStringLiteral("pie %1: %2").arg(slice).arg(pie->value(slice));
        return out;
    }
    QStringList trendFigures() const
    {
        QStringList out;
        const auto* chart = child<toolkit::LineChart>("收支走势图");
        for (int series = 0; series < chart->seriesCount(); ++series)
            for (int point = 0; point < 12; ++point)
                if (chart->value(series, point) != 0)
                    out << QStringLiteral("%1/%2: %3").arg(series).arg(point).arg(chart->value(series, point));
        return out;
    }
    QStringList overviewFigures() const
    {
        return cells(child<toolkit::ReportList>("超级列表框2")) + cells(child<toolkit::ReportList>("超级列表框3")) +
               cells(child<toolkit::ReportList>("超级列表框4")) + items(child<QComboBox>("组合框1"));
    }

    // The bank overview with its one loan current.
    void overviewWithLoanPicked() const
    {
        pressBankOverview();
        pick(child<toolkit::ReportList>("超级列表框3"), 0);
    }
    // The ledger listed whole, its first entry picked.
    void ledgerWithEntryPicked() const
    {
        trigger("tool明细浏览");
        QTRY_VERIFY_WITH_TIMEOUT(!main->ledgerView().isReading(), 20000);
        pick(child<toolkit::ReportList>("超级列表框1"), 0);
    }

    // What a dialog shows, taken while it is open; run drives it inside.
    QStringList inDialog(const std::function<void()>& open, const std::function<QStringList(QWidget*)>& drive)
    {
        QStringList shown;
        onWindow = [&](QWidget* w) { shown = drive(w); };
        open();
        onWindow = nullptr;
        return shown;
    }
};

QStringList entryBoxes(QWidget* w)
{
    QStringList out;
    for (const char* box : {"组合框1", "组合框2", "组合框3", "组合框4"})
        if (!combo(w, box)->currentText().isEmpty())
            out << combo(w, box)->currentText();
    if (!edit(w, "编辑框1")->text().isEmpty())
        out << edit(w, "编辑框1")->text();
    return out;
}

// A view whose command sets it up and whose "确 定" reads the book.
std::function<QStringList(WholeReadsTest&, const std::function<void()>&)> viewThenButton(
    const char* command, const char* button, QStringList (WholeReadsTest::*figures)() const)
{
    return [=](WholeReadsTest& t, const std::function<void()>& breakBook) {
        t.trigger(command);
        breakBook();
        t.press(button);
        return (t.*figures)();
    };
}

const ReadCase kCases[] = {
    {"monthly statistics by reason", "收支表", nullptr,
     viewThenButton("action月统计", "按钮2", &WholeReadsTest::statsFigures)},
    {"monthly statistics by member", "收支表", nullptr,
     viewThenButton("action成员月统计", "按钮3", &WholeReadsTest::statsFigures)},
    {"yearly statistics", "收支表", nullptr, viewThenButton("action年统计", "按钮1", &WholeReadsTest::statsFigures)},
    {"income and expense trend", "收支表", nullptr,
     viewThenButton("tool收支走势", "按钮4", &WholeReadsTest::trendFigures)},
    {"spending trend", "收支表", nullptr, viewThenButton("tool支出趋势", "按钮5", &WholeReadsTest::trendFigures)},
    {"bank overview", "存贷", nullptr,
     [](WholeReadsTest& t, const auto& breakBook) {
         breakBook();
         t.pressBankOverview();
         return t.overviewFigures();
     }},
    {"bank detail", "存贷", nullptr,
     [](WholeReadsTest& t, const auto& breakBook) {
         t.pressBankOverview();
         breakBook();
         t.press("按钮6");
         return cells(t.child<toolkit::ReportList>("超级列表框2"));
     }},
    {"loan marked repaid", "借款", "标记失败。",
     [](WholeReadsTest& t, const auto& breakBook) {
         t.overviewWithLoanPicked();
         breakBook();
         t.trigger("action标记已还");
         return t.overviewFigures();
     }},
    {"loan edit load", "借款", nullptr,
     [](WholeReadsTest& t, const auto& breakBook) {
         t.overviewWithLoanPicked();
         breakBook();
         return t.inDialog([&] { t.trigger("action修改"); },
                           [](QWidget* w) {
                               QStringList shown;
                               for (const QString& text :
                                    {edit(w, "编辑框3")->text(), edit(w, "编辑框1")->text(), combo(w)->currentText()})
                                   if (!text.isEmpty())
                                       shown << text;
                               return shown;
                           });
     }},
    {"banks window", "银行", nullptr,
     [](WholeReadsTest& t, const auto& breakBook) {
         breakBook();
         return t.inDialog([&] { t.trigger("action管理"); }, [](QWidget* w) { return nodeTexts(tree(w)); });
     }},
    {"bank operation's bank box", "银行", nullptr,
     [](WholeReadsTest& t, const auto& breakBook) {
         breakBook();
         return t.inDialog([&] { t.trigger("action存款"); }, [](QWidget* w) { return items(combo(w)); });
     }},
    {"add-entry window's lists", "用户", nullptr,
     [](WholeReadsTest& t, const auto& breakBook) {
         breakBook();
         return t.inDialog([&] { t.trigger("action新增收支"); },
                           [](QWidget* w) {
                               // The fixed 家  庭 is no figure read from the book.
                               return items(combo(w)) + items(combo(w, "组合框2")) +
                                      items(combo(w, "组合框3")).mid(1);
                           });
     }},
    {"add-entry window's page change", "支出表", nullptr,
     [](WholeReadsTest& t, const auto& breakBook) {
         return t.inDialog([&] { t.trigger("action新增收支"); },
                           [&](QWidget* w) {
                               breakBook();
                               unit<QTabWidget>(w, "高级选择夹1")->setCurrentIndex(1);
                               return items(combo(w));
                           });
     }},
    {"edit-entry window's load", "收支表", nullptr,
     [](WholeReadsTest& t, const auto& breakBook) {
         t.ledgerWithEntryPicked();
         breakBook();
         return t.inDialog([&] { t.trigger("action修改收支"); }, entryBoxes);
     }},
    {"reasons window", "收入表", nullptr,
     [](WholeReadsTest& t, const auto& breakBook) {
         QStringList shown;
         t.onWindow = [&](QWidget* w) {
             if (QString::fromLatin1(w->metaObject()->className()) == QStringLiteral("AddEntryWindow")) {
                 breakBook();
                 click(w, "按钮3");
             } else {
                 shown = nodeTexts(tree(w));
             }
         };
         t.trigger("action新增收支");
         t.onWindow = nullptr;
         return shown;
     }},
};

class WholeReadsTableTest : public WholeReadsTest, public ::testing::WithParamInterface<ReadCase> {};

// The operation's own failure text, if it has one, then the unreadable book, once.
QStringList told(const ReadCase& view)
{
    QStringList expected;
    if (view.failureText)
        expected << s(view.failureText);
    return expected << store::unreadableBookText();
}

void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.name;
}

TEST_P(WholeReadsTableTest, ABookLockedPastTheBusyTimeoutShowsNoFiguresAndSaysSoOnce)
{
    const ReadCase& view = GetParam();
    ASSERT_FALSE(view.run(*this, [] {}).isEmpty()) << "the view shows figures while the book reads";
    ASSERT_FALSE(messages.contains(store::unreadableBookText()));
    messages.clear();

    // The wait shows the busy pointer, and the message that ends it the ordinary one.
    App::bindBook();
    const std::function<void()> bound = store::lockWaitHandler();
    bool waitedBusy = false;
    toolkit::Shell::setMessageHandler([&](const QString& text) {
        messages << text;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "pointer at: " << text.toStdString();
    });
    store::setLockWaitHandler([&] {
        bound();
        waitedBusy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    const QStringList shown = view.run(*this, [this] { lock(); });
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    EXPECT_EQ(messages, told(view));
    EXPECT_TRUE(waitedBusy);

    // Once the other program lets go, the same press shows the figures again.
    ASSERT_TRUE(book.unlock());
    messages.clear();
    EXPECT_FALSE(view.run(*this, [] {}).isEmpty());
    EXPECT_FALSE(messages.contains(store::unreadableBookText()));
}

TEST_P(WholeReadsTableTest, ADamagedPageShowsNoFiguresAndSaysSoOnce)
{
    const ReadCase& view = GetParam();
    ASSERT_FALSE(view.run(*this, [] {}).isEmpty()) << "the view shows figures while the book reads";
    ASSERT_FALSE(messages.contains(store::unreadableBookText()));
    messages.clear();

    const QStringList shown = view.run(*this, [&] { damage(view.damagedTable); });
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    EXPECT_EQ(messages, told(view));
}

INSTANTIATE_TEST_SUITE_P(Views, WholeReadsTableTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::to_string(info.index); });

// The windows that list a whole table into a box or tree, the login and operators windows with them.
std::vector<ReadCase> partWayCases()
{
    std::vector<ReadCase> out;
    for (const char* name : {"banks window", "bank operation's bank box", "add-entry window's lists",
                             "add-entry window's page change", "reasons window"})
        out.push_back(*std::find_if(std::begin(kCases), std::end(kCases),
                                    [name](const ReadCase& c) { return std::string_view(c.name) == name; }));
    out.push_back({"operators window", "用户", nullptr, [](WholeReadsTest& t, const auto& breakBook) {
                       breakBook();
                       return t.inDialog([&] { t.trigger("action密码"); }, [](QWidget* w) { return nodeTexts(tree(w)); });
                   }});
    out.push_back({"login window", "用户", nullptr, [](WholeReadsTest&, const auto& breakBook) {
                       breakBook();
                       LoginWindow login;
                       login.show();
                       return items(combo(&login));
                   }});
    return out;
}

class PartWayReadTest : public WholeReadsTableTest {};

// A table is read whole before its first row is handed out: a read that fails after the rows of
// its first pages shows none of them.
TEST_P(PartWayReadTest, ShowsNoneOfTheRowsReadBeforeAndSaysSoOnce)
{
    const ReadCase& view = GetParam();
    const QStringList shown = view.run(*this, [&] { damagePartWay(view.damagedTable); });
    EXPECT_TRUE(shown.isEmpty()) << shown.size() << " rows shown";
    EXPECT_EQ(messages, told(view));
}

INSTANTIATE_TEST_SUITE_P(Fills, PartWayReadTest, ::testing::ValuesIn(partWayCases()),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(WholeReadsTest, ALockShorterThanTheBusyTimeoutShowsTheBusyPointerWhileItLasts)
{
    const testbook::ShortBusyTimeout waitsLongEnough(5000);
    App::bindBook();
    const std::function<void()> bound = store::lockWaitHandler();
    // The other program lets go once the press has begun to wait for it.
    store::setLockWaitHandler([&] {
        bound();
        EXPECT_TRUE(book.unlock());
    });
    trigger("action年统计");
    lock();
    press("按钮1");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_FALSE(statsFigures().isEmpty());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The first pass of the event loop after the wait gives the pointer back.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WholeReadsTest, AnEntryOrLoanThatCouldNotBeLoadedIsNotOverwrittenOnceTheBookReadsAgain)
{
    const QList<QVariantList> entries = query(s("SELECT * FROM 收支表 ORDER BY 编号"));
    const QList<QVariantList> loans = query(s("SELECT * FROM 借款 ORDER BY 编号"));
    // The window opens on the locked book; the other program lets go before OK.
    auto okOnceReadable = [&](const char* ok) {
        onWindow = [this, ok](QWidget* w) {
            ASSERT_TRUE(book.unlock());
            click(w, ok);
        };
    };

    ledgerWithEntryPicked();
    okOnceReadable("按钮1");
    lock();
    trigger("action修改收支");
    EXPECT_EQ(messages, QStringList({store::unreadableBookText(), s("收支情况修改失败。")}));

    messages.clear();
    overviewWithLoanPicked();
    okOnceReadable("按钮3");
    lock();
    trigger("action修改");
    EXPECT_EQ(messages, QStringList({store::unreadableBookText(), s("借出修改失败。")}));

    EXPECT_EQ(query(s("SELECT * FROM 收支表 ORDER BY 编号")), entries);
    EXPECT_EQ(query(s("SELECT * FROM 借款 ORDER BY 编号")), loans);
}

TEST_F(WholeReadsTest, AReasonTheBookCouldNotBeSearchedForIsNotAdded)
{
    const QList<QVariantList> reasons = query(s("SELECT * FROM 收入表"));
    // The other program lets go once the search has failed, while a save would be waiting.
    int waits = 0;
    store::setLockWaitHandler([&] {
        if (++waits == 2) {
            EXPECT_TRUE(book.unlock());
        }
    });
    onWindow = [&](QWidget* w) {
        if (QString::fromLatin1(w->metaObject()->className()) == QStringLiteral("AddEntryWindow")) {
            click(w, "按钮3");
            return;
        }
        edit(w, "编辑框1")->setText(s("工资"));
        lock();
        click(w, "按钮1");
        EXPECT_TRUE(nodeTexts(tree(w)).isEmpty());
    };
    trigger("action新增收支");
    EXPECT_EQ(messages, QStringList({store::unreadableBookText()}));
    book.unlock();
    EXPECT_EQ(query(s("SELECT * FROM 收入表")), reasons);
}

// A search the book could not make is told as that, once, never as a name that is not there, and
// writes nothing.
struct SearchCase {
    const char* name;
    const char* opener;  // the command that opens the window
    std::function<void(WholeReadsTest&, QWidget*)> search;  // locks the book, then searches
};

const SearchCase kSearches[] = {
    {"reasons window, delete", "action新增收支",
     [](WholeReadsTest& t, QWidget* w) {
         if (QString::fromLatin1(w->metaObject()->className()) == QStringLiteral("AddEntryWindow")) {
             click(w, "按钮3");
             return;
         }
         edit(w, "编辑框1")->setText(s("工资"));
         t.lock();
         click(w, "按钮3");
     }},
    {"banks window, add", "action管理",
     [](WholeReadsTest& t, QWidget* w) {
         edit(w, "编辑框1")->setText(s("新银行"));
         t.lock();
         click(w, "按钮1");
     }},
    {"banks window, delete", "action管理",
     [](WholeReadsTest& t, QWidget* w) {
         edit(w, "编辑框1")->setText(s("工商银行"));
         t.lock();
         click(w, "按钮2");
     }},
    {"operators window, choosing", "action密码",
     [](WholeReadsTest& t, QWidget* w) {
         t.lock();
         selectNode(tree(w), s("张三"));
     }},
    {"operators window, delete", "action密码",
     [](WholeReadsTest& t, QWidget* w) {
         edit(w, "编辑框3")->setText(s("张三"));
         edit(w, "编辑框4")->setText(s("pw"));
         t.lock();
         click(w, "按钮3");
     }},
};

class UnreadableSearchTest : public WholeReadsTest, public ::testing::WithParamInterface<SearchCase> {};

void PrintTo(const SearchCase& c, std::ostream* out)
{
    *out << c.name;
}

TEST_P(UnreadableSearchTest, IsToldAsAnUnreadableBookAndWritesNothing)
{
    const SearchCase& search = GetParam();
    const QString everything = s("SELECT (SELECT group_concat(用户) FROM 用户), (SELECT group_concat(银行) FROM 银行), "
                                 "(SELECT group_concat(项目) FROM 收入表)");
    const QList<QVariantList> before = query(everything);
    onWindow = [&](QWidget* w) { search.search(*this, w); };
    trigger(search.opener);
    EXPECT_EQ(messages, QStringList({store::unreadableBookText()}));
    ASSERT_TRUE(book.unlock());
    EXPECT_EQ(query(everything), before);
}

INSTANTIATE_TEST_SUITE_P(Windows, UnreadableSearchTest, ::testing::ValuesIn(kSearches),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(WholeReadsTest, ALoginWindowThatCannotSearchForTheOperatorChosenSaysSo)
{
    LoginWindow login;
    login.show();
    ASSERT_TRUE(messages.isEmpty());
    lock();
    chooseItem(combo(&login), 0);
    EXPECT_EQ(messages, QStringList({store::unreadableBookText()}));
}

} // namespace
