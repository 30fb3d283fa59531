#include "store/ReadScope.h"

namespace store {

namespace {
// Every read runs on the window thread; handlers nest only through modal loops.
int depth = 0;
bool failed = false;
} // namespace

ReadScope::ReadScope()
    : m_outermost(depth == 0)
{
    if (m_outermost)
        failed = false;
    ++depth;
}

ReadScope::~ReadScope()
{
    --depth;
    if (m_outermost)
        failed = false;
}

bool ReadScope::whole() const
{
    return !failed;
}

void ReadScope::noteFailure()
{
    if (depth > 0)
        failed = true;
}

bool ReadScope::refusing()
{
    return depth > 0 && failed;
}

} // namespace store
