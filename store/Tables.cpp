/*
 * Holds the single list of the book's eight tables and their fields, in delivered order, built on
 * first use. tableNames, tableFields and isTableField all read this list, so a table or field
 * added to schema reaches every check at once.
 */
#include "store/Tables.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace store {

namespace {

const std::vector<std::pair<QString, QStringList>>& schema()
{
    // A function-local static, so it is built once, on the first call, whichever static
    // initialisation asks first.
    static const std::vector<std::pair<QString, QStringList>> tables{
        {table::用户, {field::用户, field::密码, field::级别, field::密码记忆}},
        {table::收支表,
         {field::编号, field::收支, field::日期, field::事由, field::支配人员, field::受益范围, field::金额, field::计划,
          field::补充说明, field::月份, field::年份}},
        {table::收入表, {field::项目}},
        {table::支出表, {field::项目}},
        {table::银行, {field::银行}},
        {table::存贷, {field::银行, field::日期, field::备注, field::金额, field::存贷}},
        {table::借款, {field::编号, field::姓名, field::日期, field::备注, field::金额, field::进出}},
        {table::交易, {field::项目, field::日期, field::备注, field::金额}},
    };
    return tables;
}

} // namespace

const QStringList& tableNames()
{
    static const QStringList names = [] {
        QStringList all;
        for (const auto& t : schema())
            all << t.first;
        return all;
    }();
    return names;
}

const QStringList& tableFields(const QString& table)
{
    // Unknown tables get this empty list, so the returned reference stays valid for any name.
    static const QStringList none;
    const auto& tables = schema();
    const auto it = std::find_if(tables.begin(), tables.end(), [&](const auto& t) { return t.first == table; });
    return it == tables.end() ? none : it->second;
}

bool isTableField(const QString& table, QAnyStringView field)
{
    const QStringList& fields = tableFields(table);
    // QAnyStringView::equal compares across encodings, so a UTF-8 or Latin-1 field name matches
    // without conversion. The match is exact and case-sensitive.
    return std::any_of(fields.begin(), fields.end(), [&](const QString& f) { return QAnyStringView::equal(field, f); });
}

} // namespace store
