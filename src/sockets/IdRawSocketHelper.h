#pragma once

// The socket services' side of the raw-socket helper: the small program
// (src/helper) that alone holds the right to open raw sockets and passes
// each one over a socket pair. It is started with the socket services and
// ends with them; when the program ends in any other way (killed, crashed)
// the pair's end closes all the same and the helper ends too.
//
// One request is kept in flight: as soon as a socket is handed out the next
// is asked for, so an echo waits for no round trip to the helper. The socket
// opened ahead has meanwhile received copies of whatever ICMP traffic passed
// by; it is drained before it is handed out, so it behaves as a fresh one.
//
// Every answer is awaited for a bounded time: a helper that hangs or dies
// costs the echo at hand an error, never a hang, and the next request starts
// a new one. Only the process that started the helper talks to it: a forked
// child sees no helper.

#include <mutex>
#include <string>
#include <sys/types.h>

class TIdRawSocketHelper {
public:
  static constexpr int DefaultReplyTimeoutMs = 5000;

  // The helper installed with this program: at the same place relative to
  // the running program (/proc/self/exe) as the install puts it relative to
  // the installed one. The build tree lays the two out alike. Empty when the
  // program's own path cannot be read.
  static std::string InstalledPath();

  // Starts the helper at path; an empty path, or one that cannot be
  // started, leaves none to ask.
  explicit TIdRawSocketHelper(const std::string &path, int replyTimeoutMs = DefaultReplyTimeoutMs);
  ~TIdRawSocketHelper(); // ends the helper and reaps it

  TIdRawSocketHelper(const TIdRawSocketHelper &) = delete;
  TIdRawSocketHelper &operator=(const TIdRawSocketHelper &) = delete;

  struct TGrant {
    enum TKind {
      Granted,     // Fd: the raw socket, close-on-exec
      Refused,     // Error: the kernel's errno in the helper
      Unavailable, // no helper to ask: open the socket some other way
      Failed,      // Error: ETIMEDOUT or ECONNRESET; the helper is gone
    };
    TKind Kind = Unavailable;
    int Fd = -1;
    int Error = 0;
  };

  // A raw ICMP socket of the family (AF_INET, AF_INET6). A helper without
  // the right (EPERM, EACCES) is ended and not asked again: it cannot gain
  // the right while it runs.
  TGrant Request(int family);

  // The helper's process, -1 while none runs.
  pid_t HelperPid();

private:
  bool Start();
  // Ends the helper: closes the pair and reaps the process, killing it when
  // it has not ended within a moment (at once when `kill`).
  void Stop(bool kill);
  bool SendRequest(int family);
  TGrant ReceiveReply();

  const std::string FPath;
  const int FReplyTimeoutMs;
  const pid_t FOwner; // the process that started (and may reap) the helper

  std::mutex FLock;
  int FPair = -1;
  pid_t FPid = -1;
  // The family of the request in flight, 0 when none is.
  int FInFlight = 0;
  // No helper at the path, or one without the right: not started again.
  bool FGivenUp = false;
};
