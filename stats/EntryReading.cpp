#include "stats/EntryReading.h"

#include <algorithm>

#include "store/RecordSet.h"
#include "store/Rows.h"
#include "store/Tables.h"

namespace stats {

std::vector<StatsEntry> readEntries(store::RecordSet& records, const QString& groupField)
{
    std::vector<StatsEntry> entries;
    entries.reserve(size_t(std::max(records.recordCount(), 0)));
    // Each row is read over the row before, so a text that repeats is shared, not made again.
    StatsEntry entry;
    store::readRows(records, [&] {
        entry.amount = 0;
        records.readFloat(store::field::金额, entry.amount);
        if (!records.readText(store::field::收支, entry.kind))
            entry.kind.clear();
        if (!groupField.isEmpty() && !records.readText(groupField, entry.group))
            entry.group.clear();
        entries.push_back(entry);
    });
    return entries;
}

} // namespace stats
