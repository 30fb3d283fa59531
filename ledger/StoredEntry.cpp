#include "ledger/StoredEntry.h"

#include "store/RecordSet.h"
#include "toolkit/values/Values.h"

StoredEntry StoredEntry::read(store::RecordSet& records)
{
    StoredEntry entry;
    records.readInteger("编号", entry.number);
    records.readText("收支", entry.kind);
    records.readText("事由", entry.reason);
    records.readText("支配人员", entry.member);
    records.readText("受益范围", entry.beneficiary);
    records.readText("计划", entry.plan);
    records.readText("补充说明", entry.remark);
    records.readFloat("金额", entry.amount);
    // A float read gives 0 for a field without a value; its text tells the two apart.
    QString stored;
    entry.hasAmount = entry.amount != 0.0f || (records.readText("金额", stored) && !stored.isEmpty());
    records.readDate("日期", entry.date);
    return entry;
}

QString StoredEntry::amountText() const
{
    return hasAmount ? values::toText(amount) : QString();
}
