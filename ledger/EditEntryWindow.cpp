#include "ledger/EditEntryWindow.h"

#include "frame/WholeReads.h"
#include "ledger/StoredEntry.h"
#include "store/Book.h"
#include "toolkit/Combo.h"
#include "toolkit/Shell.h"
#include "toolkit/TabStrip.h"
#include "ui_EditEntryWindow.h"

using store::Condition;
using toolkit::Shell;

EditEntryWindow::EditEntryWindow(const QString& key, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::EditEntryWindow>())
    , m_key(key)
{
    ui->setupUi(this);
    move(50, 50);
    m_form = EntryForm{ui->高级选择夹1, ui->日期框1, ui->组合框1, ui->组合框2,
                       ui->编辑框1,     ui->组合框3, ui->组合框4, ui->编辑框2};
    m_form.prepare();
    connect(ui->按钮1, &QPushButton::clicked, this, &EditEntryWindow::onOkClicked);
    connect(ui->按钮2, &QPushButton::clicked, this, &EditEntryWindow::onCancel);
    onLoad();
    // From the first change on, the date box decides 日期, 月份 and 年份.
    connect(ui->日期框1, &QDateEdit::dateChanged, this, [this] { m_form.keptDate.reset(); });
}

EditEntryWindow::~EditEntryWindow() = default;

void EditEntryWindow::onLoad()
{
    frame::WholeReads reads(this);
    store::openBook(数据库连接, 记录集);
    记录集.openTable(store::table::收支表);
    // With no current row in the ledger list the key is empty and no entry is found.
    记录集.find(Condition(store::field::编号, m_key));
    // An entry that could not be read is not edited: an OK would write the empty boxes over it
    // once the book reads again. Without its key every OK fails plainly.
    if (!reads.whole())
        m_key.clear();

    const StoredEntry entry = StoredEntry::read(记录集);
    toolkit::setComboText(ui->组合框1, entry.reason);
    toolkit::setComboText(ui->组合框2, entry.member);
    // The shortest text that reads back as the same stored amount, so an unchanged OK keeps it.
    ui->编辑框1->setText(entry.amountText());
    toolkit::setComboText(ui->组合框3, entry.beneficiary);
    toolkit::setComboText(ui->组合框4, entry.plan);
    ui->编辑框2->setPlainText(entry.remark);
    toolkit::setCurrentPage(ui->高级选择夹1, entry.kind == QStringLiteral("支出") ? 1 : 0);
    if (entry.date.isValid())
        ui->日期框1->setDate(entry.date.date());
    EntryForm::KeptDate kept{entry.date, QString(), QString()};
    记录集.readText(store::field::月份, kept.month);
    记录集.readText(store::field::年份, kept.year);
    m_form.keptDate = kept;
}

void EditEntryWindow::onOkClicked()
{
    记录集.find(Condition(store::field::编号, m_key));
    if (runEntryWriteChain(记录集, m_form) == 1 && 记录集.saveRecord() == 1)
        Shell::messageBox(QStringLiteral("收支情况修改成功。"), this);
    else
        Shell::messageBox(QStringLiteral("收支情况修改失败。"), this);
}

void EditEntryWindow::onCancel()
{
    Shell::closeWindow(this);
}
