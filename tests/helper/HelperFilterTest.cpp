// The prober's system-call filter, call by call: a forked child opens
// stand-ins for the prober's two sockets and its pair, installs the very
// filter the prober installs, makes one call and ends. The calls the prober
// makes pass; anything else ends the child, above all sendmsg (the one call
// that could carry a descriptor out) and setsockopt on another descriptor
// or with another option.

#include "helper/ZdrHelperSeccomp.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/icmp.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#define ZDR_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define ZDR_TEST_SANITIZED 1
#endif
#endif

namespace {

// The descriptors a call may use, inherited by the child.
struct TDescriptors {
  int Ipv4 = -1;  // the prober's IPv4 socket
  int Ipv6 = -1;  // the prober's IPv6 socket
  int Pair = -1;  // its end of the pair
  int Other = -1; // a socket the filter was not told of
};

enum class TOutcome { Passes, Ends };

struct TCall {
  const char *Name;
  long (*Make)(const TDescriptors &d);
  TOutcome Expected;
};

int Ttl = 9;
std::uint8_t Area[64];

long SetOption(long fd, int level, int option) {
  return syscall(SYS_setsockopt, fd, level, option, &Ttl, static_cast<socklen_t>(sizeof Ttl));
}

long MapAndRelease(int protection) {
  void *area = mmap(nullptr, 4096, protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED)
    return -1;
  syscall(SYS_madvise, area, 4096, MADV_DONTNEED);
  return syscall(SYS_munmap, area, 4096);
}

long SendMessage(int fd, int passed) {
  iovec part{Area, 1};
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  if (passed >= 0) {
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr *c = CMSG_FIRSTHDR(&message);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &passed, sizeof passed);
  }
  return syscall(SYS_sendmsg, fd, &message, 0);
}

// Each call made through syscall(), so that the C library's choice of a
// call (the vDSO for the clock, ppoll for poll) does not hide the one
// under test.
const TCall Calls[] = {
    {"recvfrom on the pair",
     [](const TDescriptors &d) {
       return syscall(SYS_recvfrom, d.Pair, Area, sizeof Area, MSG_DONTWAIT, nullptr, nullptr);
     },
     TOutcome::Passes},
    {"recvmsg on the IPv6 socket",
     [](const TDescriptors &d) {
       iovec part{Area, sizeof Area};
       msghdr message{};
       message.msg_iov = &part;
       message.msg_iovlen = 1;
       return syscall(SYS_recvmsg, d.Ipv6, &message, MSG_DONTWAIT);
     },
     TOutcome::Passes},
    {"sendto on the pair",
     [](const TDescriptors &d) { return syscall(SYS_sendto, d.Pair, Area, 4, MSG_NOSIGNAL, nullptr, 0); },
     TOutcome::Passes},
    {"poll",
     [](const TDescriptors &d) {
       pollfd entry{d.Pair, POLLIN, 0};
       return syscall(SYS_poll, &entry, 1, 0);
     },
     TOutcome::Passes},
    {"ppoll",
     [](const TDescriptors &d) {
       pollfd entry{d.Pair, POLLIN, 0};
       timespec none{};
       return syscall(SYS_ppoll, &entry, 1, &none, nullptr, 0);
     },
     TOutcome::Passes},
    {"clock_gettime",
     [](const TDescriptors &) {
       timespec now{};
       return syscall(SYS_clock_gettime, CLOCK_MONOTONIC, &now);
     },
     TOutcome::Passes},
    {"getrandom", [](const TDescriptors &) { return syscall(SYS_getrandom, Area, 4, 0); }, TOutcome::Passes},
    {"brk", [](const TDescriptors &) { return syscall(SYS_brk, 0); }, TOutcome::Passes},
    {"mmap, madvise, munmap", [](const TDescriptors &) { return MapAndRelease(PROT_READ | PROT_WRITE); },
     TOutcome::Passes},
    {"IP_TTL on its IPv4 socket", [](const TDescriptors &d) { return SetOption(d.Ipv4, IPPROTO_IP, IP_TTL); },
     TOutcome::Passes},
    {"IPV6_UNICAST_HOPS on its IPv6 socket",
     [](const TDescriptors &d) { return SetOption(d.Ipv6, IPPROTO_IPV6, IPV6_UNICAST_HOPS); }, TOutcome::Passes},

    {"sendmsg on the pair", [](const TDescriptors &d) { return SendMessage(d.Pair, -1); }, TOutcome::Ends},
    {"sendmsg of its IPv4 socket over the pair", [](const TDescriptors &d) { return SendMessage(d.Pair, d.Ipv4); },
     TOutcome::Ends},
    {"IP_TTL on another socket", [](const TDescriptors &d) { return SetOption(d.Other, IPPROTO_IP, IP_TTL); },
     TOutcome::Ends},
    {"IP_TTL on the pair", [](const TDescriptors &d) { return SetOption(d.Pair, IPPROTO_IP, IP_TTL); }, TOutcome::Ends},
    {"IP_TTL on its IPv4 socket named with upper bits set",
     [](const TDescriptors &d) { return SetOption(d.Ipv4 | (1L << 32), IPPROTO_IP, IP_TTL); }, TOutcome::Ends},
    {"IP_TTL on its IPv6 socket", [](const TDescriptors &d) { return SetOption(d.Ipv6, IPPROTO_IP, IP_TTL); },
     TOutcome::Ends},
    {"IPV6_UNICAST_HOPS on its IPv4 socket",
     [](const TDescriptors &d) { return SetOption(d.Ipv4, IPPROTO_IPV6, IPV6_UNICAST_HOPS); }, TOutcome::Ends},
    {"IP_HDRINCL on its IPv4 socket", [](const TDescriptors &d) { return SetOption(d.Ipv4, IPPROTO_IP, IP_HDRINCL); },
     TOutcome::Ends},
    {"IP_TOS on its IPv4 socket", [](const TDescriptors &d) { return SetOption(d.Ipv4, IPPROTO_IP, IP_TOS); },
     TOutcome::Ends},
    {"ICMP_FILTER on its IPv4 socket", [](const TDescriptors &d) { return SetOption(d.Ipv4, SOL_RAW, ICMP_FILTER); },
     TOutcome::Ends},
    {"ICMP6_FILTER on its IPv6 socket",
     [](const TDescriptors &d) { return SetOption(d.Ipv6, IPPROTO_ICMPV6, ICMP6_FILTER); }, TOutcome::Ends},
    {"SO_ATTACH_FILTER on its IPv4 socket",
     [](const TDescriptors &d) { return SetOption(d.Ipv4, SOL_SOCKET, SO_ATTACH_FILTER); }, TOutcome::Ends},
    {"executable mmap", [](const TDescriptors &) { return MapAndRelease(PROT_READ | PROT_EXEC); }, TOutcome::Ends},
    {"socket", [](const TDescriptors &) { return syscall(SYS_socket, AF_INET, SOCK_DGRAM, 0); }, TOutcome::Ends},
    {"dup of its IPv4 socket", [](const TDescriptors &d) { return syscall(SYS_dup, d.Ipv4); }, TOutcome::Ends},
    {"write to standard error", [](const TDescriptors &) { return syscall(SYS_write, 2, "", 0); }, TOutcome::Ends},
    {"openat", [](const TDescriptors &) { return syscall(SYS_openat, AT_FDCWD, "/", O_RDONLY | O_DIRECTORY); },
     TOutcome::Ends},
};

