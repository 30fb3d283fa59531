#include "ledger/EntryForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "store/RecordSet.h"
#include "toolkit/Combo.h"
#include "toolkit/TabStrip.h"
#include "toolkit/values/Values.h"

void EntryForm::prepare() const
{
    for (QComboBox* box : {组合框1, 组合框2, 组合框3, 组合框4})
        toolkit::prepareCombo(box);
    日期框1->setDate(QDate::currentDate());
}

QString EntryForm::kindText() const
{
    return toolkit::tabCaption(高级选择夹1, 高级选择夹1->currentIndex());
}

QString reasonTable(const QString& kind)
{
    if (kind == QStringLiteral("收入") || kind == QStringLiteral("支出"))
        return kind + QStringLiteral("表");
    return QString();
}

namespace {
int writeAmount(store::RecordSet& records, const QString& text)
{
    const std::optional<float> amount = values::toAmount(text);
    return amount ? records.writeFloat("金额", *amount) : 0;
}

QDateTime boxDate(const EntryForm& form)
{
    return QDateTime(form.日期框1->date(), QTime(0, 0));
}

QDateTime entryDate(const EntryForm& form)
{
    return form.keptDate ? form.keptDate->date : boxDate(form);
}

QString monthText(const EntryForm& form)
{
    return form.keptDate ? form.keptDate->month : values::toText(values::monthOf(boxDate(form)));
}

QString yearText(const EntryForm& form)
{
    return form.keptDate ? form.keptDate->year : values::toText(values::yearOf(boxDate(form)));
}
} // namespace

int runEntryWriteChain(store::RecordSet& records, const EntryForm& form)
{
    if (records.writeText("收支", form.kindText()) != 1)
        return 0;
    if (records.writeDate("日期", entryDate(form)) != 1)
        return 0;
    if (records.writeText("事由", toolkit::comboText(form.组合框1)) != 1)
        return 0;
    if (records.writeText("支配人员", toolkit::comboText(form.组合框2)) != 1)
        return 0;
    if (writeAmount(records, form.编辑框1->text()) != 1)
        return 0;
    if (records.writeText("受益范围", toolkit::comboText(form.组合框3)) != 1)
        return 0;
    if (records.writeText("计划", toolkit::comboText(form.组合框4)) != 1)
        return 0;
    if (records.writeText("补充说明", form.编辑框2->toPlainText()) != 1)
        return 0;
    if (records.writeText("月份", monthText(form)) != 1)
        return 0;
    if (records.writeText("年份", yearText(form)) != 1)
        return 0;
    return 1;
}
