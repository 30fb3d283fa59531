#pragma once

#include <QAnyStringView>
#include <QDateTime>
#include <QString>
#include <optional>

namespace store {

class RecordSet;

// Writes into the current row one after another, stopping at the first that fails: every later
// write and the save then do nothing. A value that could not be made (no hash, no amount) fails
// its step like a refused write.
class WriteChain {
public:
    explicit WriteChain(RecordSet& records);

    WriteChain& text(QAnyStringView field, const std::optional<QString>& value);
    WriteChain& floatValue(QAnyStringView field, std::optional<float> value);
    WriteChain& logical(QAnyStringView field, bool value);
    WriteChain& date(QAnyStringView field, const QDateTime& value);

    // 1 when every write took, else the first result that was not 1.
    int result() const;
    // Saves the row when every write took; returns what the save returned, else result().
    int save();

private:
    template <typename Write>
    WriteChain& step(Write write);

    RecordSet& m_records;
    int m_result = 1;
};

} // namespace store
