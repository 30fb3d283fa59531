#pragma once

#include <QAnyStringView>
#include <QString>
#include <QStringList>

namespace store {

// The book's names, spelt once: a mistyped name does not compile, where a mistyped text would be
// a silent empty read.
namespace table {
inline const QString 用户 = QStringLiteral("用户");
inline const QString 收支表 = QStringLiteral("收支表");
inline const QString 收入表 = QStringLiteral("收入表");
inline const QString 支出表 = QStringLiteral("支出表");
inline const QString 银行 = QStringLiteral("银行");
inline const QString 存贷 = QStringLiteral("存贷");
inline const QString 借款 = QStringLiteral("借款");
inline const QString 交易 = QStringLiteral("交易");
} // namespace table

namespace field {
inline const QString 用户 = QStringLiteral("用户");
inline const QString 密码 = QStringLiteral("密码");
inline const QString 级别 = QStringLiteral("级别");
inline const QString 密码记忆 = QStringLiteral("密码记忆");
inline const QString 编号 = QStringLiteral("编号");
inline const QString 收支 = QStringLiteral("收支");
inline const QString 日期 = QStringLiteral("日期");
inline const QString 事由 = QStringLiteral("事由");
inline const QString 支配人员 = QStringLiteral("支配人员");
inline const QString 受益范围 = QStringLiteral("受益范围");
inline const QString 金额 = QStringLiteral("金额");
inline const QString 计划 = QStringLiteral("计划");
inline const QString 补充说明 = QStringLiteral("补充说明");
inline const QString 月份 = QStringLiteral("月份");
inline const QString 年份 = QStringLiteral("年份");
inline const QString 项目 = QStringLiteral("项目");
inline const QString 银行 = QStringLiteral("银行");
inline const QString 备注 = QStringLiteral("备注");
inline const QString 存贷 = QStringLiteral("存贷");
inline const QString 姓名 = QStringLiteral("姓名");
inline const QString 进出 = QStringLiteral("进出");
} // namespace field

// The first row of 用户 remembers the last login in its 级别; it is no operator, though its
// password is empty.
inline const QString kExitRecord = QStringLiteral("退出记录");

// The eight tables of the book; no other name reaches a query.
const QStringList& tableNames();
// A table's fields as the book is delivered, in their order; none for a name that is no table.
const QStringList& tableFields(const QString& table);
// True when the field is one of the table's own: false is a mistyped name, not a damaged file.
bool isTableField(const QString& table, QAnyStringView field);

} // namespace store
