#pragma once

#include <QString>
#include <vector>

namespace toolkit {

// Rows of a ReportList whose cells are made only when they are first needed (shown, read by
// cellText or an accessibility client): the list asks for a block of rows at a time and keeps a
// few blocks. What it shows is what a fill with the same texts would show.
class ReportRowSource {
public:
    virtual ~ReportRowSource() = default;
    // The texts of rows [first, first + count): texts[i][col] for row first + i, one entry per
    // column of the list (missing entries read as empty texts).
    virtual void rowTexts(int first, int count, std::vector<std::vector<QString>>& texts) = 0;
};

} // namespace toolkit
