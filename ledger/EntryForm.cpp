/*
 * Supplies the entry form's shared behaviour: preparing its boxes, naming the current kind from
 * the tab caption, mapping a kind to its reason table, and writing an entry. While keptDate is
 * set, the write chain takes the date, 月份 and 年份 from it. Otherwise it derives all three from the
 * date box at midnight.
 */
#include "ledger/EntryForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "store/Tables.h"
#include "store/WriteChain.h"
#include "toolkit/Combo.h"
#include "toolkit/TabStrip.h"
#include "toolkit/values/Values.h"

void EntryForm::prepare() const
{
    for (QComboBox* box : {组合框1, 组合框2, 组合框3, 组合框4})
        toolkit::prepareCombo(box);
    日期框1->setDate(QDate::currentDate());
    // The window opens with the focus in its first box, not on the tab strip above it.
    日期框1->setFocus();
}

QString EntryForm::kindText() const
{
    return toolkit::tabCaption(高级选择夹1, 高级选择夹1->currentIndex());
}

QString reasonTable(const QString& kind)
{
    if (kind == QStringLiteral("收入"))
        return store::table::收入表;
    if (kind == QStringLiteral("支出"))
        return store::table::支出表;
    return QString();
}

namespace {
QDateTime boxDate(const EntryForm& form)
{
    // The time is fixed at midnight, so an entry dated from the box never carries a time of day.
    return QDateTime(form.日期框1->date(), QTime(0, 0));
}

QDateTime entryDate(const EntryForm& form)
{
    return form.keptDate ? form.keptDate->date : boxDate(form);
}

QString monthText(const EntryForm& form)
{
    // Taking 月份 from keptDate as well keeps the stored text even where it disagrees with the
    // stored date.
    return form.keptDate ? form.keptDate->month : values::toText(values::monthOf(boxDate(form)));
}

QString yearText(const EntryForm& form)
{
    return form.keptDate ? form.keptDate->year : values::toText(values::yearOf(boxDate(form)));
}
} // namespace

int runEntryWriteChain(store::RecordSet& records, const EntryForm& form)
{
    namespace field = store::field;
    return store::WriteChain(records)
        .text(field::收支, form.kindText())
        .date(field::日期, entryDate(form))
        .text(field::事由, toolkit::comboText(form.组合框1))
        .text(field::支配人员, toolkit::comboText(form.组合框2))
        .floatValue(field::金额, values::toAmount(form.编辑框1->text()))
        .text(field::受益范围, toolkit::comboText(form.组合框3))
        .text(field::计划, toolkit::comboText(form.组合框4))
        .text(field::补充说明, form.编辑框2->toPlainText())
        .text(field::月份, monthText(form))
        .text(field::年份, yearText(form))
        .result();
}
