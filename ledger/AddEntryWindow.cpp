#include "ledger/AddEntryWindow.h"

#include "ledger/ReasonsWindow.h"
#include "store/Book.h"
#include "toolkit/Combo.h"
#include "toolkit/Shell.h"
#include "toolkit/TabStrip.h"
#include "ui_AddEntryWindow.h"

using toolkit::Shell;

AddEntryWindow::AddEntryWindow(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::AddEntryWindow>())
{
    ui->setupUi(this);
    move(50, 50);
    m_form = EntryForm{ui->高级选择夹1, ui->日期框1, ui->组合框1, ui->组合框2,
                       ui->编辑框1,     ui->组合框3, ui->组合框4, ui->编辑框2};
    m_form.prepare();
    toolkit::setCurrentPage(ui->高级选择夹1, 0);

    toolkit::onPageChanged(ui->高级选择夹1, this, [this] { onTabChanged(); });
    connect(ui->按钮3, &QPushButton::clicked, this, &AddEntryWindow::onEditReasons);
    connect(ui->按钮1, &QPushButton::clicked, this, &AddEntryWindow::onOkClicked);
    connect(ui->按钮2, &QPushButton::clicked, this, &AddEntryWindow::onCancel);
    onLoad();
}

AddEntryWindow::~AddEntryWindow() = default;

QString AddEntryWindow::kindText() const
{
    return m_form.kindText();
}

QString AddEntryWindow::reasonText() const
{
    return toolkit::comboText(ui->组合框1);
}

void AddEntryWindow::onLoad()
{
    // A failed open is not reported: the tables below then fail to open and the boxes stay empty.
    store::openBook(数据库连接, 记录集);
    记录集.openTable(reasonTable(kindText()), 2);
    记录集.moveFirst();
    int n = 记录集.recordCount();
    for (int i = 0; i < n; ++i) {
        QString reason;
        记录集.readText("项目", reason);
        toolkit::addComboItem(ui->组合框1, reason);
        记录集.moveNext();
    }
    记录集.close();

    记录集.openTable(QStringLiteral("用户"), 2);
    toolkit::addComboItem(ui->组合框3, QStringLiteral("家  庭"));
    记录集.skip(1);
    n = 记录集.recordCount();
    for (int i = 0; i < n - 1; ++i) {
        QString name;
        记录集.readText("用户", name);
        toolkit::addComboItem(ui->组合框2, name);
        toolkit::addComboItem(ui->组合框3, name);
        记录集.moveNext();
    }
    记录集.close();
}

void AddEntryWindow::onTabChanged()
{
    记录集.openTable(reasonTable(kindText()), 2);
    记录集.moveFirst();
    toolkit::clearComboItems(ui->组合框1);
    const int n = 记录集.recordCount();
    for (int i = 0; i < n; ++i) {
        QString reason;
        记录集.readText("项目", reason);
        toolkit::addComboItem(ui->组合框1, reason);
        记录集.moveNext();
    }
}

void AddEntryWindow::onEditReasons()
{
    ReasonsWindow reasons(this);
    Shell::loadWindow(&reasons, true);
}

void AddEntryWindow::onOkClicked()
{
    if (store::openBook(数据库连接, 记录集) == 1)
        记录集.openTable(QStringLiteral("收支表"), 2);
    if (记录集.addRecord() != 1) {
        Shell::messageBox(QStringLiteral("收支情况添加失败。"), 0, this);
        return;
    }
    if (runEntryWriteChain(记录集, m_form) == 1 && 记录集.saveRecord() == 1)
        Shell::messageBox(QStringLiteral("收支情况添加成功。"), 0, this);
    else
        Shell::messageBox(QStringLiteral("收支情况添加失败。"), 0, this);
}

void AddEntryWindow::onCancel()
{
    Shell::closeWindow(this);
}
