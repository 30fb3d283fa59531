#include "login/UsersWindow.h"

#include "frame/WholeReads.h"
#include "store/Book.h"
#include "store/PasswordHash.h"
#include "store/Rows.h"
#include "store/WriteChain.h"
#include "toolkit/Combo.h"
#include "toolkit/Shell.h"
#include "toolkit/Tree.h"
#include "ui_UsersWindow.h"

using store::Condition;
using store::kExitRecord;
using toolkit::Shell;
namespace field = store::field;

UsersWindow::UsersWindow(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::UsersWindow>())
{
    ui->setupUi(this);
    move(50, 50);
    toolkit::prepareCombo(ui->组合框1);
    const QStringList levels{QStringLiteral("超级管理员"), QStringLiteral("管理员"), QStringLiteral("操作员")};
    if (ui->组合框1->count() == 0)
        for (const QString& level : levels)
            toolkit::addComboItem(ui->组合框1, level);

    toolkit::onTreeSelectionChanged(ui->树型框1, this, [this] { onTreeSelect(); });
    connect(ui->按钮1, &QPushButton::clicked, this, &UsersWindow::onOkClicked);
    connect(ui->按钮3, &QPushButton::clicked, this, &UsersWindow::onDeleteClicked);
    connect(ui->按钮2, &QPushButton::clicked, this, &UsersWindow::onCancel);
    // Typing starts in the name box, not in the tree before it.
    ui->编辑框3->setFocus();
    onLoad();
}

UsersWindow::~UsersWindow() = default;

void UsersWindow::onLoad()
{
    Shell::enableVisualStyle(1);
    toolkit::clearTree(ui->树型框1);
    reloadUserTree();
}

void UsersWindow::reloadUserTree()
{
    // The rows come whole or not at all; an empty tree would pass for a book without operators,
    // so one that could not be read is told.
    frame::WholeReads reads(this);
    store::openBookTable(数据库连接, 记录集, store::table::用户);
    store::readOperatorRows(记录集, [this] {
        QString name;
        记录集.readText(field::用户, name);
        toolkit::addTreeItem(ui->树型框1, name);
    });
    数据库连接.command(4);
}

void UsersWindow::onTreeSelect()
{
    ui->编辑框1->clear();
    ui->编辑框2->clear();
    frame::WholeReads reads(this);
    store::openBookTable(数据库连接, 记录集, store::table::用户);
    const QString selected = toolkit::currentTreeText(ui->树型框1);
    const bool found = 记录集.find(Condition(field::用户, selected)) == 1;
    // A book that could not be searched is told as such, not as an operator who is not there.
    if (!reads.whole())
        return;
    if (found) {
        QString level;
        记录集.readText(field::级别, level);
        toolkit::setComboText(ui->组合框1, level);
        ui->编辑框3->setText(selected);
    } else {
        Shell::messageBox(QStringLiteral("失败!"), this);
    }
}

void UsersWindow::onOkClicked()
{
    frame::WholeReads reads(this);
    store::openBookTable(数据库连接, 记录集, store::table::用户);

    const QString name = ui->编辑框3->text();
    if (ui->编辑框2->text() != ui->编辑框1->text() || name.isEmpty()) {
        Shell::messageBox(QStringLiteral("你两次输入的密码不一致，请重新输入。"), this);
        ui->编辑框2->clear();
        ui->编辑框1->clear();
        return;
    }
    if (name == kExitRecord) {
        Shell::messageBox(QStringLiteral("新添加用户失败。"), this);
        return;
    }

    // A password that could not be hashed fails the add or change like a refused write.
    const std::optional<QString> hash = store::hashPassword(ui->编辑框1->text());

    记录集.moveFirst();
    if (记录集.find(Condition(field::用户, name)) == 1) {
        // Change: only the named operator's own password allows it, checked before any write.
        QString stored;
        记录集.readText(field::密码, stored);
        const bool changed = store::passwordMatches(stored, ui->编辑框4->text()) &&
                             store::WriteChain(记录集)
                                     .text(field::密码, hash)
                                     .text(field::级别, toolkit::comboText(ui->组合框1))
                                     .save() == 1;
        if (changed) {
            Shell::messageBox(QStringLiteral("修改成功。"), this);
        } else {
            Shell::messageBox(QStringLiteral("你输入的密码错误。"), this);
            ui->编辑框4->clear();
        }
        return;
    }

    // A find that could not read the book does not show that the name is new.
    if (!reads.whole())
        return;

    // Add: the row is stored only when every write took.
    const bool added = 记录集.addRecord() == 1 && store::WriteChain(记录集)
                                                     .text(field::密码, hash)
                                                     .text(field::用户, name)
                                                     .text(field::级别, toolkit::comboText(ui->组合框1))
                                                     .save() == 1;
    Shell::messageBox(added ? QStringLiteral("新添加用户成功。") : QStringLiteral("新添加用户失败。"), this);
    toolkit::clearTree(ui->树型框1);
    reloadUserTree();
    if (added)
        emit operatorAdded(name);
}

void UsersWindow::onDeleteClicked()
{
    frame::WholeReads reads(this);
    store::openBookTable(数据库连接, 记录集, store::table::用户);

    const QString name = ui->编辑框3->text();
    const bool found = name != kExitRecord && 记录集.find(Condition(field::用户, name)) == 1;
    if (!reads.whole())
        return;
    if (!found) {
        Shell::messageBox(QStringLiteral("删除失败!"), this);
        return;
    }
    // The window opens before anyone has logged in: deleting takes the operator's own password.
    QString stored;
    记录集.readText(field::密码, stored);
    if (!store::passwordMatches(stored, ui->编辑框4->text())) {
        Shell::messageBox(QStringLiteral("你输入的密码错误。"), this);
        ui->编辑框4->clear();
        return;
    }
    if (记录集.deleteRecord() != 1) {
        Shell::messageBox(QStringLiteral("删除失败!"), this);
        return;
    }
    toolkit::clearTree(ui->树型框1);
    reloadUserTree();
    Shell::messageBox(QStringLiteral("删除用户") + name + QStringLiteral("成功。"), this);
}

void UsersWindow::onCancel()
{
    Shell::closeWindow(this);
}
