#pragma once

#include <QDateTime>
#include <QString>

namespace store {
class RecordSet;
}

// One row of 收支表 as the ledger view and the edit window read it. A row starts empty, so a
// field without a value reads as nothing rather than as the row before's.
struct StoredEntry {
    qint64 number = 0;
    QString kind;
    QString reason;
    QString member;
    QString beneficiary;
    QString plan;
    QString remark;
    float amount = 0.0f;
    bool hasAmount = false;
    QDateTime date;

    // The current row's fields; with no current row every field stays empty.
    static StoredEntry read(store::RecordSet& records);
    // The amount as a box or a cell shows it: empty when the row holds none.
    QString amountText() const;
};
