#include "sockets/IdPollWait.h"

#include "sockets/IdBlockingCall.h"
#include "sockets/IdTicks.h"
#include "sockets/IdWinsockErrors.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>

bool IdPollReadable(int fd, int ms, const std::function<bool(short revents)> &ready) {
  // poll passes over negative descriptors and would just let the time pass.
  if (fd < 0)
    IdWinsock::RaiseLastErrno(EBADF);
  // A negative time would make poll wait for ever: look once instead.
  const int total = ms < 0 ? 0 : ms;
  const std::uint64_t deadline = IdTicks::SystemMilliseconds() + static_cast<std::uint64_t>(total);
  int remaining = total;
  for (;;) {
    pollfd entry{fd, POLLIN, 0};
    int rc = 0;
    int err = 0;
    IdRunBlocking([&] {
      rc = poll(&entry, 1, remaining);
      err = errno;
    });
    if (rc == 0)
      return false;
    if (rc > 0) {
      if (entry.revents & POLLNVAL)
        IdWinsock::RaiseLastErrno(EBADF);
      if (ready(entry.revents))
        return true;
      if (remaining == 0)
        return false;
    } else if (err != EINTR) {
      IdWinsock::RaiseLastErrno(err);
    }
    // Interrupted by a signal, or woken for nothing: go on with the time left.
    const std::uint64_t now = IdTicks::SystemMilliseconds();
    remaining = now >= deadline ? 0 : static_cast<int>(deadline - now);
  }
}
