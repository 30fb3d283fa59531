/*
 * A row source for list tests whose every cell text follows from its position, and which logs each
 * request. For keys {"a","b"}, rowTexts(5, 2) gives {"r5a","r5b"} and {"r6a","r6b"}, appends 5 to
 * firsts, and adds 2 to rowsAsked.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "toolkit/ReportRowSource.h"

// Rows whose cells read "r<row><key>", one key per column, that records every block asked for.
class NumberedRowSource : public toolkit::ReportRowSource {
public:
    explicit NumberedRowSource(QStringList columnKeys)
        : keys(std::move(columnKeys))
    {
    }

    void rowTexts(int first, int count, std::vector<std::vector<QString>>& texts) override
    {
        // firsts shows which blocks were fetched and in what order, and rowsAsked gives their
        // total size.
        firsts.append(first);
        rowsAsked += count;
        texts.resize(count);
        for (int i = 0; i < count; ++i)
            for (const QString& key : keys)
                texts[i].push_back(text(first + i, key));
    }

    static QString text(int row, const QString& key) { return QStringLiteral("r%1%2").arg(row).arg(key); }

    QStringList keys;
    QList<int> firsts;
    long long rowsAsked = 0;
};