constexpr int Unfiltered = 10; // the child could not install the filter
constexpr int Refused = 11;    // the call failed with EPERM (sanitized builds)

std::string Describe(int status) {
  if (WIFSIGNALED(status))
    return std::string("killed by ") + strsignal(WTERMSIG(status));
  if (WIFEXITED(status))
    return "exited with " + std::to_string(WEXITSTATUS(status));
  return "status " + std::to_string(status);
}

class HelperFilter : public ::testing::Test {
protected:
  void SetUp() override {
    FFds.Ipv4 = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    FFds.Ipv6 = socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    FFds.Other = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    int pair[2] = {-1, -1};
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair), 0) << std::strerror(errno);
    FFds.Pair = pair[0];
    FPeer = pair[1];
    ASSERT_GE(FFds.Ipv4, 0) << std::strerror(errno);
    ASSERT_GE(FFds.Other, 0) << std::strerror(errno);
    if (FFds.Ipv6 < 0)
      GTEST_SKIP() << "no IPv6 socket on this machine: " << std::strerror(errno);
  }
  void TearDown() override {
    for (int fd : {FFds.Ipv4, FFds.Ipv6, FFds.Pair, FFds.Other, FPeer})
      if (fd >= 0)
        close(fd);
  }

  // The child's wait status after the call under the prober's filter.
  int UnderFilter(const TCall &call) {
    const pid_t pid = fork();
    if (pid == 0) {
      // Ended by the system call itself: a sanitizer's _exit would check
      // for leaks first, with calls the filter refuses.
      if (!ZdrHelper::InstallSystemCallFilter(FFds.Ipv4, FFds.Ipv6))
        syscall(SYS_exit_group, Unfiltered);
      const long result = call.Make(FFds);
      syscall(SYS_exit_group, result < 0 && errno == EPERM ? Refused : 0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    return status;
  }

  TDescriptors FFds;
  int FPeer = -1;
};

} // namespace

TEST_F(HelperFilter, ItsOwnCallsPassAndEveryOtherEndsTheProcess) {
  for (const TCall &call : Calls) {
    SCOPED_TRACE(call.Name);
    const int status = UnderFilter(call);
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == Unfiltered) << "the filter could not be installed";
    if (call.Expected == TOutcome::Passes) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(status);
      continue;
    }
#ifdef ZDR_TEST_SANITIZED
    // The sanitizers' runtime makes calls of its own: there the filter
    // fails a call instead of ending the process.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == Refused) << Describe(status);
#else
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS) << Describe(status);
#endif
  }
}
