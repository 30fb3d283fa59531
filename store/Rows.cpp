/*
 * Loops that make a row current, take the count once, then call readRow and move on for each row,
 * reporting whether every read succeeded.
 */
#include "store/Rows.h"

#include "store/RecordSet.h"

namespace store {

namespace {

bool readCounted(RecordSet& records, int skipped, const std::function<void()>& readRow)
{
    // A count of 5 with 1 row skipped reads 4 rows; a failed count gives 0, so the loop reads
    // nothing.
    const int count = records.recordCount() - skipped;
    for (int i = 0; i < count; ++i) {
        readRow();
        records.moveNext();
    }
    return !records.readFailed();
}

} // namespace

bool readRows(RecordSet& records, const std::function<void()>& readRow)
{
    records.moveFirst();
    return readCounted(records, 0, readRow);
}

bool readOperatorRows(RecordSet& records, const std::function<void()>& readRow)
{
    records.skip(1);
    return readCounted(records, 1, readRow);
}

} // namespace store
