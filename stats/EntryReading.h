#pragma once

#include <QString>
#include <vector>

#include "stats/MonthStats.h"

namespace store {
class RecordSet;
}

namespace stats {

// The rows the open table lets through, in its order: 金额, 收支 and, when one is named, the
// grouping field. An amount that does not read is 0 and a text that does not read is empty.
std::vector<StatsEntry> readEntries(store::RecordSet& records, const QString& groupField = QString());

} // namespace stats
