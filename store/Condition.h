#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace store {

// A find or filter condition: field='value' terms joined by "and". Values are bound, never
// spliced into SQL, so a name with an apostrophe is found like any other.
class Condition {
public:
    Condition() = default;  // the empty condition: as a filter it clears the filter
    Condition(const QString& field, const QString& value) { m_terms.emplace_back(field, value); }

    bool isEmpty() const { return m_terms.empty(); }
    const std::vector<std::pair<QString, QString>>& terms() const { return m_terms; }

    friend Condition operator&&(Condition a, const Condition& b)
    {
        a.m_terms.insert(a.m_terms.end(), b.m_terms.begin(), b.m_terms.end());
        return a;
    }

private:
    std::vector<std::pair<QString, QString>> m_terms;
};

} // namespace store
