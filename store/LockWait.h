#pragma once

#include <functional>

namespace store {

// How long a read or a write waits for a lock that another program holds before it fails
// (5 seconds unless set).
void setBusyTimeout(int milliseconds);
int busyTimeout();

// Called when a read or a write begins to wait for such a lock, so the window can show that it
// waits: the wait blocks the window thread.
void setLockWaitHandler(std::function<void()> handler);
const std::function<void()>& lockWaitHandler();

// The busy handler of every connection: waits in growing steps until the lock is gone or the
// timeout has passed. context points to the connection's std::chrono::steady_clock::time_point,
// where the wait's start is kept.
int waitForLock(void* context, int attempt);

} // namespace store
