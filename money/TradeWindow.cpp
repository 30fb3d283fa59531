#include "money/TradeWindow.h"

#include "store/Book.h"
#include "store/WriteChain.h"
#include "toolkit/Shell.h"
#include "toolkit/values/Values.h"
#include "ui_TradeWindow.h"

using toolkit::Shell;
namespace field = store::field;

TradeWindow::TradeWindow(const QString& item, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TradeWindow>())
{
    ui->setupUi(this);
    move(50, 50);
    ui->日期框1->setDate(QDate::currentDate());
    ui->编辑框3->setText(item);
    // Two OK buttons share one spot; the one with the handler takes the clicks there.
    ui->按钮1->raise();
    connect(ui->按钮1, &QPushButton::clicked, this, &TradeWindow::onOkClicked);
    connect(ui->按钮4, &QPushButton::clicked, this, &TradeWindow::onCancel);
    onLoad();
}

TradeWindow::~TradeWindow() = default;

void TradeWindow::onLoad()
{
    // Every OK adds its row to the table opened here; a failed open leaves none, and OK then
    // ends at the add.
    store::openBookTable(数据库连接, 记录集, store::table::交易);
}

void TradeWindow::onOkClicked()
{
    // The row is added first; an empty box then ends the press without a word, and that row is
    // dropped unsaved by the next add or when the window goes.
    if (记录集.addRecord() != 1 || ui->编辑框1->text().isEmpty() || ui->编辑框3->text().isEmpty())
        return;
    const bool saved = store::WriteChain(记录集)
                           .text(field::项目, ui->编辑框3->text())
                           .date(field::日期, QDateTime(ui->日期框1->date(), QTime(0, 0)))
                           .text(field::备注, ui->编辑框2->text())
                           .floatValue(field::金额, values::toAmount(ui->编辑框1->text()))
                           .save() == 1;
    Shell::messageBox(saved ? QStringLiteral("交易成功。") : QStringLiteral("交易失败。"), this);
}

void TradeWindow::onCancel()
{
    // The command that opened the window clears the marks once it has closed, however it closed.
    Shell::closeWindow(this);
}
