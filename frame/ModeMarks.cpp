#include "frame/ModeMarks.h"

#include <QAction>

namespace frame {

void checkOnly(QAction* chosen, const QList<QAction*>& group)
{
    for (QAction* mark : group)
        mark->setChecked(mark == chosen);
}

void clearMarks(const QList<QAction*>& group)
{
    checkOnly(nullptr, group);
}

QAction* checkedMark(const QList<QAction*>& group)
{
    for (QAction* mark : group)
        if (mark->isChecked())
            return mark;
    return nullptr;
}

} // namespace frame
