#pragma once

#include <QAnyStringView>
#include <QString>
#include <QStringList>

namespace store {

// The book's names, spelt once: a mistyped name does not compile, where a mistyped text would be
// a silent empty read. Each name is its own text.
#define CALVORO_BOOK_NAME(name) inline const QString name = QStringLiteral(#name)

namespace table {
CALVORO_BOOK_NAME(用户);
CALVORO_BOOK_NAME(收支表);
CALVORO_BOOK_NAME(收入表);
CALVORO_BOOK_NAME(支出表);
CALVORO_BOOK_NAME(银行);
CALVORO_BOOK_NAME(存贷);
CALVORO_BOOK_NAME(借款);
CALVORO_BOOK_NAME(交易);
} // namespace table

namespace field {
CALVORO_BOOK_NAME(用户);
CALVORO_BOOK_NAME(密码);
CALVORO_BOOK_NAME(级别);
CALVORO_BOOK_NAME(密码记忆);
CALVORO_BOOK_NAME(编号);
CALVORO_BOOK_NAME(收支);
CALVORO_BOOK_NAME(日期);
CALVORO_BOOK_NAME(事由);
CALVORO_BOOK_NAME(支配人员);
CALVORO_BOOK_NAME(受益范围);
CALVORO_BOOK_NAME(金额);
CALVORO_BOOK_NAME(计划);
CALVORO_BOOK_NAME(补充说明);
CALVORO_BOOK_NAME(月份);
CALVORO_BOOK_NAME(年份);
CALVORO_BOOK_NAME(项目);
CALVORO_BOOK_NAME(银行);
CALVORO_BOOK_NAME(备注);
CALVORO_BOOK_NAME(存贷);
CALVORO_BOOK_NAME(姓名);
CALVORO_BOOK_NAME(进出);
} // namespace field

#undef CALVORO_BOOK_NAME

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
