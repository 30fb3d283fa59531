/*
 * Chains writes into a RecordSet's current row through step, which runs each write only while
 * every earlier one returned 1. save passes through the same gate.
 */
#include "store/WriteChain.h"

#include "store/RecordSet.h"

namespace store {

WriteChain::WriteChain(RecordSet& records)
    : m_records(records)
{
}

template <typename Write>
WriteChain& WriteChain::step(Write write)
{
    // The first result other than 1 sticks. If text gives 1 and floatValue(nullopt) gives 0, the
    // later date is skipped, and result() and save() both return 0.
    if (m_result == 1)
        m_result = write();
    return *this;
}

WriteChain& WriteChain::text(QAnyStringView field, const std::optional<QString>& value)
{
    // An empty optional fails the step with 0 and never calls writeText.
    return step([&] { return value ? m_records.writeText(field, *value) : 0; });
}

WriteChain& WriteChain::floatValue(QAnyStringView field, std::optional<float> value)
{
    return step([&] { return value ? m_records.writeFloat(field, *value) : 0; });
}

WriteChain& WriteChain::logical(QAnyStringView field, bool value)
{
    return step([&] { return m_records.writeLogical(field, value); });
}

WriteChain& WriteChain::date(QAnyStringView field, const QDateTime& value)
{
    return step([&] { return m_records.writeDate(field, value); });
}

int WriteChain::result() const
{
    return m_result;
}

int WriteChain::save()
{
    return step([&] { return m_records.saveRecord(); }).m_result;
}

} // namespace store
