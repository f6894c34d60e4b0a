#pragma once

// One running prober and the window's end of its socket pair: the requests
// sent, the acknowledgements awaited, and the answers sorted to the probe
// socket whose request they answer (by the cookie each request carries).
// Shared by the probe sockets open on it; a prober that fails or says
// anything malformed is ended, and every socket on it then fails with 10054.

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
  // be started or does not say so in time.
  static std::shared_ptr<TIdProbeChannel> Start(const std::string &path, int replyTimeoutMs, unsigned forks);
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

  // Sends the request and waits for the prober to take it; raises what the
  // send raised, or the refusal as its EIdSocketError. The answer, when one
  // comes, goes to the socket's queue.
  void Send(int socket, IdProbe::TRequest request);
  // Reads what the prober sent so far; raises 10054 when it failed.
  void Pump();
  // The oldest answer of the socket, as a raw socket would give it; false
  // when none waits.
  bool TakeAnswer(int socket, std::vector<std::uint8_t> &datagram);
  bool HasAnswer(int socket);

private:
  TIdProbeChannel(int pair, pid_t pid, int replyTimeoutMs, unsigned forks);
  bool ReadReady();
  // Reads up to `most` of the messages waiting; false when the prober
  // failed (then ended).
  bool PumpLocked(int most);
  bool Dispatch(const std::uint8_t *bytes, std::size_t size);
  void Break();
  [[noreturn]] void RaiseBroken();

  struct TAck {
    IdProbe::TAnswerKind Kind;
    std::uint16_t Code;
  };
  struct TOwner {
    int Socket;
    std::uint8_t Family;
  };

  std::mutex FLock;
  int FPair;
  pid_t FPid;
  const int FReplyTimeoutMs;
  const unsigned FForks;
  bool FBroken = false;
  int FIpv4Error = -1;
  int FIpv6Error = -1;
  std::uint32_t FLastCookie = 0;
  int FLastSocket = 0;
  std::map<std::uint32_t, TOwner> FOwners;
  std::map<std::uint32_t, TAck> FAcks;
  std::map<int, std::deque<std::vector<std::uint8_t>>> FQueues;
};
