#include "ledger/ReasonsWindow.h"

#include "frame/WholeReads.h"
#include "ledger/AddEntryWindow.h"
#include "store/Book.h"
#include "store/Rows.h"
#include "store/WriteChain.h"
#include "toolkit/Shell.h"
#include "toolkit/Tree.h"
#include "ui_ReasonsWindow.h"

using store::Condition;
using toolkit::Shell;

ReasonsWindow::ReasonsWindow(AddEntryWindow* entryWindow)
    : QDialog(entryWindow)
    , ui(std::make_unique<Ui::ReasonsWindow>())
    , m_entryWindow(entryWindow)
{
    ui->setupUi(this);
    move(50, 50);
    toolkit::onTreeSelectionChanged(ui->树型框1, this, [this] { onTreeSelect(); });
    connect(ui->按钮1, &QPushButton::clicked, this, &ReasonsWindow::onAddClicked);
    connect(ui->按钮3, &QPushButton::clicked, this, &ReasonsWindow::onDeleteClicked);
    connect(ui->按钮2, &QPushButton::clicked, this, &ReasonsWindow::onCancel);
    onLoad();
}

ReasonsWindow::~ReasonsWindow() = default;

void ReasonsWindow::fillTree()
{
    store::readRows(记录集, [this] {
        QString reason;
        记录集.readText(store::field::项目, reason);
        toolkit::addTreeItem(ui->树型框1, reason);
    });
}

void ReasonsWindow::onLoad()
{
    frame::WholeReads reads(this);
    store::openBook(数据库连接, 记录集);
    // The table opens whatever the open returned; after a failed open it fails in turn.
    const QString kind = m_entryWindow->kindText();
    记录集.openTable(reasonTable(kind));
    fillTree();
    ui->透明标签1->setText(QStringLiteral("新增") + kind);
    ui->编辑框1->setText(m_entryWindow->reasonText());
    // Typing starts in the edit box. A focused tree would mark its first node as current, which
    // looks chosen while the buttons still work on the edit box's text.
    ui->编辑框1->setFocus();
}

void ReasonsWindow::onTreeSelect()
{
    ui->编辑框1->setText(toolkit::currentTreeText(ui->树型框1));
}

void ReasonsWindow::onAddClicked()
{
    const QString reason = ui->编辑框1->text();
    if (reason.isEmpty())
        return;
    frame::WholeReads reads(this);
    if (记录集.find(Condition(store::field::项目, reason)) == 1) {
        Shell::messageBox(QStringLiteral("你已经添加") + reason + QStringLiteral("！"), this);
        return;
    }
    // A reason the table could not be searched for may be there already: nothing is added.
    if (!reads.whole()) {
        toolkit::clearTree(ui->树型框1);
        return;
    }
    // A reason row is stored only with its text; a refused write leaves no empty row behind.
    if (记录集.addRecord() == 1)
        store::WriteChain(记录集).text(store::field::项目, reason).save();
    toolkit::clearTree(ui->树型框1);
    fillTree();
}

void ReasonsWindow::onDeleteClicked()
{
    const QString reason = ui->编辑框1->text();
    frame::WholeReads reads(this);
    const bool found = 记录集.find(Condition(store::field::项目, reason)) == 1;
    // A book that could not be searched is told as such, not as a reason that is not there.
    if (!reads.whole()) {
        toolkit::clearTree(ui->树型框1);
        return;
    }
    if (!found) {
        Shell::messageBox(QStringLiteral("查找") + reason + QStringLiteral("失败！"), this);
        return;
    }
    if (记录集.deleteRecord() != 1) {
        Shell::messageBox(QStringLiteral("删除") + reason + QStringLiteral("失败！"), this);
        return;
    }
    Shell::messageBox(QStringLiteral("删除") + reason + QStringLiteral("成功！"), this);
    ui->编辑框1->clear();
    toolkit::clearTree(ui->树型框1);
    fillTree();
}

void ReasonsWindow::onCancel()
{
    Shell::closeWindow(this);
}
