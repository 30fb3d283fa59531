/*
 * Runs the add-entry dialog. On creation it opens the book and fills the reason box from the
 * reason table of the current tab. It fills the member and beneficiary boxes from the operator
 * rows. Switching tabs refills the reason box from the other kind's table through the same record
 * set. OK opens the ledger table, adds a row, writes the form into it through the entry write
 * chain, and reports success or failure in a message box, leaving the dialog open for the next
 * entry.
 */
#include "ledger/AddEntryWindow.h"

#include "frame/WholeReads.h"
#include "ledger/ReasonsWindow.h"
#include "store/Book.h"
#include "store/Rows.h"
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
    // The form's eight units, in the order EntryForm declares them; prepare then sets their
    // starting state.
    m_form = EntryForm{ui->高级选择夹1, ui->日期框1, ui->组合框1, ui->组合框2,
                       ui->编辑框1,     ui->组合框3, ui->组合框4, ui->编辑框2};
    m_form.prepare();
    // Set before the page-change hook is connected, so this does not run onTabChanged.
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
    // A book that opens but does not read is told, and fills no box.
    frame::WholeReads reads(this);
    store::openBook(数据库连接, 记录集);
    记录集.openTable(reasonTable(kindText()));
    addReasonItems();
    记录集.close();

    记录集.openTable(store::table::用户);
    // The beneficiary box starts with the household entry ahead of the operators; the member box
    // lists operators only.
    toolkit::addComboItem(ui->组合框3, QStringLiteral("家  庭"));
    store::readOperatorRows(记录集, [this] {
        QString name;
        记录集.readText(store::field::用户, name);
        toolkit::addComboItem(ui->组合框2, name);
        toolkit::addComboItem(ui->组合框3, name);
    });
    记录集.close();
    if (!reads.whole()) {
        // The reasons may have read before the operators failed.
        toolkit::clearComboItems(ui->组合框1);
        toolkit::clearComboItems(ui->组合框2);
    }
}

void AddEntryWindow::onTabChanged()
{
    frame::WholeReads reads(this);
    记录集.openTable(reasonTable(kindText()));
    toolkit::clearComboItems(ui->组合框1);
    addReasonItems();
}

void AddEntryWindow::addReasonItems()
{
    store::readRows(记录集, [this] {
        QString reason;
        记录集.readText(store::field::项目, reason);
        toolkit::addComboItem(ui->组合框1, reason);
    });
}

void AddEntryWindow::onEditReasons()
{
    ReasonsWindow reasons(this);
    Shell::loadWindow(&reasons, true);
}

void AddEntryWindow::onOkClicked()
{
    store::openBookTable(数据库连接, 记录集, store::table::收支表);
    // Any result other than 1 fails here, before the write chain runs.
    if (记录集.addRecord() != 1) {
        Shell::messageBox(QStringLiteral("收支情况添加失败。"), this);
        return;
    }
    if (runEntryWriteChain(记录集, m_form) == 1 && 记录集.saveRecord() == 1)
        Shell::messageBox(QStringLiteral("收支情况添加成功。"), this);
    else
        Shell::messageBox(QStringLiteral("收支情况添加失败。"), this);
}

void AddEntryWindow::onCancel()
{
    Shell::closeWindow(this);
}
