/*
 * Lists the main window's 23 panels and hides them all, disabling 修改收支 and the 快捷 sub-menu item
 * along with them.
 */
#include "frame/MainPanels.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "toolkit/BarChart.h"
#include "toolkit/LineChart.h"
#include "toolkit/PieChart.h"
#include "toolkit/ReportList.h"
#include "toolkit/Spinner.h"

namespace frame {

QList<QWidget*> MainPanels::all() const
{
    return {超级列表框1, 收支走势图, 透明标签1, 透明标签4, 透明标签5, 超级列表框2, 超级列表框3, 超级列表框4,
            透明标签2, 透明标签3, 组合框1, 编辑框1, 按钮1, 按钮2, 按钮3, 按钮4, 按钮5, 按钮6,
            饼形图控件1, 柱状图控件1, 调节器1, 调节器2, 编辑框2};
}

void MainPanels::hideAll() const
{
    for (QWidget* panel : all())
        panel->setVisible(false);
    // The two menu items stay disabled until a view enables them again after hiding everything.
    action修改收支->setEnabled(false);
    menu快捷->setEnabled(false);
}

} // namespace frame
