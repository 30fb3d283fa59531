#include "money/BanksWindow.h"

#include "frame/WholeReads.h"
#include "store/Book.h"
#include "store/Rows.h"
#include "store/WriteChain.h"
#include "toolkit/Shell.h"
#include "toolkit/Tree.h"
#include "ui_BanksWindow.h"

using store::Condition;
using toolkit::Shell;
namespace field = store::field;

BanksWindow::BanksWindow(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::BanksWindow>())
{
    ui->setupUi(this);
    move(50, 50);
    toolkit::onTreeSelectionChanged(ui->树型框1, this, [this] { onTreeSelect(); });
    connect(ui->按钮1, &QPushButton::clicked, this, &BanksWindow::onAddClicked);
    connect(ui->按钮2, &QPushButton::clicked, this, &BanksWindow::onDeleteClicked);
    connect(ui->按钮3, &QPushButton::clicked, this, &BanksWindow::onExit);
    // Typing starts in the bank box, not in the tree before it.
    ui->编辑框1->setFocus();
    onLoad();
}

BanksWindow::~BanksWindow() = default;

void BanksWindow::onLoad()
{
    reloadBankTree();
}

void BanksWindow::reloadBankTree()
{
    toolkit::clearTree(ui->树型框1);
    // The table opens only after a good open; otherwise the tree stays empty. The rows come
    // whole or not at all, so a tree that could not be read stays empty too, and is told.
    frame::WholeReads reads(this);
    store::openBookTable(数据库连接, 记录集, store::table::银行);
    store::readRows(记录集, [this] {
        QString bank;
        记录集.readText(field::银行, bank);
        toolkit::addTreeItem(ui->树型框1, bank);
    });
    数据库连接.command(4);
}

void BanksWindow::onTreeSelect()
{
    ui->编辑框1->setText(toolkit::currentTreeText(ui->树型框1));
}

void BanksWindow::onAddClicked()
{
    const QString bank = ui->编辑框1->text();
    // A bank without a name could never be chosen apart from the empty selector.
    if (bank.isEmpty())
        return;
    frame::WholeReads reads(this);
    store::openBookTable(数据库连接, 记录集, store::table::银行);
    记录集.moveFirst();
    const bool found = 记录集.find(Condition(field::银行, bank)) == 1;
    // A name the book could not be searched for may be there already: nothing is added, and the
    // book is told as unreadable.
    if (!reads.whole()) {
        toolkit::clearTree(ui->树型框1);
        return;
    }
    if (found) {
        Shell::messageBox(QStringLiteral("你已经有该银行记录。"), this);
    } else {
        // The row is stored only when its name was written and saved.
        const bool added =
            记录集.addRecord() == 1 && store::WriteChain(记录集).text(field::银行, bank).save() == 1;
        if (!added)
            Shell::messageBox(QStringLiteral("添加失败。"), this);
    }
    reloadBankTree();
    ui->编辑框1->clear();
}

void BanksWindow::onDeleteClicked()
{
    const QString bank = ui->编辑框1->text();
    frame::WholeReads reads(this);
    store::openBookTable(数据库连接, 记录集, store::table::银行);
    const bool found = 记录集.find(Condition(field::银行, bank)) == 1;
    // A book that could not be searched is told as such, not as a bank that is not there.
    if (!reads.whole()) {
        toolkit::clearTree(ui->树型框1);
        return;
    }
    if (!found || 记录集.deleteRecord() != 1) {
        Shell::messageBox(QStringLiteral("删除失败!"), this);
        return;
    }
    reloadBankTree();
    Shell::messageBox(QStringLiteral("删除") + bank + QStringLiteral("成功。"), this);
}

void BanksWindow::onExit()
{
    Shell::closeWindow(this);
}
