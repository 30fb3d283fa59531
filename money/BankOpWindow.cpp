#include "money/BankOpWindow.h"

#include <QDateTime>

#include "frame/WholeReads.h"
#include "money/BankChoices.h"
#include "store/Book.h"
#include "store/WriteChain.h"
#include "toolkit/Combo.h"
#include "toolkit/Shell.h"
#include "toolkit/values/Values.h"
#include "ui_BankOpWindow.h"

using toolkit::Shell;
namespace field = store::field;

namespace {

struct ModeTexts {
    const char16_t* title;
    const char16_t* kind;  // written to 存贷
    const char16_t* booked;
    const char16_t* failed;
};

const ModeTexts& textsOf(BankOpWindow::Mode mode)
{
    static const ModeTexts texts[] = {
        {u"银行存款维护", u"存款", u"存款成功。", u"存款失败。"},
        {u"银行取款维护", u"取款", u"取款成功。", u"取款失败。"},
        {u"银行贷款维护", u"贷款", u"贷款成功。", u"贷款失败。"},
    };
    return texts[int(mode)];
}

} // namespace

BankOpWindow::BankOpWindow(Mode mode, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::BankOpWindow>())
    , m_mode(mode)
{
    ui->setupUi(this);
    move(50, 50);
    toolkit::prepareCombo(ui->组合框1);
    ui->日期框1->setDate(QDate::currentDate());
    connect(ui->按钮1, &QPushButton::clicked, this, &BankOpWindow::onDepositOk);
    connect(ui->按钮2, &QPushButton::clicked, this, &BankOpWindow::onWithdrawOk);
    connect(ui->按钮3, &QPushButton::clicked, this, &BankOpWindow::onLoanOk);
    connect(ui->按钮4, &QPushButton::clicked, this, &BankOpWindow::onCancel);
    // Typing starts in the bank box; the focus on 取  消 would let Space close the window.
    ui->组合框1->setFocus();
    onLoad();
}

BankOpWindow::~BankOpWindow() = default;

void BankOpWindow::onLoad()
{
    // The three OK buttons lie on one spot: only the mode's own is seen.
    ui->按钮1->setVisible(m_mode == Mode::Deposit);
    ui->按钮3->setVisible(m_mode == Mode::Loan);
    ui->按钮2->setVisible(m_mode == Mode::Withdrawal);
    ui->透明标签1->setText(QString::fromUtf16(textsOf(m_mode).title));

    // A bank box that could not be read whole stays empty, and is told.
    frame::WholeReads reads(this);
    addBankChoices(数据库连接, 记录集, ui->组合框1);
}

void BankOpWindow::onDepositOk()
{
    book(Mode::Deposit);
}

void BankOpWindow::onWithdrawOk()
{
    book(Mode::Withdrawal);
}

void BankOpWindow::onLoanOk()
{
    book(Mode::Loan);
}

void BankOpWindow::book(Mode kind)
{
    const ModeTexts& texts = textsOf(kind);
    store::openBookTable(数据库连接, 记录集, store::table::存贷);
    // The row is added before the boxes are looked at. Left unsaved it is never stored: the next
    // open of the table, or the window going, drops it.
    if (记录集.addRecord() != 1)
        return;
    const QString amount = ui->编辑框1->text();
    if (amount.isEmpty())
        return;
    const QString bank = toolkit::comboText(ui->组合框1);
    if (bank.isEmpty())
        return;
    // An amount that is no finite single-precision number fails its write.
    const int saved = store::WriteChain(记录集)
                          .text(field::银行, bank)
                          .date(field::日期, QDateTime(ui->日期框1->date(), QTime(0, 0)))
                          .text(field::备注, ui->编辑框2->text())
                          .floatValue(field::金额, values::toAmount(amount))
                          .text(field::存贷, QString::fromUtf16(texts.kind))
                          .save();
    Shell::messageBox(QString::fromUtf16(saved == 1 ? texts.booked : texts.failed), this);
}

void BankOpWindow::onCancel()
{
    Shell::closeWindow(this);
}
