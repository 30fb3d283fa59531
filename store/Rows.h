#pragma once

#include <functional>

namespace store {

class RecordSet;

// The reading loop: the first row made current, the count read once, then readRow on each row
// in turn. True when the rows were read whole; false after a failed read, when the rows read
// (none) do not mean an empty table.
bool readRows(RecordSet& records, const std::function<void()>& readRow);

// The same over the operators of 用户: the exit-record row (the first) skipped, one row fewer read.
bool readOperatorRows(RecordSet& records, const std::function<void()>& readRow);

} // namespace store
