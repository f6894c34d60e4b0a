#include "sockets/IdProbeChannel.h"

#include "sockets/IdProberWaits.h"
#include "sockets/IdSocketCalls.h"
#include "sockets/IdWinsockErrors.h"
#include "wire/IdIcmpv6Datagram.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

using namespace IdProbe;

namespace {

// Messages read in one go; the pair's buffer bounds them anyway.
constexpr int MostPerPump = 1024;

int MsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits for the prober's process to end, killing it after graceMs. A
// process already reaped elsewhere (ECHILD) needs nothing more.
void Reap(pid_t pid, int graceMs) {
  for (int waited = 0;; ++waited) {
    const pid_t rc = waitpid(pid, nullptr, WNOHANG);
    if (rc == pid || (rc < 0 && errno != EINTR))
      return;
    if (rc == 0 && waited >= graceMs)
      break;
    if (rc == 0) {
      const timespec pause{0, 1'000'000};
      nanosleep(&pause, nullptr);
    }
  }
  kill(pid, SIGKILL);
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// The errno a refusal gives the echo: as the kernel would refuse the same
// send on a socket of our own where it can tell, else "invalid argument".
int RefusalErrno(TRefusal why, int familyError) {
  switch (why) {
  case TRefusal::rfDestination:
    return EACCES;
  case TRefusal::rfBusy:
  case TRefusal::rfRate:
    return ENOBUFS;
  case TRefusal::rfNoSocket:
    return familyError > 0 ? familyError : EACCES;
  default:
    return EINVAL;
  }
}

std::atomic<unsigned> GForks{0};

} // namespace

unsigned IdProcessForks() {
  static const bool counting = [] {
    pthread_atfork(nullptr, nullptr, [] { GForks.fetch_add(1, std::memory_order_relaxed); });
    return true;
  }();
  (void)counting;
  return GForks.load(std::memory_order_relaxed);
}

TIdProbeChannel::TIdProbeChannel(int pair, pid_t pid, int readyTimeoutMs, unsigned forks)
    : FPair(pair), FPid(pid), FReadyTimeoutMs(readyTimeoutMs), FForks(forks) {}

std::shared_ptr<TIdProbeChannel> TIdProbeChannel::Start(const std::string &path, int readyTimeoutMs, unsigned forks) {
  int pair[2];
  if (path.empty() || socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0)
    return nullptr;
  // The prober's end becomes its standard input. Moved above the standard
  // three first: a dup2 onto itself would keep close-on-exec.
  const int theirs = fcntl(pair[1], F_DUPFD_CLOEXEC, 3);
  close(pair[1]);
  if (theirs < 0) {
    close(pair[0]);
    return nullptr;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, theirs, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // Standard error stays the window's, for what a sanitizer build reports.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  char name[] = "zeruzodevororaz-icmp-helper";
  char *arguments[] = {name, nullptr};
  char *environment[] = {nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, path.c_str(), &actions, &attributes, arguments, environment);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(theirs);
  if (rc != 0) {
    close(pair[0]);
    return nullptr;
  }
  std::shared_ptr<TIdProbeChannel> channel(new TIdProbeChannel(pair[0], pid, readyTimeoutMs, forks));
  if (!channel->ReadReady())
    return nullptr;
  return channel;
}

TIdProbeChannel::~TIdProbeChannel() {
  if (FPair >= 0)
    close(FPair);
  if (FPid > 0 && IdProcessForks() == FForks)
    Reap(FPid, IdProberWaits::EndGraceMs);
}

bool TIdProbeChannel::ReadReady() {
  std::lock_guard lock(FLock);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(FReadyTimeoutMs);
  while (FIpv4Error < 0 || FIpv6Error < 0) {
    if (!PumpLocked(MostPerPump))
      return false;
    if (FIpv4Error >= 0 && FIpv6Error >= 0)
      break;
    pollfd entry{FPair, POLLIN, 0};
    const int rc = poll(&entry, 1, MsUntil(deadline));
    if (rc == 0 || (rc < 0 && errno != EINTR)) {
      Break();
      return false;
    }
  }
  return true;
}

bool TIdProbeChannel::IsBroken() {
  std::lock_guard lock(FLock);
  return FBroken;
}

void TIdProbeChannel::Break() {
  if (FBroken)
    return;
  FBroken = true;
  // Only the process that started the prober may end it.
  if (FPid > 0 && IdProcessForks() == FForks) {
    kill(FPid, SIGKILL);
    Reap(FPid, 0);
  }
  FPid = -1;
}

void TIdProbeChannel::RaiseBroken() { IdWinsock::RaiseLastErrno(ECONNRESET); }

int TIdProbeChannel::Register(int &pollDescriptor) {
  std::lock_guard lock(FLock);
  if (FBroken)
    RaiseBroken();
  // A descriptor of its own for each socket: polled like the pair, and a
  // handle no other socket has.
  pollDescriptor = fcntl(FPair, F_DUPFD_CLOEXEC, 3);
  if (pollDescriptor < 0)
    IdWinsock::RaiseLastErrno(errno);
  const int socket = ++FLastSocket;
  FQueues[socket];
  return socket;
}

void TIdProbeChannel::Unregister(int socket) {
  std::lock_guard lock(FLock);
  FQueues.erase(socket);
  for (auto owner = FOwners.begin(); owner != FOwners.end();)
    owner = owner->second.Socket == socket ? FOwners.erase(owner) : std::next(owner);
}

bool TIdProbeChannel::Dispatch(const std::uint8_t *bytes, std::size_t size) {
  TAnswer answer;
  if (!DecodeAnswer({bytes, size}, answer))
    return false;
  switch (answer.Kind) {
  case TAnswerKind::akReady:
    if (answer.Family == FamilyIpv4 && FIpv4Error < 0)
      FIpv4Error = answer.Code;
    else if (answer.Family == FamilyIpv6 && FIpv6Error < 0)
      FIpv6Error = answer.Code;
    else
      return false;
    return true;
  case TAnswerKind::akFailed:
  case TAnswerKind::akRefused:
  case TAnswerKind::akAnswer:
    break;
  }
  // Only about a request made.
  if (answer.Cookie == 0 || answer.Cookie > FLastCookie)
    return false;
  const auto owner = FOwners.find(answer.Cookie);
  // Late news for a socket closed or used again since, or for a request
  // already answered, is dropped.
  if (owner == FOwners.end())
    return true;
  if (owner->second.Family != answer.Family)
    return false;
  TArrival arrival;
  if (answer.Kind == TAnswerKind::akRefused) {
    arrival.SendError = RefusalErrno(static_cast<TRefusal>(answer.Code), FamilyError(answer.Family));
  } else if (answer.Kind == TAnswerKind::akFailed) {
    arrival.SendError = answer.Code;
    arrival.SendFailed = true;
  } else {
    std::vector<std::uint8_t> &datagram = arrival.Datagram;
    if (answer.Family == FamilyIpv4) {
      datagram.assign(answer.Datagram.begin(), answer.Datagram.end());
    } else {
      // The ICMPv6 message gets the IPv6 header an ICMPv6 socket leaves off.
      const IdIcmpv6Datagram::TMessageInfo info{{answer.Source}, {answer.Local}, answer.Hops};
      datagram.resize(IdIcmpv6Datagram::FromMessage(info, answer.Datagram, {}, {}));
      IdIcmpv6Datagram::FromMessage(info, answer.Datagram, {}, datagram);
    }
  }
  FQueues[owner->second.Socket].push_back(std::move(arrival));
  // One answer a probe.
  FOwners.erase(owner);
  return true;
}

bool TIdProbeChannel::PumpLocked(int most) {
  if (FBroken)
    return false;
  for (int k = 0; k < most; ++k) {
    std::uint8_t bytes[MaxAnswerSize + 1];
    iovec part{bytes, sizeof bytes};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    // No room for control data: a descriptor sent along is dropped by the
    // kernel and flagged (MSG_CTRUNC), which no prober does.
    ssize_t got;
    do {
      got = recvmsg(FPair, &message, MSG_DONTWAIT);
    } while (got < 0 && errno == EINTR);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
      return true;
    if (got <= 0 || (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) || !Dispatch(bytes, static_cast<std::size_t>(got))) {
      Break();
      return false;
    }
  }
  return true;
}

void TIdProbeChannel::Pump() {
  std::lock_guard lock(FLock);
  // A wait's poll found the pair readable: one message is there, and a
  // poll finds the next.
  if (!PumpLocked(1))
    RaiseBroken();
}

bool TIdProbeChannel::HasAnswer(int socket) {
  std::lock_guard lock(FLock);
  const auto queue = FQueues.find(socket);
  return FBroken || (queue != FQueues.end() && !queue->second.empty());
}

bool TIdProbeChannel::TakeAnswer(int socket, std::vector<std::uint8_t> &datagram) {
  std::lock_guard lock(FLock);
  if (FBroken)
    RaiseBroken();
  auto &queue = FQueues[socket];
  if (queue.empty())
    return false;
  TArrival arrival = std::move(queue.front());
  queue.pop_front();
  if (arrival.SendFailed)
    IdRaiseSendError(arrival.SendError);
  if (arrival.SendError != 0)
    IdWinsock::RaiseLastErrno(arrival.SendError);
  datagram = std::move(arrival.Datagram);
  return true;
}

void TIdProbeChannel::Forget(int socket) {
  std::lock_guard lock(FLock);
  FQueues[socket].clear();
  for (auto owner = FOwners.begin(); owner != FOwners.end();)
    owner = owner->second.Socket == socket ? FOwners.erase(owner) : std::next(owner);
}

void TIdProbeChannel::Send(int socket, TRequest request) {
  std::lock_guard lock(FLock);
  if (FBroken)
    RaiseBroken();
  if (++FLastCookie == 0)
    ++FLastCookie;
  request.Cookie = FLastCookie;
  const TRequestBytes bytes = EncodeRequest(request);
  FOwners[request.Cookie] = {socket, request.Family};
  // While the pair is full, what the prober sent is read first: it may be
  // waiting to hand over answers before it reads on.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(IdProberWaits::ReadyMs);
  for (;;) {
    const ssize_t sent = send(FPair, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent == static_cast<ssize_t>(bytes.size()))
      return;
    if (sent >= 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
      Break();
      RaiseBroken();
    }
    if (errno == EINTR)
      continue;
    if (!PumpLocked(MostPerPump))
      RaiseBroken();
    pollfd entry{FPair, POLLOUT | POLLIN, 0};
    const int rc = poll(&entry, 1, MsUntil(deadline));
    if (rc == 0) {
      Break();
      IdWinsock::RaiseLastErrno(ETIMEDOUT);
    }
    if (rc < 0 && errno != EINTR) {
      Break();
      RaiseBroken();
    }
  }
}
