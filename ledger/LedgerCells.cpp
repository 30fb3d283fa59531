/*
 * Turns one ledger row, read as the nine ledgerFields values, into the ten cells of a list row.
 * Cell 1 is the 1-based position, cell 0 is the key, and cells 2 to 9 are the fields as text. A
 * short value list, or one whose values are all empty, gives only the position.
 */
#include "ledger/LedgerCells.h"

#include <algorithm>

#include "store/StoredDate.h"
#include "store/Tables.h"
#include "toolkit/values/Values.h"

namespace field = store::field;

const QStringList& ledgerFields()
{
    static const QStringList fields{field::编号, field::收支,   field::日期, field::事由, field::支配人员,
                                    field::受益范围, field::金额, field::计划, field::补充说明};
    return fields;
}

std::vector<QString> ledgerCells(qint64 position, const std::vector<store::FieldValue>& values)
{
    std::vector<QString> cells(10);
    // position counts from 0, so position 4 shows as 5.
    cells[1] = values::toText(position + 1);
    if (values.size() < size_t(ledgerFields().size()) ||
        std::all_of(values.begin(), values.end(),
                    [](const store::FieldValue& v) { return std::holds_alternative<std::monostate>(v); }))
        return cells;
    enum { 编号, 收支, 日期, 事由, 支配人员, 受益范围, 金额, 计划, 补充说明 };

    // Read as the entry windows read a row: a number field holding a text reads as 0.
    const auto* key = std::get_if<qint64>(&values[编号]);
    double number = 0;
    store::fieldNumber(values[编号], number);
    // An integer key shows as stored; any other number is truncated toward zero, so 12.7 shows as
    // 12.
    cells[0] = values::toText(key ? *key : qint64(number));
    cells[2] = store::fieldText(values[收支]);
    const auto* date = std::get_if<QString>(&values[日期]);
    cells[3] = values::toText(date ? store::parseStoredDay(*date) : QDate());
    cells[4] = store::fieldText(values[事由]);
    cells[5] = store::fieldText(values[支配人员]);
    cells[6] = store::fieldText(values[受益范围]);
    double amount = 0;
    store::fieldNumber(values[金额], amount);
    // A field without a value reads as 0; its text tells the two apart.
    const float shown = float(amount);
    if (shown != 0.0f || !store::fieldText(values[金额]).isEmpty())
        cells[7] = values::toText(shown);
    cells[8] = store::fieldText(values[计划]);
    cells[9] = store::fieldText(values[补充说明]);
    return cells;
}
