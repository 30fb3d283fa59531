/*
 * Keeps one process-wide busy timeout and an optional wait handler, and provides the busy callback
 * that sleeps in growing steps while another program holds a lock. The callback's context is a
 * start time owned by the caller. The first attempt resets that time and runs the handler once.
 */
#include "store/LockWait.h"

#include <algorithm>
#include <chrono>
#include <sqlcipher/sqlite3.h>

namespace store {

namespace {

int timeoutMs = 5000;

std::function<void()>& handlerOfWaits()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

void setBusyTimeout(int milliseconds)
{
    // A negative timeout becomes 0, so the first check in waitForLock gives up at once.
    timeoutMs = std::max(milliseconds, 0);
}

int busyTimeout()
{
    return timeoutMs;
}

void setLockWaitHandler(std::function<void()> handler)
{
    handlerOfWaits() = std::move(handler);
}

const std::function<void()>& lockWaitHandler()
{
    return handlerOfWaits();
}

int waitForLock(void* context, int attempt)
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point& start = *static_cast<Clock::time_point*>(context);
    if (attempt == 0) {
        start = Clock::now();
        if (handlerOfWaits())
            handlerOfWaits()();
    }
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    if (waited >= timeoutMs)
        return 0;
    // Short steps first: most locks are another program's save of a few milliseconds.
    static constexpr int kSteps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    constexpr int kLast = int(std::size(kSteps)) - 1;
    const int step = kSteps[std::min(attempt, kLast)];
    // Each sleep is cut to the time left, e.g. with 30 ms left a step of 100 sleeps 30.
    sqlite3_sleep(int(std::min<long long>(step, timeoutMs - waited)));
    return 1;
}

} // namespace store
