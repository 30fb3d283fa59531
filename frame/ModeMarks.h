#pragma once

#include <QList>

class QAction;

namespace frame {

// A menu command checks its own item and unchecks its siblings before it opens its dialog.
void checkOnly(QAction* chosen, const QList<QAction*>& group);
// However the dialog closes, its marks are cleared, so no later command inherits a stale mode.
void clearMarks(const QList<QAction*>& group);

} // namespace frame
