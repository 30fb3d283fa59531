#include "money/LoanWindow.h"

#include <QKeyEvent>

#include "frame/WholeReads.h"
#include "store/Book.h"
#include "store/WriteChain.h"
#include "toolkit/Combo.h"
#include "toolkit/Shell.h"
#include "toolkit/values/Values.h"
#include "ui_LoanWindow.h"

using store::Condition;
using toolkit::Shell;
namespace field = store::field;

LoanWindow::LoanWindow(Mode mode, const QString& key, std::function<void()> rebuildOverview, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::LoanWindow>())
    , m_mode(mode)
    , m_key(key)
    , m_rebuildOverview(std::move(rebuildOverview))
{
    ui->setupUi(this);
    move(50, 50);
    toolkit::prepareCombo(ui->组合框1);
    ui->日期框1->setDate(QDate::currentDate());
    connect(ui->按钮1, &QPushButton::clicked, this, &LoanWindow::onLendOk);
    connect(ui->按钮2, &QPushButton::clicked, this, &LoanWindow::onBorrowOk);
    connect(ui->按钮3, &QPushButton::clicked, this, &LoanWindow::onEditOk);
    connect(ui->按钮4, &QPushButton::clicked, this, &LoanWindow::onCancel);
    connect(ui->按钮5, &QPushButton::clicked, this, &LoanWindow::onEditCancel);
    // Typing starts in the person box; the focus on a cancel button would let Space close the window.
    ui->编辑框3->setFocus();
    onLoad();
    // From the first change on, the date box decides 日期.
    connect(ui->日期框1, &QDateEdit::dateChanged, this, [this] { m_keptDate.reset(); });
}

LoanWindow::~LoanWindow() = default;

void LoanWindow::onLoad()
{
    // With no mode all five buttons stay shown. Of the three OKs on one spot the edit OK takes the
    // clicks: with no loan picked it writes nothing and says so.
    if (m_mode == Mode::None) {
        ui->按钮3->raise();
        return;
    }
    // One OK and one cancel of the mode stay on their spots.
    ui->按钮1->setVisible(m_mode == Mode::Lend);
    ui->按钮2->setVisible(m_mode == Mode::Borrow);
    ui->按钮3->setVisible(m_mode == Mode::Edit);
    ui->按钮4->setVisible(m_mode != Mode::Edit);
    ui->按钮5->setVisible(m_mode == Mode::Edit);
    if (m_mode == Mode::Lend)
        ui->透明标签1->setText(QStringLiteral("借出款维护"));
    else if (m_mode == Mode::Borrow)
        ui->透明标签1->setText(QStringLiteral("借入款维护"));
    else
        loadLoan();
}

void LoanWindow::loadLoan()
{
    frame::WholeReads reads(this);
    store::openBookTable(数据库连接, 记录集, store::table::借款);
    // A key that finds no row leaves no current row: the reads give nothing and every OK fails.
    记录集.find(Condition(field::编号, m_key));
    QString person;
    QString kind;
    QString repaid;
    float amount = 0.0f;
    QDateTime date;
    记录集.readText(field::姓名, person);
    记录集.readText(field::进出, kind);
    记录集.readText(field::备注, repaid);
    记录集.readFloat(field::金额, amount);
    记录集.readDate(field::日期, date);

    // The stored text as it is, also the empty one: no item is chosen for it.
    toolkit::setComboText(ui->组合框1, repaid);
    // The shortest text that reads back as the same stored amount, so an unchanged OK keeps it.
    ui->编辑框1->setText(values::toText(amount));
    ui->编辑框3->setText(person);
    if (date.isValid())
        ui->日期框1->setDate(date.date());
    m_keptDate = date;
    ui->透明标签1->setText(kind == QStringLiteral("借入") ? QStringLiteral("借入款修改") : QStringLiteral("借出款修改"));
    if (!reads.whole()) {
        // A loan that could not be read is not edited: an OK would write the empty boxes over it
        // once the book reads again. Without its key every OK fails plainly.
        m_key.clear();
        ui->编辑框1->clear();
    }
}

void LoanWindow::onLendOk()
{
    addLoan(QStringLiteral("借出"), QStringLiteral("借出款成功。"), QStringLiteral("借出款失败。"));
}

void LoanWindow::onBorrowOk()
{
    addLoan(QStringLiteral("借入"), QStringLiteral("借入款成功。"), QStringLiteral("借入款失败。"));
}

void LoanWindow::addLoan(const QString& kind, const QString& doneText, const QString& failedText)
{
    store::openBookTable(数据库连接, 记录集, store::table::借款);
    // The row is added first; an empty box then ends the press without a word, and that row is
    // dropped unsaved by the next add or when the window goes.
    if (记录集.addRecord() != 1 || ui->编辑框1->text().isEmpty() || ui->编辑框3->text().isEmpty())
        return;
    Shell::messageBox(saveLoan(kind) == 1 ? doneText : failedText, this);
}

void LoanWindow::onEditOk()
{
    // The loans list cannot change while this modal window is open: the key is still the row's.
    记录集.find(Condition(field::编号, m_key));
    const bool saved = saveLoan(titleKind()) == 1;
    Shell::messageBox(titleKind() + (saved ? QStringLiteral("修改成功。") : QStringLiteral("修改失败。")), this);
}

int LoanWindow::saveLoan(const QString& kind)
{
    const QDateTime date = m_keptDate ? *m_keptDate : QDateTime(ui->日期框1->date(), QTime(0, 0));
    return store::WriteChain(记录集)
        .text(field::姓名, ui->编辑框3->text())
        .date(field::日期, date)
        .text(field::备注, toolkit::comboText(ui->组合框1))
        .floatValue(field::金额, values::toAmount(ui->编辑框1->text()))
        .text(field::进出, kind)
        .save();
}

QString LoanWindow::titleKind() const
{
    // Characters, not bytes: "借入款修改" gives "借入".
    return ui->透明标签1->text().left(2);
}

void LoanWindow::onCancel()
{
    // The command that opened the window clears the marks once it has closed, however it closed.
    Shell::closeWindow(this);
}

void LoanWindow::onEditCancel()
{
    if (m_rebuildOverview)
        m_rebuildOverview();
    Shell::closeWindow(this);
}

void LoanWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape does what the cancel button on show does; in edit mode that rebuilds the overview.
    if (m_mode == Mode::Edit && event->matches(QKeySequence::Cancel)) {
        onEditCancel();
        return;
    }
    QDialog::keyPressEvent(event);
}
