#pragma once

// The socket services' side of the raw-socket helper: the small program
// (src/helper) that alone holds the right to open raw sockets and passes
// each one over a socket pair. It is started with the socket services and
// ends with them; when the program ends in any other way (killed, crashed)
// the pair's end closes all the same and the helper ends too.
//
// Sockets are asked for ahead, several in one request: while the echoes
// use the ones already received, the helper opens the next batch in its own
// process, so an echo waits for no round trip to the helper, and both sides
// pay one exchange for several echoes. A socket opened ahead lets no ICMP
// message in until it is handed out; then its filter is lifted and anything
// that got in all the same (an error, a message of a type past the filter)
// is drained, so that it behaves as one opened just now.
//
// Every answer is awaited for a bounded time: a helper that hangs or dies
// costs the echo at hand an error, never a hang, and the next request starts
// a new one. Only the process that started the helper talks to it: a forked
// child sees no helper.

#include <mutex>
#include <string>
#include <sys/socket.h>
#include <sys/types.h>
#include <vector>

class TIdRawSocketHelper {
public:
  static constexpr int DefaultReplyTimeoutMs = 5000;
  // Sockets kept ahead; more are asked for once half are handed out.
  static constexpr int Stock = 16;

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
  // Ends the helper: closes the pair and the sockets kept, and reaps the
  // process, killing it when it has not ended within a moment (at once
  // when `kill`).
  void Stop(bool kill);
  // Asks for `count` sockets of FFamily; false when the helper is gone.
  bool Ask(int count);
  // Waits for the answer to the request in flight; the sockets it brings
  // go to FReady (the TGrant's Fd stays -1).
  TGrant ReceiveReply();
  // Closes every socket kept or on its way: they are of another family.
  TGrant Discard();

  const std::string FPath;
  const int FReplyTimeoutMs;
  // The forks counted when the helper started: only that process (which
  // alone may reap it) asks it.
  const unsigned FForks;

  std::mutex FLock;
  int FPair = -1;
  pid_t FPid = -1;
  // Sockets received and not yet handed out, and the count of those asked
  // for in the request in flight (0: none is), all of FFamily.
  std::vector<int> FReady;
  int FAsked = 0;
  int FFamily = AF_INET;
  // No helper at the path, or one without the right: not started again.
  bool FGivenUp = false;
};
