#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace store {
class RecordSet;
}

// The units of the entry form that the add and edit windows share.
struct EntryForm {
    QTabWidget* 高级选择夹1;
    QDateEdit* 日期框1;
    QComboBox* 组合框1;
    QComboBox* 组合框2;
    QLineEdit* 编辑框1;
    QComboBox* 组合框3;
    QComboBox* 组合框4;
    QPlainTextEdit* 编辑框2;

    // The date fields of the entry being edited, written back as they were until the date box is
    // changed: a time of day, a missing date and 月份 and 年份 as stored survive an unchanged OK.
    struct KeptDate {
        QDateTime date;
        QString month;
        QString year;
    };
    std::optional<KeptDate> keptDate = std::nullopt;

    // Free-text boxes with no item chosen, today's date, the pages' short texts in place, the
    // focus in the date box.
    void prepare() const;
    // The short text of the current page: "收入" or "支出".
    QString kindText() const;
};

// The reason table of a kind: 收入表 or 支出表; empty for any other kind, which opens nothing.
QString reasonTable(const QString& kind);

// The ten writes of one entry into the current row, in order, each value read from its unit
// just before its write. Stops at the first write that fails; 1 when all ten took. An amount that
// is no finite single-precision number fails its write.
int runEntryWriteChain(store::RecordSet& records, const EntryForm& form);
