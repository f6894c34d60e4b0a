#pragma once

#include <functional>

// Waits up to ms milliseconds (a negative time looks once) for fd to become
// readable, through the blocking-call seam. Each wake-up's poll events go to
// ready, which says whether the wait is over; a wake-up it turns down (an
// error-queue entry that is not ours, say) lets the wait go on with the time
// left. Gives false when the time passes; raises EIdSocketError on failure.
bool IdPollReadable(int fd, int ms, const std::function<bool(short revents)> &ready);
