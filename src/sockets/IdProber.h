#pragma once

// The socket services' side of the prober: the small program (src/helper)
// that alone holds the right to open raw sockets, keeps its sockets for
// itself and sends, on request, one echo request at a time, handing back
// only what answers it (wire/IdProbeMessage.h). It is started at the first
// echo that needs it (neither an echo socket nor a raw socket of our own
// is allowed) and ends with the socket services; when the program ends in
// any other way the pair's end closes all the same and the prober ends too.
//
// What the prober says is checked as hostile input: a message of the wrong
// size, kind or family, or about a probe never asked for, ends it; the echo
// at hand gets 10054, and the next echo starts a new one. Every wait is
// bounded (IdProberWaits.h). Only the process that started the prober
// talks to it: a forked child sees none.

#include "sockets/IdEchoSocket.h"
#include "sockets/IdProberWaits.h"

#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>

class TIdProbeChannel;

class TIdProber {
public:
  // The prober installed with this program: at the same place relative to
  // the running program (/proc/self/exe) as the install puts it relative to
  // the installed one. Empty when the program's own path cannot be read.
  static std::string InstalledPath();

  // Nothing is started yet; an empty path means there is none.
  // A prober that starts has readyTimeoutMs to say what it holds.
  explicit TIdProber(const std::string &path, int readyTimeoutMs = IdProberWaits::ReadyMs);
  ~TIdProber(); // ends the prober and reaps it

  TIdProber(const TIdProber &) = delete;
  TIdProber &operator=(const TIdProber &) = delete;

  // A probe socket of the family (AF_INET, AF_INET6), starting the prober
  // if none runs. Null when there is no prober to start or it holds no
  // socket of that family (it lacks the right: not asked again); raises
  // EIdSocketError 10054 or 10060 when one that ran failed.
  std::shared_ptr<TIdEchoSocket> Open(int family);

  // The prober's process, -1 while none runs.
  pid_t ProberPid();

private:
  const std::string FPath;
  const int FReadyTimeoutMs;
  const unsigned FForks;
  std::mutex FLock;
  std::shared_ptr<TIdProbeChannel> FChannel;
  bool FGivenUp = false;
};
