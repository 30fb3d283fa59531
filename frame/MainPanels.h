#pragma once

#include <QList>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace store {
class Connection;
class RecordSet;
}
namespace toolkit {
class BarChart;
class LineChart;
class PieChart;
class ReportList;
class Spinner;
}

namespace frame {

// What the views of the main window share: the 23 units of its client area by name, its
// connection and record set (which carry state from one command to the next), and the menu items
// the views enable. MainWindow fills it once; a view keeps a reference and never sees MainWindow.
struct MainPanels {
    QWidget* window = nullptr;  // the parent of the dialogs the views open

    toolkit::ReportList* 超级列表框1 = nullptr;  // the ledger
    toolkit::ReportList* 超级列表框2 = nullptr;  // statistics, bank overview and detail
    toolkit::ReportList* 超级列表框3 = nullptr;  // personal loans
    toolkit::ReportList* 超级列表框4 = nullptr;  // trades
    toolkit::LineChart* 收支走势图 = nullptr;
    toolkit::PieChart* 饼形图控件1 = nullptr;
    toolkit::BarChart* 柱状图控件1 = nullptr;
    QLabel* 透明标签1 = nullptr;
    QLabel* 透明标签2 = nullptr;
    QLabel* 透明标签3 = nullptr;
    QLabel* 透明标签4 = nullptr;
    QLabel* 透明标签5 = nullptr;
    QComboBox* 组合框1 = nullptr;  // the bank selector
    QLineEdit* 编辑框1 = nullptr;  // the year box
    QLineEdit* 编辑框2 = nullptr;  // the month box
    toolkit::Spinner* 调节器1 = nullptr;
    toolkit::Spinner* 调节器2 = nullptr;
    QPushButton* 按钮1 = nullptr;
    QPushButton* 按钮2 = nullptr;
    QPushButton* 按钮3 = nullptr;
    QPushButton* 按钮4 = nullptr;
    QPushButton* 按钮5 = nullptr;
    QPushButton* 按钮6 = nullptr;

    QAction* action修改收支 = nullptr;
    QAction* menu快捷 = nullptr;  // the sub-menu's own item, enabled and disabled as a whole

    // The mode check marks: the item that opened a dialog is checked, its siblings not, and the
    // command gives the dialog the mode they say.
    QAction* action存款 = nullptr;
    QAction* action取款 = nullptr;
    QAction* action贷款 = nullptr;
    QAction* action借出 = nullptr;
    QAction* action借入 = nullptr;
    QAction* action投资 = nullptr;
    QAction* action股票 = nullptr;
    QAction* action基金 = nullptr;

    store::Connection* 数据库连接 = nullptr;
    store::RecordSet* 记录集 = nullptr;

    // The 23 panels in the order they are hidden.
    QList<QWidget*> all() const;
    QList<QAction*> bankMarks() const { return {action存款, action取款, action贷款}; }
    QList<QAction*> loanMarks() const { return {action借出, action借入}; }
    QList<QAction*> tradeMarks() const { return {action投资, action股票, action基金}; }

    // Hides every panel and disables 修改收支 and 快捷: the first step of every view.
    void hideAll() const;
};

} // namespace frame
