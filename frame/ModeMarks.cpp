/*
 * Checks one action of a group and unchecks the rest; clearing passes nullptr, which matches none.
 */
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

} // namespace frame
