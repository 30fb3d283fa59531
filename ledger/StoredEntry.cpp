/*
 * Reads the current row of a record set into a StoredEntry one field at a time, and turns its
 * amount into display text.
 */
#include "ledger/StoredEntry.h"

#include "store/RecordSet.h"
#include "store/Tables.h"
#include "toolkit/values/Values.h"

StoredEntry StoredEntry::read(store::RecordSet& records)
{
    namespace field = store::field;
    StoredEntry entry;
    records.readInteger(field::编号, entry.number);
    records.readText(field::收支, entry.kind);
    records.readText(field::事由, entry.reason);
    records.readText(field::支配人员, entry.member);
    records.readText(field::受益范围, entry.beneficiary);
    records.readText(field::计划, entry.plan);
    records.readText(field::补充说明, entry.remark);
    records.readFloat(field::金额, entry.amount);
    // A float read gives 0 for a field without a value; its text tells the two apart.
    QString stored;
    // A stored 0 has non-empty text, so it counts as held; a field with no value gives 0 and empty
    // text, so it does not.
    entry.hasAmount = entry.amount != 0.0f || (records.readText(field::金额, stored) && !stored.isEmpty());
    records.readDate(field::日期, entry.date);
    return entry;
}

QString StoredEntry::amountText() const
{
    // A held 0 still shows as text; an amount that is not held shows as empty, not as 0.
    return hasAmount ? values::toText(amount) : QString();
}
