#pragma once

#include <functional>

// Every call of the socket services that may wait (the wait for an answer,
// the name lookups) goes through IdRunBlocking. By default it simply makes
// the call. A program with a window installs a runner that makes the call
// elsewhere and keeps its window answering meanwhile; the runner must return
// only once the call has, and hand on whatever the call threw.
using TIdBlockingRunner = std::function<void(const std::function<void()> &call)>;

void IdRunBlocking(const std::function<void()> &call);

// Installs the runner; an empty one restores the direct call. Returns the
// runner that was installed before.
TIdBlockingRunner IdSetBlockingRunner(TIdBlockingRunner runner);
