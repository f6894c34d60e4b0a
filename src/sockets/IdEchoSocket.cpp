/*
 * The shared wait: anything already pending answers at once, otherwise the descriptor is polled.
 */
#include "sockets/IdEchoSocket.h"

#include "sockets/IdPollWait.h"

bool TIdEchoSocket::Wait(int ms) {
  if (HasPending())
    return true;
  return IdPollReadable(PollDescriptor(), ms, [this](short revents) { return TakeWakeUp(revents); });
}
