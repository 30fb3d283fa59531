#pragma once

#include <QString>

#include "bench/RawConnection.h"

class QComboBox;
class QLabel;
class QWidget;
struct sqlite3_stmt;

namespace toolkit {
class ReportList;
}

// The units the bank overview shows and fills.
struct BankUnits {
    toolkit::ReportList* balances = nullptr;
    toolkit::ReportList* loans = nullptr;
    toolkit::ReportList* trades = nullptr;
    QComboBox* selector = nullptr;
    QLabel* title = nullptr;
    QLabel* prompt = nullptr;
    QWidget* loanCaption = nullptr;
    QWidget* tradeCaption = nullptr;
    QWidget* detailButton = nullptr;

    bool complete() const
    {
        return balances && loans && trades && selector && title && prompt && loanCaption && tradeCaption && detailButton;
    }
};

// The bank overview and one bank's detail straight from SQLite into the same units, with the
// texts and sums the views give: the least a press has to do. The connection is opened as the
// program opens one; each statement is prepared once, when first used.
class RawBank {
public:
    bool open(const QString& path);
    // False when a read failed.
    bool fillOverview(const BankUnits& units);
    bool fillDetail(toolkit::ReportList& list, const QString& bank);

private:
    sqlite3_stmt* statement(sqlite3_stmt*& kept, const char* sql);

    RawConnection m_book;
    sqlite3_stmt* m_banks = nullptr;
    sqlite3_stmt* m_loans = nullptr;
    sqlite3_stmt* m_trades = nullptr;
    sqlite3_stmt* m_operations = nullptr;
    sqlite3_stmt* m_detail = nullptr;
};
