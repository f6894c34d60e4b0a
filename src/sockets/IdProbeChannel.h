#pragma once

// One running prober and the window's end of its socket pair: the requests
// sent, and what comes back sorted to the probe socket whose request it
// concerns (by the cookie each request carries): an answer, or the refusal
// or failure of the send, which the socket's next receive raises. A request
// is not acknowledged, so a send costs no round trip. Shared by the probe
// sockets open on it; a prober that fails or says anything malformed is
// ended, and every socket on it then fails with 10054.

#include "wire/IdProbeMessage.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

// Counts the forks of this process in their children: a prober belongs to
// the process that started it, and a forked child, which shares its pair,
// must leave it alone.
unsigned IdProcessForks();

class TIdProbeChannel {
public:
  // Starts the prober at path and reads what it holds; null when it cannot
  // be started or does not say so within readyTimeoutMs.
  static std::shared_ptr<TIdProbeChannel> Start(const std::string &path, int readyTimeoutMs, unsigned forks);
  ~TIdProbeChannel(); // ends the prober and reaps it, killing it after a moment

  TIdProbeChannel(const TIdProbeChannel &) = delete;
  TIdProbeChannel &operator=(const TIdProbeChannel &) = delete;

  pid_t Pid() const { return FPid; }
  bool IsBroken();
  // The prober's refusal of a family's socket, 0 when it holds one.
  int FamilyError(std::uint8_t family) const { return family == IdProbe::FamilyIpv4 ? FIpv4Error : FIpv6Error; }

  // A probe socket's name on the channel and a descriptor polled for it.
  int Register(int &pollDescriptor);
  void Unregister(int socket);

  // Sends the request without waiting; raises 10054 when the prober is
  // gone. What comes back about it goes to the socket's queue.
  void Send(int socket, IdProbe::TRequest request);
  // Forgets the socket's requests and what came back for them: a socket
  // used again starts afresh, as a newly opened one.
  void Forget(int socket);
  // Reads what the prober sent so far; raises 10054 when it failed.
  void Pump();
  // The oldest answer of the socket, as a raw socket would give it; false
  // when none waits. Raises the refusal or failure of a send of the socket
  // as its EIdSocketError (or "Package Size Too Big."), in turn with the
  // answers.
  bool TakeAnswer(int socket, std::vector<std::uint8_t> &datagram);
  bool HasAnswer(int socket);

private:
  TIdProbeChannel(int pair, pid_t pid, int readyTimeoutMs, unsigned forks);
  bool ReadReady();
  // Reads up to `most` of the messages waiting; false when the prober
  // failed (then ended).
  bool PumpLocked(int most);
  bool Dispatch(const std::uint8_t *bytes, std::size_t size);
  void Break();
  [[noreturn]] void RaiseBroken();

  // What came back for a socket: an answer's datagram, or the errno of a
  // send refused (SendError) or failed (SendFailed).
  struct TArrival {
    std::vector<std::uint8_t> Datagram;
    int SendError = 0;
    bool SendFailed = false;
  };
  struct TOwner {
    int Socket;
    std::uint8_t Family;
  };

  std::mutex FLock;
  int FPair;
  pid_t FPid;
  const int FReadyTimeoutMs;
  const unsigned FForks;
  bool FBroken = false;
  int FIpv4Error = -1;
  int FIpv6Error = -1;
  std::uint32_t FLastCookie = 0;
  int FLastSocket = 0;
  std::map<std::uint32_t, TOwner> FOwners;
  std::map<int, std::deque<TArrival>> FQueues;
};
