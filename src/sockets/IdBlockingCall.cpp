/*
 * Keeps one process-wide runner and passes each waiting call through it, calling directly while
 * the runner is empty.
 */
#include "sockets/IdBlockingCall.h"

#include <utility>

namespace {

TIdBlockingRunner &InstalledRunner() {
  static TIdBlockingRunner runner;
  return runner;
}

} // namespace

void IdRunBlocking(const std::function<void()> &call) {
  const TIdBlockingRunner &runner = InstalledRunner();
  if (runner)
    runner(call);
  else
    call();
}

TIdBlockingRunner IdSetBlockingRunner(TIdBlockingRunner runner) {
  return std::exchange(InstalledRunner(), std::move(runner));
}
