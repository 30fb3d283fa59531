#include "stats/EntryReading.h"

#include "store/RecordSet.h"
#include "store/Rows.h"
#include "store/Tables.h"

namespace stats {

std::vector<StatsEntry> readEntries(store::RecordSet& records, const QString& groupField)
{
    std::vector<StatsEntry> entries;
    store::readRows(records, [&] {
        StatsEntry& entry = entries.emplace_back();
        records.readFloat(store::field::金额, entry.amount);
        records.readText(store::field::收支, entry.kind);
        if (!groupField.isEmpty())
            records.readText(groupField, entry.group);
    });
    return entries;
}

} // namespace stats
