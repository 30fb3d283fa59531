#include "frame/WholeReads.h"

#include "store/Book.h"
#include "toolkit/Shell.h"

namespace frame {

WholeReads::WholeReads(QWidget* window)
    : m_window(window)
{
}

WholeReads::~WholeReads()
{
    if (m_scope.isOutermost() && !m_scope.whole())
        toolkit::Shell::messageBox(store::unreadableBookText(), m_window);
}

} // namespace frame
