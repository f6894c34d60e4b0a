#pragma once

// What the prober's tests share: the prober started by hand on a socket
// pair of the test's own, its requests and answers, its process watched
// through /proc, and stand-in probers written as shell scripts.

#include "wire/IdProbeMessage.h"

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace ZdrTest {
class TNetnsLab;
}

namespace ZdrHelperTest {

// IPv6 beside a lab of one router's IPv4: client fd00:0::1 - r1 -
// destination fd00:1::2.
void AddIpv6(const ZdrTest::TNetnsLab &lab);

// The helper as the build made it.
inline const char *HelperPath() { return ZDR_ICMP_HELPER; }

struct TStartOptions {
  std::vector<std::string> Prefix; // a program to start it through (setpriv ...), found on PATH
  std::string Program = HelperPath();
  std::vector<std::string> Arguments;   // after its own name
  std::vector<std::string> Environment; // "NAME=value"
  int ExtraDescriptor = -1;             // left open (no close-on-exec) at this number
  enum TInput { Pair, StreamPair, DevNull } Input = Pair;
};

// A helper process with the test's end of its pair. The destructor kills a
// helper still running and reaps it.
class THelperProcess {
public:
  explicit THelperProcess(const TStartOptions &options = {});
  ~THelperProcess();
  THelperProcess(const THelperProcess &) = delete;
  THelperProcess &operator=(const THelperProcess &) = delete;

  pid_t Pid() const { return FPid; }
  int Pair() const { return FPair; }
  void ClosePair();

  // Sends bytes as one message, with descriptor attached when >= 0.
  bool Send(const std::vector<std::uint8_t> &bytes, int descriptor = -1);
  struct TMessage {
    long Length = -1; // -1: nothing within the time; 0: the helper's end closed
    std::vector<std::uint8_t> Bytes;
    std::vector<int> Descriptors; // the test closes them
    bool Control = false;         // anything came beside the bytes
  };
  TMessage Receive(int ms);

  // The exit status once the helper has ended within ms; -1 when it ended
  // by a signal, -2 when it had not ended (it is then killed).
  int WaitExit(int ms);

private:
  pid_t FPid = -1;
  int FPair = -1;
};

// A probe request: the echo request of the tests (identifier 0x3412 as the
// window writes it, the sequence, a stamp, the data and a checksum over
// them, never 0) to destination (an address text of either family), with
// the time-to-live and cookie given.
IdProbe::TRequest Probe(const std::string &destination, int ttl = 64, std::uint32_t cookie = 1,
                        std::uint16_t sequence = 1);
std::vector<std::uint8_t> Bytes(const IdProbe::TRequest &request);
// A message of the prober of the kind, with its code and cookie.
IdProbe::TAnswer Made(IdProbe::TAnswerKind kind, std::uint16_t code, std::uint32_t cookie);
// The answer a message from the prober carries; Kind 0 when it is none.
IdProbe::TAnswer Answer(const THelperProcess::TMessage &message);

// Reads the two Ready messages; the errno of each family's socket.
std::pair<int, int> ReadReady(THelperProcess &helper);
// The next message, which must carry nothing beside its bytes (checked);
// not for answers, whose datagram would point into the message gone.
IdProbe::TAnswer Next(THelperProcess &helper, int ms = 5000);
// Sends the table of hostile requests (short, long, wrong version, family,
// type 13, code 1, broadcast, multicast, unspecified, TTL 0, a descriptor
// attached...), a well-formed one to `peer` being the base of the rest, and
// checks that each is refused at once with its reason (gtest checks).
void ExpectEveryHostileRequestRefused(THelperProcess &helper, const std::string &peer);

// A field of /proc/<pid>/status ("CapEff", ...), its value without the
// leading tab; empty when there is none.
std::string StatusField(pid_t pid, const std::string &key);
// The names in /proc/<pid>/fd.
std::vector<std::string> OpenDescriptors(pid_t pid);
// /proc/<pid>/environ as it is.
std::string Environment(pid_t pid);
// Whether the process is gone and reaped (no zombie left).
bool IsGone(pid_t pid);
// Whether it is gone or a zombie: it has ended.
bool HasEnded(pid_t pid);
// Waits up to ms for HasEnded.
bool WaitEnded(pid_t pid, int ms);

// A folder under /tmp that everyone may enter, removed with everything in it.
class TScratchDir {
public:
  TScratchDir();
  ~TScratchDir();
  TScratchDir(const TScratchDir &) = delete;
  TScratchDir &operator=(const TScratchDir &) = delete;
  const std::string &Path() const { return FPath; }
  // Writes an executable file; gives its path.
  std::string WriteProgram(const std::string &name, const std::string &text) const;
  std::string Read(const std::string &name) const;

private:
  std::string FPath;
};

} // namespace ZdrHelperTest
