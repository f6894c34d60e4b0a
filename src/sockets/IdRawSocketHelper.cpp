#include "sockets/IdRawSocketHelper.h"

#include "helper/ZdrRawSocketRequest.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <linux/icmp.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

using namespace ZdrRawSocketRequest;

namespace {

// How long a helper asked to end may take before it is killed.
constexpr int EndGraceMs = 1000;
// Bounds the drain of a socket that a flood keeps filling.
constexpr int MostDrained = 4096;

// Counts the forks of this process in their children: a helper belongs to
// the process that started it, and a forked child, which shares its pair,
// must leave it alone. Cheaper than asking getpid on every request.
std::atomic<unsigned> GForks{0};

// The forks counted so far in this process's line; counting starts with the
// first helper.
unsigned Forks() {
  static const bool counting = [] {
    pthread_atfork(nullptr, nullptr, [] { GForks.fetch_add(1, std::memory_order_relaxed); });
    return true;
  }();
  (void)counting;
  return GForks.load(std::memory_order_relaxed);
}

// The pause between two looks at a helper asked to end.
void SleepOneMs() {
  const timespec pause{0, 1'000'000};
  nanosleep(&pause, nullptr);
}

// Waits for the helper's process to end, killing it after graceMs. A
// process already reaped elsewhere (ECHILD: SIGCHLD ignored, or a reaper of
// all children) needs nothing more.
void Reap(pid_t pid, int graceMs) {
  for (int waited = 0;; ++waited) {
    const pid_t rc = waitpid(pid, nullptr, WNOHANG);
    if (rc == pid || (rc < 0 && errno != EINTR))
      return;
    if (rc == 0 && waited >= graceMs)
      break;
    if (rc == 0)
      SleepOneMs();
  }
  kill(pid, SIGKILL);
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// Lifts the filter the helper put on the socket, and takes off whatever got
// in all the same, errors included (a receive reports and clears a pending
// one), so that it behaves as one opened just now.
void MakeFresh(int fd, int family) {
  if (family == AF_INET6) {
    icmp6_filter all;
    ICMP6_FILTER_SETPASSALL(&all);
    setsockopt(fd, IPPROTO_ICMPV6, ICMP6_FILTER, &all, sizeof all);
  } else {
    const icmp_filter all{0};
    setsockopt(fd, SOL_RAW, ICMP_FILTER, &all, sizeof all);
  }
  std::uint8_t scrap;
  for (int k = 0; k < MostDrained; ++k)
    if (recv(fd, &scrap, sizeof scrap, MSG_DONTWAIT) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
      break;
}

// The whole milliseconds left until deadline, 0 once it has passed.
int MsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

std::string TIdRawSocketHelper::InstalledPath() {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0)
    return {};
  const std::string program(self, static_cast<std::size_t>(length));
  const auto slash = program.rfind('/');
  if (slash == std::string::npos)
    return {};
  return program.substr(0, slash + 1) + ZDR_ICMP_HELPER_FROM_PROGRAM;
}

TIdRawSocketHelper::TIdRawSocketHelper(const std::string &path, int replyTimeoutMs)
    : FPath(path), FReplyTimeoutMs(replyTimeoutMs), FForks(Forks()) {
  std::lock_guard lock(FLock);
  if (FPath.empty() || !Start()) {
    FGivenUp = true;
    return;
  }
  // The first sockets are asked for right away, while the window comes up.
  Ask(Stock);
}

TIdRawSocketHelper::~TIdRawSocketHelper() {
  std::lock_guard lock(FLock);
  Stop(false);
}

pid_t TIdRawSocketHelper::HelperPid() {
  std::lock_guard lock(FLock);
  return FPid;
}

bool TIdRawSocketHelper::Start() {
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0)
    return false;
  // The helper's end becomes its standard input. Moved above the standard
  // three first: a dup2 onto itself would keep close-on-exec.
  const int theirs = fcntl(pair[1], F_DUPFD_CLOEXEC, 3);
  close(pair[1]);
  if (theirs < 0) {
    close(pair[0]);
    return false;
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
  const int rc = posix_spawn(&pid, FPath.c_str(), &actions, &attributes, arguments, environment);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(theirs);
  if (rc != 0) {
    close(pair[0]);
    return false;
  }
  FPair = pair[0];
  FPid = pid;
  return true;
}

void TIdRawSocketHelper::Stop(bool kill) {
  if (FPair >= 0)
    close(FPair);
  FPair = -1;
  FAsked = 0;
  for (const int fd : FReady)
    close(fd);
  FReady.clear();
  if (FPid < 0)
    return;
  // A forked child shares the pair but not the helper: only its starter
  // may wait for it.
  if (Forks() == FForks) {
    if (kill)
      ::kill(FPid, SIGKILL);
    Reap(FPid, kill ? 0 : EndGraceMs);
  }
  FPid = -1;
}

bool TIdRawSocketHelper::Ask(int count) {
  const TMessage request = ZdrRawSocketRequest::Request(FFamily, count);
  ssize_t sent;
  do {
    sent = send(FPair, request.data(), request.size(), MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  if (sent != static_cast<ssize_t>(request.size()))
    return false;
  FAsked = count;
  return true;
}

TIdRawSocketHelper::TGrant TIdRawSocketHelper::ReceiveReply() {
  const TGrant gone{TGrant::Failed, -1, ECONNRESET};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(FReplyTimeoutMs);
  for (;;) {
    std::uint8_t bytes[MessageSize + 1];
    iovec part{bytes, sizeof bytes};
    alignas(cmsghdr) unsigned char control[CMSG_SPACE(sizeof(int) * MostSockets)];
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t got = recvmsg(FPair, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK)
        return gone;
      pollfd entry{FPair, POLLIN, 0};
      const int rc = poll(&entry, 1, MsUntil(deadline));
      if (rc == 0)
        return {TGrant::Failed, -1, ETIMEDOUT};
      if (rc < 0 && errno != EINTR)
        return gone;
      continue;
    }

    std::vector<int> received;
    for (cmsghdr *c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
      if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
        continue;
      const std::size_t n = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
      for (std::size_t k = 0; k < n; ++k) {
        int fd;
        std::memcpy(&fd, CMSG_DATA(c) + k * sizeof(int), sizeof fd);
        received.push_back(fd);
      }
    }
    // got == 0: the helper's end closed (or an empty message, which no
    // helper sends).
    const TReply reply = ParseReply({bytes, static_cast<std::size_t>(got)});
    const int count = static_cast<int>(received.size());
    const bool wellFormed = got > 0 && !(message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) && reply.Valid &&
                            (reply.IsGranted ? count >= 1 && count <= FAsked : count == 0);
    if (!wellFormed) {
      for (const int fd : received)
        close(fd);
      return gone;
    }
    FAsked = 0;
    if (!reply.IsGranted)
      return {TGrant::Refused, -1, reply.Error};
    FReady.insert(FReady.end(), received.begin(), received.end());
    return {TGrant::Granted, -1, 0};
  }
}

TIdRawSocketHelper::TGrant TIdRawSocketHelper::Discard() {
  for (const int fd : FReady)
    close(fd);
  FReady.clear();
  if (FAsked == 0)
    return {TGrant::Granted, -1, 0};
  const TGrant answer = ReceiveReply();
  for (const int fd : FReady)
    close(fd);
  FReady.clear();
  return answer;
}

TIdRawSocketHelper::TGrant TIdRawSocketHelper::Request(int family) {
  std::lock_guard lock(FLock);
  if (FGivenUp || Forks() != FForks || !IsIcmpFamily(family))
    return {};
  if (FPid < 0 && !Start()) {
    FGivenUp = true;
    return {};
  }

  if (family != FFamily) {
    const TGrant discarded = Discard();
    if (discarded.Kind == TGrant::Failed) {
      Stop(true);
      return discarded;
    }
    FFamily = family;
  }
  if (FReady.empty()) {
    if (FAsked == 0 && !Ask(Stock)) {
      Stop(true);
      return {TGrant::Failed, -1, ECONNRESET};
    }
    const TGrant answer = ReceiveReply();
    if (answer.Kind == TGrant::Failed) {
      Stop(true);
      return answer;
    }
    if (answer.Kind == TGrant::Refused) {
      // A helper without the right cannot gain it while it runs.
      if (answer.Error == EPERM || answer.Error == EACCES) {
        Stop(false);
        FGivenUp = true;
      }
      return answer;
    }
  }

  const int fd = FReady.back();
  FReady.pop_back();
  // The next batch is asked for while the stock lasts. A helper that cannot
  // take the request has ended: the next request starts another.
  if (FAsked == 0 && FReady.size() <= Stock / 2 && !Ask(Stock - static_cast<int>(FReady.size())))
    Stop(true);
  MakeFresh(fd, family);
  return {TGrant::Granted, fd, 0};
}
