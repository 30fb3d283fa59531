/*
 * Fills the statistics view's units straight from SQLite, using the program's own stats functions
 * for sums and charts. Units::of looks up the view's list, charts, title and month/year boxes by
 * object name. open prepares three statements filtered on month and year. month groups one month's
 * entries by reason or by member, and year reads each of the twelve months ungrouped.
 */
#include "bench/RawStats.h"

#include <QLabel>
#include <QLineEdit>

#include "bench/RawColumns.h"
#include "stats/StatsCharts.h"
#include "stats/StatsList.h"
#include "stats/YearStats.h"
#include "store/Tables.h"
#include "toolkit/BarChart.h"
#include "toolkit/PieChart.h"
#include "toolkit/ReportList.h"
#include "toolkit/values/Values.h"

namespace {

// Binds the number the box holds, as values::toText writes it, rather than the box's raw text.
QString digits(const QLineEdit* box)
{
    return values::toText(values::toNumber(box->text()));
}

void bind(sqlite3_stmt* stmt, int index, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is freed on return.
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace

RawStats::Units RawStats::Units::of(const QWidget& w)
{
    // Any unit whose name is not found comes back null.
    return {w.findChild<toolkit::ReportList*>(QStringLiteral("超级列表框2")),
            w.findChild<toolkit::BarChart*>(QStringLiteral("柱状图控件1")),
            w.findChild<toolkit::PieChart*>(QStringLiteral("饼形图控件1")),
            w.findChild<QLabel*>(QStringLiteral("透明标签1")),
            w.findChild<QLineEdit*>(QStringLiteral("编辑框1")),
            w.findChild<QLineEdit*>(QStringLiteral("编辑框2"))};
}

bool RawStats::open(const QString& path)
{
    if (!m_book.open(path))
        return false;
    m_byReason = m_book.prepare("SELECT \"金额\", \"收支\", \"事由\" FROM \"收支表\" WHERE \"月份\"=? AND \"年份\"=?"
                                " ORDER BY \"事由\", rowid");
    m_byMember = m_book.prepare("SELECT \"金额\", \"收支\", \"支配人员\" FROM \"收支表\" WHERE \"月份\"=? AND \"年份\"=?"
                                " ORDER BY \"支配人员\", rowid");
    m_plain = m_book.prepare("SELECT \"金额\", \"收支\" FROM \"收支表\" WHERE \"月份\"=? AND \"年份\"=? ORDER BY rowid");
    // True only when all three statements compiled.
    return m_byReason && m_byMember && m_plain;
}

bool RawStats::read(sqlite3_stmt* select, const QString& month, const QString& year, bool grouped,
                    std::vector<stats::StatsEntry>& entries)
{
    entries.clear();
    bind(select, 1, month);
    bind(select, 2, year);
    int step;
    // Each row yields amount, 收支 and, when grouped, the group column; ungrouped entries leave the
    // group empty.
    while ((step = sqlite3_step(select)) == SQLITE_ROW)
        entries.push_back({float(sqlite3_column_double(select, 0)), raw::text(select, 1),
                           grouped ? raw::text(select, 2) : QString()});
    // Reset leaves the statement ready for the next bind; the bound values are replaced by the
    // next read.
    sqlite3_reset(select);
    return step == SQLITE_DONE;
}

bool RawStats::month(const Units& u, const QString& groupField)
{
    u.list->deleteAllRows();
    std::vector<stats::StatsEntry> entries;
    // 事由 groups by reason; any other field groups by member.
    sqlite3_stmt* select = groupField == store::field::事由 ? m_byReason : m_byMember;
    if (!select || !read(select, digits(u.month), digits(u.year), true, entries))
        return false;
    const stats::MonthStats month = stats::monthStats(entries);
    const QString monthText = u.month->text();
    // Bars are drawn only when there are groups, while the title, lines and pie are always
    // written. The title uses the boxes' text as typed, while the query uses the normalized
    // digits.
    if (!month.groups.empty())
        stats::writeBars(*u.bar, monthText + QStringLiteral("收支柱状图"), month.groups);
    u.title->setText(u.year->text() + monthText + QStringLiteral(" 收 支 统 计 表"));
    stats::appendStatsLines(*u.list, month.lines);
    stats::writePie(*u.pie, monthText + QStringLiteral("总收支饼形图"), month.month);
    return true;
}

bool RawStats::year(const Units& u)
{
    u.list->deleteAllRows();
    std::array<std::vector<stats::StatsEntry>, 12> months;
    // Months 1 to 12 fill months[0] to months[11]. The first failed read returns false and leaves
    // the list cleared.
    for (int j = 1; j <= 12; ++j)
        if (!m_plain || !read(m_plain, values::toText(j), digits(u.year), false, months[size_t(j - 1)]))
            return false;
    const stats::YearStats year = stats::yearStats(months);
    stats::appendStatsLines(*u.list, year.lines);
    const QString yearText = u.year->text();
    stats::writeBars(*u.bar, yearText + QStringLiteral("收支柱状图"), year.months);
    stats::writePie(*u.pie, yearText + QStringLiteral("总收支饼形图"), year.year);
    u.title->setText(yearText + QStringLiteral("  收 支 统 计 表"));
    return true;
}
