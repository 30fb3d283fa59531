/*
 * Holds a read scope for the object's lifetime; on destruction, an outermost scope with a failed
 * read ends before the unreadable-book message is shown.
 */
#include "frame/WholeReads.h"

#include "store/Book.h"
#include "toolkit/Shell.h"

namespace frame {

WholeReads::WholeReads(QWidget* window)
    : m_window(window)
{
    m_scope.emplace();
}

WholeReads::~WholeReads()
{
    const bool tell = m_scope->isOutermost() && !m_scope->whole();
    m_scope.reset();
    if (tell)
        toolkit::Shell::messageBox(store::unreadableBookText(), m_window);
}

} // namespace frame
